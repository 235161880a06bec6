#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

struct Walking : test::LevelRig {
    // Walks `me` towards the goal (`goalAt` of the seconds walked) for at most `seconds`; true once
    // it is there.
    bool WalkTo(GameObject& me, const std::function<Vec3(double)>& goalAt, double seconds) {
        BotEyes eyes(w);
        BotHands hands(w);
        Navigator nav(eyes, hands);
        bool there = false;
        for (int frame = 0; frame < static_cast<int>(60 * seconds) && !there; ++frame) {
            hands.BeforeFrame();
            there = nav.WalkTo(me, goalAt(frame / 60.0), 0.8f);
            w.Step(1.0f / 60);
        }
        hands.Release();
        return there;
    }
    // The character played on `row` at `level`, the row started.
    GameObject& Start(int row, int level) {
        SaveRow(row, level);
        EXPECT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
        Run(1);
        QuestManager* q = QuestManager::ins.get();
        EXPECT_NE(q, nullptr);
        q->StartGame();
        Run(0.2);
        return *q->playedCharacter();
    }
};

// A character pushed forward at an obstacle just in front of it is held there, facing it, and
// cannot turn until the stick is pulled back: the walk must get it out and round.
TEST_F(Walking, GetsRoundAnObstacleRightInFront) {
    GameObject& me = Start(1, 2);
    const Vec3 start = me.transform().position(), ahead = me.transform().forward();
    GameObject& wall = w.CreateObject("TestWall");
    wall.setTag("Props");
    wall.transform().setPosition(start + ahead * 1.1f);
    wall.transform().setRotation(me.transform().rotation());
    wall.AddComponent<BoxCollider>().size = {3, 2, 0.4f};
    EXPECT_TRUE(WalkTo(
        me, [&](double) { return start + ahead * 5.0f; }, 20))
        << "stopped at " << glm::length(me.transform().position() - start) << " m from the start";
}

// A character can hop over a meadow's fence into it; the walk must get it out again the same way,
// also when the goal keeps jumping about (the point where running prey will be met).
TEST_F(Walking, GetsOutOfAFencedMeadow) {
    const struct {
        int row, level;
        const char* who;
        float jump;  // metres the goal jumps to and fro along the fence, twice a second
    } cases[] = {{1, 2, "the grown animal", 0}, {7, 13, "the cub", 0}, {7, 13, "the cub after prey", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        GameObject& me = Start(c.row, c.level);
        // In a corner of the west meadow (fenced from x -16 to 0, z -59 to -49).
        me.transform().setPosition({-1.5f, 0.1f, -57.5f});
        Run(0.5);
        // The goal jumps about while the character is still inside.
        auto goal = [&](double t) {
            const bool inside = me.transform().position().z > -59.5f;
            const float x = inside ? (static_cast<int>(t * 2) % 2 ? c.jump : -c.jump) / 2 : 0;
            return Vec3(-8 + x, 0, -70);
        };
        EXPECT_TRUE(WalkTo(me, goal, 60))
            << "still at " << me.transform().position().x << " " << me.transform().position().z;
    }
}

}  // namespace
}  // namespace aq
