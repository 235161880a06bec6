/*
 * Holds the difficulty of the 31 quest rows to a curve that does not ease, first on the tables and
 * then in a running level. One test walks the rows in order and compares each curve with the one
 * before it; the other plays row 0 while the player stands still. Both judge an animal by the calm
 * flag of its EnemyAI: one that is not calm counts as a biter.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/EnemyTemplates.h"
#include "content/GamePlayScene.h"
#include "content/SpawnCurve.h"
#include "kit/EnemyAI.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"

namespace aq {
namespace {

constexpr int kRows = 31;

// Reads the flag from a live instance and destroys it again, so the 31 rows do not fill the world.
// The prefab must carry an EnemyAI, because the component is used without a check.
bool Calm(World& w, const Prefab* p) {
    GameObject& o = w.Instantiate(*p, Vec3(0, -100, 0), Quat(1, 0, 0, 0));
    const bool calm = o.GetComponent<EnemyAI>()->calm;
    w.Destroy(&o);
    return calm;
}

TEST(DifficultyCurve, TheFirstRowsSpawnNoBiterTheRowsHuntedKindsAlwaysAndTheCurveNeverEases) {
    World w;
    SpawnCurve before;
    for (int row = 0; row < kRows; ++row) {
        SCOPED_TRACE(row);
        const auto spawned = EnemyTemplates::ForQuest(row);
        ASSERT_FALSE(spawned.empty());
        int biters = 0;
        for (const Prefab* p : spawned)
            if (!Calm(w, p)) ++biters;
        if (row <= 3)
            EXPECT_EQ(biters, 0) << "a newcomer's rows";
        else
            EXPECT_GT(biters, 0);
        for (std::string_view hunted : StatusC::KillFilter(row)) {
            const Prefab* p = EnemyTemplates::Get(hunted);
            EXPECT_NE(std::find(spawned.begin(), spawned.end(), p), spawned.end()) << hunted;
        }
        const SpawnCurve c = SpawnCurve::For(row);
        EXPECT_LE(c.radiusMin, c.radiusMax);
        // Row 0 has no row before it: at that point before is still a default curve.
        if (row > 0) {
            EXPECT_GE(c.count, before.count) << "never fewer animals in a later row";
            EXPECT_LE(c.radiusMin, before.radiusMin) << "never kept further away in a later row";
            EXPECT_GE(c.biters, before.biters);
        }
        before = c;
    }
}

TEST(DifficultyCurve, NothingBitesTheNewcomerStandingOnRowZerosTrail) {
    World w;
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    w.setServices(services.get());
    services->settings().SetInt("Tutorial", 1);
    ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
    auto run = [&w](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            w.Step(1.0f / 60);
    };
    run(1);
    QuestManager* q = QuestManager::ins.get();
    ASSERT_NE(q, nullptr);
    q->SkipCutScene();
    run(1);
    q->StartGame();
    run(25);
    ASSERT_TRUE(q->status);
    EXPECT_EQ(q->status->health, q->status->maxHealth);
    int spawned = 0;
    for (GameObject* e : w.FindGameObjectsWithTag("Enemy"))
        if (const EnemyAI* ai = e->GetComponent<EnemyAI>()) {
            ++spawned;
            EXPECT_TRUE(ai->calm) << e->name;
        }
    // Without this count the loop above would also pass in a level with no enemies at all.
    EXPECT_EQ(spawned, SpawnCurve::For(0).count);
    // services is declared after w and so dies first; the world has to let go of it before that.
    w.setServices(nullptr);
}

}  // namespace
}  // namespace aq
