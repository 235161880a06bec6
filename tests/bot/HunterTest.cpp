#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bot/BotEyes.h"
#include "bot/BotHands.h"
#include "bot/Hunter.h"
#include "bot/Navigator.h"
#include "content/EnemyTemplates.h"
#include "content/GamePlayScene.h"
#include "content/LevelRig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"

namespace aq {
namespace {

struct Hunting : test::LevelRig {};

// A swipe holds the hunter still, so prey that flees is caught only by a chase that swipes
// when the swipe will reach: the cub after a squirrel, the grown animal after a hare (the
// fastest prey), both running.
TEST_F(Hunting, RunningPreyIsCaught) {
    struct Case {
        int row, level, who;
        const char* prey;
    };
    for (const Case& c : {Case{7, 13, 1, "Squirrel"}, Case{1, 2, 0, "Hare"}}) {
        SaveRow(c.row, c.level);
        ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
        Run(1);
        QuestManager* q = QuestManager::ins.get();
        ASSERT_NE(q, nullptr);
        ASSERT_EQ(q->C_Player, c.who);
        q->StartGame();
        Run(0.2);
        GameObject& me = *q->Player[c.who];
        ASSERT_TRUE(w.Find("RunButton")->GetComponent<Button>()->Click());
        // Placed ahead, within sight: it runs as soon as it is hunted.
        const Vec3 at = me.transform().position() + me.transform().forward() * 7.0f;
        Ref<GameObject> prey(w.Instantiate(*EnemyTemplates::Get(c.prey), at, me.transform().rotation()));

        BotEyes eyes(w);
        BotHands hands(w);
        Navigator nav(eyes, hands);
        Hunter hunter(eyes, hands, nav);
        hunter.Want({c.prey});
        auto caught = [&] { return !prey || prey->GetComponent<StatusC>()->dead; };
        for (int frame = 0; frame < 60 * 40 && !caught(); ++frame) {
            hands.BeforeFrame();
            hunter.Hunt(me);
            w.Step(1.0f / 60);
        }
        hands.Release();
        EXPECT_TRUE(caught()) << c.prey << " on row " << c.row;
    }
}

}  // namespace
}  // namespace aq
