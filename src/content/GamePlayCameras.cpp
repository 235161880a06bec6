#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "kit/CameraShake.h"
#include "kit/FollowCamera.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "quest/IdleCamera.h"
#include "quest/QuestManager.h"

namespace aq {
namespace {

// Scenery the camera must not end inside: anything drawn as a solid shape at least this tall.
constexpr float kBlockingHeight = 0.8f;

void BlockTheCamera(GameObject& o) {
    const Visual* v = o.GetComponent<Visual>();
    const bool solidShape =
        v && (v->mesh == MeshKind::Box || v->mesh == MeshKind::Sphere || v->mesh == MeshKind::Cylinder ||
              v->mesh == MeshKind::Cone || v->mesh == MeshKind::Capsule);
    // Vehicles can move, and a solid collider stops the camera by itself. A trigger that is there
    // already (a bush that rustles) moves to the camera's layer, which only queries read.
    const Collider* has = o.GetComponent<Collider>();
    if (solidShape && !o.CompareTag("Vehicle") && (!has || has->isTrigger) &&
        v->size.y * o.transform().lossyScale().y >= kBlockingHeight) {
        if (!has) {
            auto& box = o.AddComponent<BoxCollider>();
            box.isTrigger = true;
            // Round shapes fill less of their box than a box does.
            box.size = v->mesh == MeshKind::Box ? v->size : v->size * 0.85f;
            box.center = v->center;
        }
        o.layer = FollowCamera::kSceneryLayer;
    }
    for (Transform* child : o.transform().children())
        BlockTheCamera(child->gameObject());
}

}  // namespace

void BuildCameraBlockers(GamePlayBuild& b) {
    if (b.scenery) BlockTheCamera(*b.scenery);
    if (GameObject* city = b.world.Find("City")) BlockTheCamera(*city);
}

void BuildCameras(GamePlayBuild& b) {
    World& w = b.world;
    GameObject& mainCam = level::Place(w, "MainCamera", "MainCamera", {0, 6, -10});
    mainCam.AddComponent<Camera>();
    auto& follow = mainCam.AddComponent<FollowCamera>();
    follow.target = b.player->transform();
    follow.bodyTarget = b.player->transform();
    mainCam.AddComponent<CameraShake>();

    // Shows the played animal on the screens before and after play.
    GameObject& otherCam = level::Place(w, "OtherCam", "Untagged", {0, 8, -14});
    otherCam.AddComponent<Camera>();
    otherCam.AddComponent<IdleCamera>();
    otherCam.SetActive(false);

    b.mainCamera = &mainCam;
    b.otherCamera = &otherCam;
    b.wireQuestManager.push_back([main = &mainCam, other = &otherCam](QuestManager& q) {
        q.MainCam = main;
        q.OtherCam = other;
    });
}

}  // namespace aq
