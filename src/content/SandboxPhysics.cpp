// The sandbox's physics corner: a ball walked back and forth through a trigger gate above a
// solid floor, and a ray cast down from the ball every frame, so the console can watch both:
//   scene Sandbox
//   advance 3
//   expect SandboxPhysics.enters >= 1
//   expect SandboxPhysics.rayHit == "PhysicsFloor"
#include <cmath>
#include <string>

#include "content/Sandbox.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace aq {

class SandboxPhysics : public Behaviour {
    AQ_CLASS(SandboxPhysics, Behaviour)
  public:
    float speed = 2;  // units per second along x
    float range = 4;  // turns back at +-range
    int enters = 0;   // trigger calls heard from the gate
    int stays = 0;
    int exits = 0;
    bool inside = false;
    std::string rayHit;  // what the ray straight down met ("" for nothing)
    float rayDistance = 0;
    std::string rayHitWithTriggers;  // the same ray when it may stop at trigger volumes

    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        if (!body) return;
        Vec3 p = transform().position();
        if (std::abs(p.x) >= range && (p.x > 0) == (direction_ > 0)) direction_ = -direction_;
        body->MovePosition(p + Vec3(direction_ * speed * time().deltaTime, 0, 0));
    }
    void Update() override {
        RaycastHit hit;
        Vec3 from = transform().position();
        rayHit.clear();
        rayDistance = 0;
        if (Physics::Raycast(world(), from, Vec3(0, -1, 0), hit, 50)) {
            rayHit = hit.gameObject->name;
            rayDistance = hit.distance;
        }
        rayHitWithTriggers.clear();
        if (Physics::Raycast(world(), from + Vec3(0, 5, 0), Vec3(0, -1, 0), hit, 50, kDefaultRaycastLayers,
                             QueryTriggers::Collide))
            rayHitWithTriggers = hit.gameObject->name;
    }
    void OnTriggerEnter(Collider&) override {
        ++enters;
        inside = true;
    }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override {
        ++exits;
        inside = false;
    }

  private:
    float direction_ = 1;
};

AQ_REGISTER(SandboxPhysics) {
    r.field("speed", &SandboxPhysics::speed);
    r.field("range", &SandboxPhysics::range);
    r.field("enters", &SandboxPhysics::enters);
    r.field("stays", &SandboxPhysics::stays);
    r.field("exits", &SandboxPhysics::exits);
    r.field("inside", &SandboxPhysics::inside);
    r.field("rayHit", &SandboxPhysics::rayHit);
    r.field("rayDistance", &SandboxPhysics::rayDistance);
    r.field("rayHitWithTriggers", &SandboxPhysics::rayHitWithTriggers);
}

void BuildPhysicsCorner(SandboxBuild& b) {
    World& w = b.world;
    GameObject& root = w.CreateObject("Physics");
    root.transform().setPosition(Vec3(0, 0, -8));
    GameObject& floor = w.CreateObject("PhysicsFloor", &root.transform());
    floor.transform().setLocalPosition(Vec3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().size = Vec3(12, 1, 4);
    GameObject& gate = w.CreateObject("PhysicsGate", &root.transform());
    gate.transform().setLocalPosition(Vec3(0, 1, 0));
    auto& gateBox = gate.AddComponent<BoxCollider>();
    gateBox.size = Vec3(1, 2, 2);
    gateBox.isTrigger = true;
    GameObject& ball = w.CreateObject("PhysicsBall", &root.transform());
    ball.transform().setLocalPosition(Vec3(-4, 1, 0));
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    auto& body = ball.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    ball.AddComponent<SandboxPhysics>();
}

}  // namespace aq
