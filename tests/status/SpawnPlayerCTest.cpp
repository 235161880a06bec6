/*
 * Checks how a SpawnPlayerC places the player as it starts, either by moving a tagged one that
 * exists or by creating one from its template. The results are read straight after creation,
 * without a single step, because the work is done at start. The static onLoadGame flag has to be
 * set before the component is added, and the start clears it again. The position is also written
 * to the saved settings.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/SavedSettings.h"
#include "kit/FollowCamera.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "status/SpawnPlayerC.h"
#include "status/StatusC.h"

namespace aq {
namespace {

struct PlayerSpawnRig {
    std::unique_ptr<Services> services;  // outlives the world
    World w;
    // The log belongs to the world, so the services can only be made in the body, once both
    // members exist.
    PlayerSpawnRig() {
        services = Services::InMemory(w.log);
        w.setServices(services.get());
    }
};

TEST(SpawnPlayerCPlacement, MovesTheExistingPlayerToItsNamedPointUnlessLoadingASave) {
    for (bool loading : {false, true}) {
        PlayerSpawnRig t;
        World& w = t.w;
        GameObject& point = w.CreateObject("EastGate");
        point.transform().setPosition({30, 1, -4});
        GameObject& root = w.CreateObject("Rig");
        GameObject& player = w.CreateObject("Hero", &root.transform());
        player.setTag("Player");
        // The destination is found through this name, which matches the name of the point object
        // above.
        player.AddComponent<StatusC>().spawnPointName = "EastGate";
        SpawnPlayerC::onLoadGame = loading;
        w.CreateObject("Spawn").AddComponent<SpawnPlayerC>();
        // The player's root object is moved, not the tagged child. When a save is being loaded
        // nothing moves and no position is stored.
        EXPECT_EQ(root.transform().position(), loading ? Vec3(0, 0, 0) : Vec3(30, 1, -4));
        EXPECT_FALSE(SpawnPlayerC::onLoadGame);
        EXPECT_FLOAT_EQ(SavedSettings::Get(w, keys::PlayerX), loading ? 0.0f : 30.0f);
    }
}

TEST(SpawnPlayerCPlacement, CreatesAPlayerWhenThereIsNoneAndPointsTheCameraAtIt) {
    PlayerSpawnRig t;
    World& w = t.w;
    GameObject& cam = w.CreateObject("Camera");
    cam.setTag("MainCamera");
    auto& follow = cam.AddComponent<FollowCamera>();
    const Prefab* hero = Prefab::Register("SpawnHero", [](GameObject& root) { root.setTag("Player"); });
    // The template must be assigned before the component starts, so start is held back until
    // EndBuild.
    w.BeginBuild();
    GameObject& spawner = w.CreateObject("Spawn");
    spawner.transform().setPosition({3, 0, 7});
    spawner.AddComponent<SpawnPlayerC>().player = hero;
    w.EndBuild();
    GameObject* made = w.FindWithTag("Player");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().position(), Vec3(3, 0, 7));
    EXPECT_EQ(follow.target.get(), &made->transform());
    EXPECT_FLOAT_EQ(SavedSettings::Get(w, keys::PlayerZ), 7);
    EXPECT_EQ(w.input().cursorLockState, CursorLockMode::Locked);
}

}  // namespace
}  // namespace aq
