#include <gtest/gtest.h>

#include <memory>

#include "bot/BotEyes.h"
#include "bot/BotHands.h"
#include "bot/Navigator.h"
#include "content/GamePlayScene.h"
#include "content/LevelRig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/Services.h"
#include "quest/QuestManager.h"

namespace aq {
namespace {

struct Walking : test::LevelRig {};

// A character pushed forward at an obstacle just in front of it is held there, facing it, and
// cannot turn until the stick is pulled back: the walk must get it out and round.
TEST_F(Walking, GetsRoundAnObstacleRightInFront) {
    SaveRow(1, 2);
    ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
    Run(1);
    QuestManager* q = QuestManager::ins.get();
    ASSERT_NE(q, nullptr);
    q->StartGame();
    Run(0.2);
    GameObject& me = *q->Player[0];
    const Vec3 start = me.transform().position(), ahead = me.transform().forward();
    GameObject& wall = w.CreateObject("TestWall");
    wall.setTag("Props");
    wall.transform().setPosition(start + ahead * 1.1f);
    wall.transform().setRotation(me.transform().rotation());
    wall.AddComponent<BoxCollider>().size = {3, 2, 0.4f};
    const Vec3 goal = start + ahead * 5.0f;

    BotEyes eyes(w);
    BotHands hands(w);
    Navigator nav(eyes, hands);
    bool there = false;
    for (int frame = 0; frame < 60 * 20 && !there; ++frame) {
        hands.BeforeFrame();
        there = nav.WalkTo(me, goal, 0.8f);
        w.Step(1.0f / 60);
    }
    hands.Release();
    EXPECT_TRUE(there) << "stopped at " << glm::length(me.transform().position() - start)
                       << " m from the start";
}

}  // namespace
}  // namespace aq
