#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/GamePlayScene.h"
#include "content/LevelRig.h"
#include "platform/input/Input.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"
#include "support/AllocationCount.h"

namespace aq::test {
namespace {

struct SteadyLevel : LevelRig {
    std::vector<GameObject*> enemies;

    // Row 8's hunt with every animal of the row at the player's side, biting; nobody can die,
    // so the spawner has nothing to refill.
    void StartBiting() {
        SaveRow(8, 30);
        ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
        ASSERT_NE(QuestManager::ins, nullptr);
        Run(2);
        QuestManager::ins->StartGame();
        Run(20);  // the spawner fills up to its cap
        GameObject* player = QuestManager::ins->playedCharacter();
        ASSERT_NE(player, nullptr);
        for (const char* side : {"Player", "Ally", "Enemy"})
            for (GameObject* o : w.FindGameObjectsWithTag(side))
                if (auto* s = o->GetComponent<StatusC>()) s->maxHealth = s->health = 100000000;
        w.FindGameObjectsWithTag("Enemy", enemies);
        ASSERT_GE(enemies.size(), 8u);
        const Vec3 at = player->transform().position();
        for (size_t i = 0; i < enemies.size(); ++i) {
            const float a = static_cast<float>(i) * 6.2832f / static_cast<float>(enemies.size());
            enemies[i]->transform().setPosition(at + Vec3(std::cos(a) * 3, 0.5f, std::sin(a) * 3));
        }
    }
    int PlayerHealth() { return QuestManager::ins->playedCharacter()->GetComponent<StatusC>()->health; }
    long long EnemiesHealth() {
        long long sum = 0;
        for (GameObject* e : enemies)
            sum += e->GetComponent<StatusC>()->health;
        return sum;
    }
};

TEST_F(SteadyLevel, BitesSwipesAndTheirNumbersAllocateNothingOnceUnderWay) {
    StartBiting();
    w.input().SetKey("A", true);  // and the player swipes all along
    Run(20);  // the first bites, swipes and numbers are built; from then on they are reused
    const int before = PlayerHealth();
    const long long enemiesBefore = EnemiesHealth();
    const size_t allocations = AllocationCount();
    int allocatingFrames = 0;
    for (int i = 0; i < 20 * 60; ++i) {
        const size_t at = AllocationCount();
        w.Step(1.0f / 60);
        allocatingFrames += AllocationCount() != at ? 1 : 0;
    }
    EXPECT_LT(PlayerHealth(), before - 50) << "the animals bit all along";
    EXPECT_LT(EnemiesHealth(), enemiesBefore) << "the player's swipes reached the animals";
    EXPECT_EQ(AllocationCount() - allocations, 0u) << allocatingFrames << " frames allocated";
}

}  // namespace
}  // namespace aq::test
