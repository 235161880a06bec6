/*
 * Gives each test a fresh World with helpers that build colliders, advance physics and record
 * contact calls. Listen attaches a ContactLog that counts what its object hears and also appends a
 * line to the fixture's one shared log, so the order of calls across several objects can be
 * checked. Box and Sphere add no Rigidbody; a test that needs a moving body adds one itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace aq::test {

// Writes every contact call it hears as "<kind> <own object> <other object>".
class ContactLog : public Behaviour {
  public:
    // Not owned, and may stay null, in which case the counters still run and no text is written.
    std::vector<std::string>* out = nullptr;
    int enters = 0, stays = 0, exits = 0, collisions = 0;
    void OnTriggerEnter(Collider& c) override { Note("enter", c), ++enters; }
    void OnTriggerStay(Collider& c) override { Note("stay", c), ++stays; }
    void OnTriggerExit(Collider& c) override { Note("exit", c), ++exits; }
    // Solid contacts are recorded at their start alone, so a test cannot read their duration from
    // here.
    void OnCollisionEnter(Collision& c) override { Note("hit", *c.collider), ++collisions; }

  private:
    void Note(const char* kind, Collider& other) {
        if (out) out->push_back(std::string(kind) + " " + gameObject().name + " " + other.gameObject().name);
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    World world;
    std::vector<std::string> log;

    // One physics step per call: a frame as long as the fixed step.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(world.time.fixedDeltaTime);
    }
    GameObject& Box(const std::string& name, const Vec3& at, const Vec3& size, bool trigger = false) {
        GameObject& o = world.CreateObject(name);
        o.transform().setPosition(at);
        auto& c = o.AddComponent<BoxCollider>();
        // Full edge lengths, not half extents: a size of 2 at z = 5 puts the near face at z = 4.
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }
    GameObject& Sphere(const std::string& name, const Vec3& at, float radius, bool trigger = false) {
        GameObject& o = world.CreateObject(name);
        o.transform().setPosition(at);
        auto& c = o.AddComponent<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        return o;
    }
    ContactLog& Listen(GameObject& o) {
        auto& l = o.AddComponent<ContactLog>();
        l.out = &log;
        return l;
    }
    PhysicsWorld& physics() { return world.system<PhysicsWorld>(); }
};

}  // namespace aq::test
