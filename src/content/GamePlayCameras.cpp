#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "kit/CameraShake.h"
#include "kit/FollowCamera.h"
#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "quest/IdleCamera.h"
#include "quest/QuestManager.h"

namespace aq {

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
