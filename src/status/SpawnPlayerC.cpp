/*
 * Puts the player in place when a scene starts. Awake either instantiates the template at this
 * object's transform and points the tagged camera at it, or takes the player found by tag and
 * moves it. Either way the resulting position goes to the saved settings.
 */
#include "status/SpawnPlayerC.h"

#include "combat/AttackTriggerC.h"
#include "core/SavedSettings.h"
#include "kit/FollowCamera.h"
#include "platform/engine/SharedState.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "status/StatusC.h"

namespace aq {

namespace {
// Shared with every copy of the class, and back to its first value in each new world.
[[maybe_unused]] const bool kSharedStateReset =
    SharedState::Register([] { SpawnPlayerC::onLoadGame = false; });
}  // namespace

AQ_REGISTER(SpawnPlayerC) {
    // A static has no member pointer to bind, so the accessors ignore the instance and reach the
    // one shared value.
    r.property(
        "onLoadGame", [](const SpawnPlayerC&) { return SpawnPlayerC::onLoadGame; },
        [](SpawnPlayerC&, bool v) { SpawnPlayerC::onLoadGame = v; });
    r.field("player", &SpawnPlayerC::player);
    r.field("mainCam", &SpawnPlayerC::mainCam);
}

void SpawnPlayerC::SavePosition(const Transform& t) {
    const Vec3 p = t.position();
    SavedSettings::Set(world(), keys::PlayerX, p.x);
    SavedSettings::Set(world(), keys::PlayerY, p.y);
    SavedSettings::Set(world(), keys::PlayerZ, p.z);
}

void SpawnPlayerC::Awake() {
    World& w = world();
    GameObject* existing = w.FindWithTag("Player");
    if (!existing) {
        if (!player) return;
        GameObject& made = w.Instantiate(*player, transform().position(), transform().rotation());
        if (GameObject* cam = w.FindWithTag("MainCamera")) {
            mainCam = cam->transform();
            if (auto* follow = cam->GetComponent<FollowCamera>()) follow->target = made.transform();
        }
        SavePosition(made.transform());
        w.input().cursorLockState = CursorLockMode::Locked;
        w.input().cursorVisible = false;
        return;
    }

    // The root is moved, so a tagged object nested under a parent takes its whole hierarchy along.
    Transform& root = existing->transform().root();
    if (auto* st = existing->GetComponent<StatusC>(); st && !st->spawnPointName.empty() && !onLoadGame)
        if (GameObject* point = w.Find(st->spawnPointName))
            root.SetPositionAndRotation(point->transform().position(), point->transform().rotation());
    SavePosition(existing->transform());
    // Used up here, so the next scene that finds a player moves it to its spawn point again.
    onLoadGame = false;
    // The camera the player's attack component refers to is kept and other tagged ones go; without
    // that reference no camera is destroyed.
    if (auto* attack = existing->GetComponent<AttackTriggerC>(); attack && attack->Maincam) {
        GameObject& keep = attack->Maincam->gameObject();
        for (GameObject* cam : w.FindGameObjectsWithTag("MainCamera"))
            if (cam != &keep) w.Destroy(cam);
    }
}

}  // namespace aq
