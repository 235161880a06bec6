#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "bot/Bot.h"
#include "bot/BotEyes.h"
#include "bot/BotHands.h"
#include "bot/Navigator.h"
#include "combat/HitOnpoint.h"
#include "content/EnemyTemplates.h"
#include "content/GamePlayScene.h"
#include "content/QuestTable.h"
#include "core/Widgets.h"
#include "kit/CharacterMotor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"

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

// In front of a fence the player's obstruction probe takes the control away, and only pulling the
// stick back gives it back. With the goal past the rail and straight ahead of the view, every
// sidestep still pushes forward a little: without a pull back first the player stays at the rail.
TEST_F(LateRows, TheWalkGetsAwayFromAFenceThatTookTheControl) {
    QuestManager& q = Start(15);
    GameObject& me = *q.Player[0];
    // Facing the east rail of the west meadow's pen (x = 0.45, z from -59 to -49), near its corner.
    const Vec3 start{1.2f, 0, -57.5f};
    me.transform().setPosition(start);
    me.transform().setRotation(Quat(Vec3(0, glm::radians(270.0f), 0)));
    w.input().SetAxis("Vertical", 1);
    Steps(10);
    w.input().SetAxis("Vertical", 0);
    CharacterMotor* motor = me.GetComponent<CharacterMotor>();
    ASSERT_FALSE(motor->canControl) << "the rail is in front of the probes";

    BotEyes eyes(w);
    BotHands hands(w);
    Navigator nav(eyes, hands);
    const float view = eyes.ViewHeading() * math::kDeg2Rad;
    const Vec3 goal = start + Vec3(std::sin(view), 0, std::cos(view)) * 12.0f;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        hands.BeforeFrame();
        nav.WalkTo(me, goal, 0.8f);
        w.Step(1.0f / 60);
    }
    hands.Release();
    EXPECT_TRUE(motor->canControl);
    const Vec3 at = me.transform().position();
    EXPECT_GT(glm::length(Vec2(at.x - start.x, at.z - start.z)), 2.0f)
        << "at (" << at.x << ", " << at.z << ")";
}

}  // namespace
}  // namespace aq
