#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "bot/Bot.h"
#include "combat/HitOnpoint.h"
#include "content/EnemyTemplates.h"
#include "content/GamePlayScene.h"
#include "content/QuestTable.h"
#include "core/Widgets.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"
#include "survival/GamePlay.h"
#include "survival/PlayerStatus.h"

namespace aq {
namespace {

// A late row played at its level, its objective read and started.
struct LateRows : ::testing::Test {
    World w;
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    std::ostringstream out;
    void SetUp() override { w.setServices(services.get()); }
    void TearDown() override { w.setServices(nullptr); }
    QuestManager& Start(int row) {
        services->settings().SetInt("Tutorial", 1);
        services->settings().SetInt("CurrentQuest", row);
        std::string error;
        const auto table = QuestTable::Load(GameDataFile(QuestTable::kFileName), error);
        EXPECT_TRUE(table) << error;
        services->settings().SetInt("Level", table->rows[static_cast<size_t>(row)].SetAfterLevel);
        EXPECT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
        QuestManager* q = QuestManager::ins.get();
        Steps(60);
        q->StartGame();
        Steps(12);
        return *q;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i)
            w.Step(1.0f / 60);
    }
    // Bot frames until `done` or `seconds` of unscaled game time.
    template <class Done>
    bool Play(Bot& bot, double seconds, Done done) {
        const double until = w.time.unscaledTime + seconds;
        while (w.time.unscaledTime < until) {
            if (done()) return true;
            bot.BeforeFrame();
            w.Step(1.0f / 60);
        }
        return done();
    }
};

// The super attack's choosing holds play (the player is untagged), yet it is the bot's own to end:
// it picks what it sees and strikes, or cancels.
TEST_F(LateRows, TheSuperAttacksChoosingIsEndedByTheBot) {
    QuestManager& q = Start(22);
    GameObject& me = *q.Player[0];
    const Vec3 ahead = me.transform().position() + me.transform().forward() * 6.0f;
    Ref<GameObject> gorilla(w.Instantiate(*EnemyTemplates::Get("Gorilla"), ahead, me.transform().rotation()));
    HitOnpoint* super = me.GetComponent<HitOnpoint>();
    ASSERT_NE(super, nullptr);
    super->GetTargets();
    ASSERT_TRUE(Widgets::Shown(super->SelectPanel));
    Bot bot(w, out, 1);
    EXPECT_TRUE(Play(bot, 30, [&] { return !Widgets::Shown(super->SelectPanel) && w.time.timeScale == 1; }))
        << "still choosing, at time scale " << w.time.timeScale;
    bot.Release();
}

// Completing the last row ends the game: the bot reads the end screen and goes home to the menu.
TEST_F(LateRows, AfterTheLastRowTheEndScreenIsLeftForTheMenu) {
    QuestManager& q = Start(29);
    q.enemyDead = q.Quest[29].EnemyKillInLevel;
    q.CheckQuestProgress();
    Bot bot(w, out, 2);
    EXPECT_TRUE(Play(bot, 30, [&] { return bot.allDone(); })) << "on " << bot.screen();
    EXPECT_EQ(w.sceneName(), "MainMenu");
    bot.Release();
}

// Thirsty on the far side of the pond, the bot goes to the nearest shallows and drinks; the
// pond is several water volumes round a deep middle it must not swim into (a swim clears away
// the row's animals).
TEST_F(LateRows, AThirstyBotDrinksInTheShallowsWithoutSwimming) {
    QuestManager& q = Start(1);
    GameObject& me = *q.Player[0];
    me.transform().setPosition({-45, 0, 30});
    auto* needs = me.GetComponent<PlayerStatus>();
    ASSERT_NE(needs, nullptr);
    needs->CurrentDrinkStatus = needs->DrinkStatus * 0.2f;
    const float thirsty = needs->CurrentDrinkStatus;
    Animator* anim = me.GetComponent<GamePlay>()->Anim.get();
    bool swam = false;
    Bot bot(w, out, 3);
    EXPECT_TRUE(Play(bot, 40,
                     [&] {
                         swam |= anim && anim->GetBool("Swiming");
                         return needs->CurrentDrinkStatus > thirsty + 10;
                     }))
        << "thirst " << needs->CurrentDrinkStatus << " at " << me.transform().position().x << " "
        << me.transform().position().z;
    EXPECT_FALSE(swam);
    bot.Release();
}

}  // namespace
}  // namespace aq
