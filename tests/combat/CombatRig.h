/*
 * Sets up the small world that the combat tests play in: in-memory services, a floor and a hero
 * with its attack controller. The constructor makes the world and the floor, but the player,
 * attack, status and clips pointers stay null until Build has run, so a test or a derived rig must
 * call Build before it uses them. After that, time moves only when Frame or Run steps the world,
 * and Count looks at the objects that the attacks have left in it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/AttackTriggerC.h"
#include "kit/BulletDamage.h"
#include "kit/CameraShake.h"
#include "kit/CharacterMotor.h"
#include "kit/FollowCamera.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/services/Services.h"
#include "status/StatusC.h"

namespace aq::combattest {

inline constexpr float kFrame = 1.0f / 60;

// A player on a flat floor with its attack controller, three 0.8 s combo clips, a combo hit
// template and a camera template, as a level scene gives it.
struct CombatRig {
    // Declared first so that it outlives the world, whose removal still reaches the services.
    std::unique_ptr<Services> services;
    World w;
    GameObject* player = nullptr;
    AttackTriggerC* attack = nullptr;
    StatusC* status = nullptr;
    Animation* clips = nullptr;

    // Both hit templates are registered under fixed names, and Count finds their copies by that
    // name with "(Clone)" added, so a changed name here must also change in Hits and in the tests.
    static const Prefab* ComboHit() {
        return Prefab::Register("RigComboHit", [](GameObject& root) {
            auto& bd = root.AddComponent<BulletDamage>();
            bd.variance = 0;
        });
    }
    static const Prefab* SkillShot() {
        return Prefab::Register("RigSkillShot", [](GameObject& root) { root.AddComponent<BulletDamage>(); });
    }
    static const Prefab* Camera() {
        return Prefab::Register("RigCamera", [](GameObject& root) {
            root.setTag("MainCamera");
            root.AddComponent<aq::Camera>();
            root.AddComponent<FollowCamera>();
            root.AddComponent<CameraShake>();
        });
    }
    static const Prefab* Point() {
        return Prefab::Register("RigAttackPoint", [](GameObject&) {});
    }

    CombatRig() {
        // The services need the world's log, so they can be made only here in the body, once w
        // exists.
        services = Services::InMemory(w.log);
        w.setServices(services.get());
        GameObject& floor = w.CreateObject("Floor");
        // The box is 1 high and centred at -0.5, which puts its top face at y = 0, where the hero
        // stands.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {200, 1, 200};
    }

    // Builds the player; `configure` runs before the controller's creation steps.
    template <class F>
    AttackTriggerC& Build(F configure) {
        // Everything up to EndBuild belongs to one build, so the templates, clip names and skill
        // set here, and whatever configure changes, are in place before the controller's creation
        // steps run.
        w.BeginBuild();
        player = &w.CreateObject("Hero");
        player->AddComponent<CharacterController>().center = {0, 1, 0};
        player->AddComponent<CharacterMotor>();
        status = &player->AddComponent<StatusC>();
        status->maxHealth = status->health = 100;
        clips = &player->AddComponent<Animation>();
        for (const char* c : {"a1", "a2", "a3", "cast", "hurt"})
            clips->AddClip(c, 0.8f, false);
        attack = &player->AddComponent<AttackTriggerC>();
        attack->attackCombo = {"a1", "a2", "a3"};
        attack->attackPrefab = ComboHit();
        attack->MaincamPrefab = Camera();
        attack->attackPointPrefab = Point();
        attack->skill[0].skillPrefab = SkillShot();
        attack->skill[0].skillAnimation = "cast";
        configure(*attack);
        w.EndBuild();
        return *attack;
    }
    AttackTriggerC& Build() {
        return Build([](AttackTriggerC&) {});
    }

    int Count(const std::string& name) {
        int n = 0;
        // An object that has been asked to go but is still listed is left out, so the count does
        // not depend on when the world removes it.
        for (GameObject* o : w.AllObjects())
            if (o->name == name && !o->destroyRequested()) ++n;
        return n;
    }
    int Hits() { return Count("RigComboHit(Clone)"); }

    void Frame() { w.Step(kFrame); }
    void Run(double seconds) {
        // Adding 0.5 before the cut rounds to the nearest whole frame: 0.55 s gives 33.5, cut to
        // 33 frames.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i)
            Frame();
    }
    double Now() const { return w.time.time; }
    void Key(const char* name, bool down) { w.input().SetKey(name, down); }
};

}  // namespace aq::combattest
