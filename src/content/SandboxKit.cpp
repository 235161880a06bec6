// The character kit in the sandbox: the sandbox's "Player" becomes a character that walks under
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
    auto& cc = o.GetOrAddComponent<CharacterController>();
    cc.center = {0, 1, 0};
    o.GetOrAddComponent<CharacterMotor>();
    auto& st = o.GetOrAddComponent<StatusC>();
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

void Floor(World& w) {
    GameObject* ground = w.Find("Ground");
    if (!ground) return;
    if (ground->GetComponent<Collider>()) return;  // already solid
    auto& box = ground->AddComponent<BoxCollider>();
    // The top face just under the ground's height, so the physics corner's own floor (at the same
    // height) is what rays from above meet there.
    box.center = {0, -0.51f, 0};
}

}  // namespace

void BuildSandboxKit(World& w) {
    Floor(w);
    GameObject* player = w.Find("Player");
    if (!player) return;
    Fighter(*player, 300, 5);
    player->GetOrAddComponent<PlayerInputController>();

    // The scene's main camera follows the player; one is made when the scene has none yet.
    GameObject* cam = w.FindWithTag("MainCamera");
    if (!cam) {
        cam = &w.CreateObject("Main Camera");
        cam->setTag("MainCamera");
    }
    cam->GetOrAddComponent<Camera>();
    auto& follow = cam->GetOrAddComponent<FollowCamera>();
    follow.target = &player->transform();
    follow.bodyTarget = &player->transform();
    follow.targetHeight = 0.6f;  // the sandbox's animal is small: keep it in the middle of the view
    cam->GetOrAddComponent<CameraShake>();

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
