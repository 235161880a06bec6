/*
 * Loads the gameplay scene against in-memory services and follows saved stats from the settings
 * into the player's status, then lets the player settle and checks that the minimap tracks it. The
 * services are attached and the settings filled before the scene loads, so whatever reads them
 * during set-up finds them there.
 */
#include <gtest/gtest.h>

#include "content/GamePlayScene.h"
#include "kit/Minimap.h"
#include "kit/StatusCanvas.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "status/StatusC.h"

namespace aq {
namespace {

TEST(GamePlayKit, SettingUpThePlayersStatusDisplayLoadsTheSavedStats) {
    World w;
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    w.setServices(services.get());
    services->settings().SetInt("Tutorial", 1);
    services->settings().SetInt("HP", 90);
    services->settings().SetInt("Exp", 12);
    services->settings().SetInt("Level", 3);
    ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
    GameObject* player = w.Find("Player");  // play is held (untagged) until the start button
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->GetComponent<StatusCanvas>(), nullptr);
    w.Step(1.0f / 60);
    const StatusC& st = *player->GetComponent<StatusC>();
    // The single saved HP value of 90 has to arrive as both the maximum and the current health.
    EXPECT_EQ(st.maxHealth, 90);
    EXPECT_EQ(st.health, 90);
    EXPECT_EQ(st.exp, 12);
    EXPECT_EQ(st.level, 3);
    // Sixty frames give the player a second to settle before its height is checked.
    for (int i = 0; i < 60; ++i)
        w.Step(1.0f / 60);
    EXPECT_NEAR(player->transform().position().y, 0, 0.05f) << "it stands on the ground";
    auto* map = w.FindObjectOfType<Minimap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->target.get(), &player->transform());
    ASSERT_TRUE(map->panel);
    EXPECT_EQ(map->panel->name, "MapPanel");
}

}  // namespace
}  // namespace aq
