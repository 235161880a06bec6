/*
 * Plays the sandbox scene for about nine seconds: the player walks under stick input, then stands
 * while the wolf closes in and bites. Both are looked up by the names the scene gives them.
 */
#include <gtest/gtest.h>

#include "content/Sandbox.h"
#include "kit/EnemyAI.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "status/StatusC.h"

namespace aq {
namespace {

TEST(SandboxKit, ThePlayerWalksUnderInputAndTheWolfHuntsIt) {
    World w;
    ASSERT_TRUE(w.LoadSceneNow(sandbox::kSceneName));
    GameObject* player = w.Find("Player");
    GameObject* wolf = w.Find("Wolf");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(wolf, nullptr);
    ASSERT_NE(wolf->GetComponent<EnemyAI>(), nullptr);
    auto step = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            w.Step(1.0f / 60);
    };
    step(0.2f);
    Vec3 start = player->transform().position();
    w.input().SetAxis("Vertical", -1);
    step(1);
    w.input().SetAxis("Vertical", 0);
    EXPECT_GT(math::Distance(player->transform().position(), start), 2) << "the player walks";

    // The stick was released above, so this wait leaves it to the wolf to close the distance.
    step(8);
    EXPECT_LT(math::Distance(player->transform().position(), wolf->transform().position()), 3);
    EXPECT_LT(player->GetComponent<StatusC>()->health, 300) << "the wolf bites";
}

}  // namespace
}  // namespace aq
