#include <gtest/gtest.h>

#include "content/GamePlayScene.h"
#include "content/LevelRig.h"
#include "kit/CharacterMotor.h"
#include "kit/PlayerInputController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Terrain.h"
#include "quest/QuestManager.h"

namespace aq {
namespace {

struct LevelEdge : test::LevelRig {};

// Past the hills the ground ends: a character running at the edge of the map stays on it
// instead of running off into nothing and falling for ever.
TEST_F(LevelEdge, NoOneRunsOffTheMap) {
    SaveRow(1, 2);
    ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
    Run(1);
    QuestManager* q = QuestManager::ins.get();
    ASSERT_NE(q, nullptr);
    q->StartGame();
    Run(0.2);
    GameObject& me = *q->playedCharacter();
    auto& motor = *me.GetComponent<CharacterMotor>();
    me.GetComponent<PlayerInputController>()->setEnabled(false);  // the test holds the stick
    const Terrain* ground = Terrain::activeTerrain(w);
    ASSERT_NE(ground, nullptr);
    const Vec3 lo = ground->transform().position(), hi = lo + Vec3(ground->size(), 0, ground->size());

    const struct {
        const char* side;
        Vec3 dir;
    } sides[] = {{"east", {1, 0, 0}}, {"west", {-1, 0, 0}}, {"north", {0, 0, 1}}, {"south", {0, 0, -1}}};
    for (const auto& s : sides) {
        SCOPED_TRACE(s.side);
        Vec3 start = s.dir * 88.0f;
        start.y = ground->SampleHeight(start) + 0.5f;
        me.transform().setPosition(start);
        motor.movement.velocity = Vec3(0);
        motor.canControl = true;
        motor.inputMoveDirection = s.dir;
        Run(6);  // 36 m at a run: far past the edge if nothing stops it
        const Vec3 at = me.transform().position();
        EXPECT_GT(glm::dot(at, s.dir), 95) << "it ran all the way out";
        EXPECT_TRUE(at.x > lo.x && at.x < hi.x && at.z > lo.z && at.z < hi.z)
            << "left the map at " << at.x << " " << at.z;
        EXPECT_GT(at.y, ground->SampleHeight(at) - 0.1f) << "fell through the world";
    }
    motor.inputMoveDirection = Vec3(0);
}

}  // namespace
}  // namespace aq
