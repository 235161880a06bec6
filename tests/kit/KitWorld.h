#pragma once

#include <string>

#include "kit/CharacterMotor.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "status/StatusC.h"

namespace aq::kittest {

inline constexpr float kFrame = 1.0f / 60;

// A world with a flat floor whose top is at y = 0, and helpers to put characters on it.
struct KitWorld {
    World w;

    KitWorld() {
        GameObject& floor = w.CreateObject("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {200, 1, 200};
    }

    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            w.Step(kFrame);
    }

    // A character standing on the floor: controller, motor, status with `health`.
    GameObject& Character(const std::string& name, const std::string& tag, Vec3 at, int health = 100) {
        GameObject& o = w.CreateObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        auto& cc = o.AddComponent<CharacterController>();
        cc.center = {0, 1, 0};
        o.AddComponent<CharacterMotor>();
        auto& st = o.AddComponent<StatusC>();
        st.maxHealth = health;
        st.health = health;
        return o;
    }
};

inline StatusC& StatusOf(GameObject& o) {
    return *o.GetComponent<StatusC>();
}

}  // namespace aq::kittest
