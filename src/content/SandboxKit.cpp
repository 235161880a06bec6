// The character kit in the sandbox: the sandbox's player becomes a character that walks under
// input with a camera behind it, a wolf hunts and bites it (the damage pops up over the player),
// and a deer roams.
#include "content/Sandbox.h"
#include "kit/BulletDamage.h"
#include "kit/CameraShake.h"
#include "kit/CharacterMotor.h"
#include "kit/EnemyAI.h"
#include "kit/FollowCamera.h"
#include "kit/PlayerInputController.h"
#include "kit/Wandering.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "status/StatusC.h"

namespace aq {
namespace {

// What a wolf bites with: a short-lived trigger ball in front of its jaws.
const Prefab* WolfBite() {
    static const Prefab* bite = Prefab::Register("SandboxWolfBite", [](GameObject& root) {
        root.AddComponent<Rigidbody>().isKinematic = true;
        auto& ball = root.AddComponent<SphereCollider>();
        ball.radius = 0.8f;
        ball.isTrigger = true;
        auto& damage = root.AddComponent<BulletDamage>();
        damage.damage = 4;
        damage.variance = 3;
        damage.flinch = true;
        damage.lifeTime = 0.15f;
    });
    return bite;
}

StatusC& Fighter(GameObject& o, int health, int atk) {
    auto& cc = o.AddComponent<CharacterController>();
    cc.center = {0, 1, 0};
    o.AddComponent<CharacterMotor>();
    auto& st = o.AddComponent<StatusC>();
    st.maxHealth = health;
    st.health = health;
    st.atk = atk;
    st.CalculateStatus();
    return st;
}

GameObject& Animal(World& w, const char* name, const char* tag, Vec3 at, Color color) {
    GameObject& o = w.CreateObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    auto& look = o.AddComponent<Visual>();
    look.mesh = MeshKind::Model;
    look.color = color;
    return o;
}

}  // namespace

void BuildSandboxKit(SandboxBuild& b) {
    World& w = b.world;
    // The ground is solid, its top face just under its height, so the physics corner's own floor
    // (at the same height) is what rays from above meet there.
    b.ground.AddComponent<BoxCollider>().center = {0, -0.51f, 0};
    Fighter(b.player, 300, 5);
    b.player.AddComponent<PlayerInputController>();

    // The main camera follows the player.
    GameObject& cam = w.CreateObject("Main Camera");
    cam.setTag("MainCamera");
    cam.AddComponent<Camera>();
    auto& follow = cam.AddComponent<FollowCamera>();
    follow.target = &b.player.transform();
    follow.bodyTarget = &b.player.transform();
    follow.targetHeight = 0.6f;  // the sandbox's animal is small: keep it in the middle of the view
    cam.AddComponent<CameraShake>();

    GameObject& wolf = Animal(w, "Wolf", "Enemy", {6, 0, 8}, {0.45f, 0.45f, 0.5f, 1});
    Fighter(wolf, 60, 2);
    auto& ai = wolf.AddComponent<EnemyAI>();
    ai.attackPrefab = WolfBite();
    ai.detectRange = 20;

    GameObject& deer = Animal(w, "Deer", "Untagged", {-6, 0, 6}, {0.7f, 0.5f, 0.3f, 1});
    Fighter(deer, 40, 0);
    deer.AddComponent<Wandering>();
}

}  // namespace aq
