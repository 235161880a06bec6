/*
 * Loads the gameplay scene on in-memory services and checks that the parts showing health, level
 * and status effects are attached and wired to the right objects. The fixture stores its setting
 * before the load and then runs one frame, so both tests begin in a scene that has already been
 * stepped. One test inspects what the level itself placed; the other instantiates two animals from
 * their templates and takes them through to death, when the health canvas has to go.
 */
#include <gtest/gtest.h>

#include "content/EnemyTemplates.h"
#include "content/GamePlayScene.h"
#include "frontend/LoadRewarded.h"
#include "kit/BulletDamage.h"
#include "kit/EnemyAI.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "status/HealthBar1.h"
#include "status/HealthBarC.h"
#include "status/StatusC.h"

namespace aq {
namespace {

struct LevelStatusPieces : ::testing::Test {
    World w;
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    void SetUp() override {
        w.setServices(services.get());
        services->settings().SetInt("Tutorial", 1);
        // A fatal failure here keeps the test body from running, so the tests can use the scene
        // without checking the load again.
        ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
        w.Step(1.0f / 60);
    }
};

TEST_F(LevelStatusPieces, ThePlayerHasItsOverlayAndEveryAnimalItsBarAndItsLooks) {
    const HealthBarC* overlay = w.FindObjectOfType<HealthBarC>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->player.get(), w.Find("Player"));
    EXPECT_EQ(overlay->shownHealth(), "75/75");
    ASSERT_NE(w.FindObjectOfType<LoadRewarded>(), nullptr);
    int animals = 0;
    for (GameObject* o : w.FindGameObjectsWithTag("Enemy")) {
        const auto* s = o->GetComponent<StatusC>();
        ASSERT_NE(s, nullptr) << o->name;
        const auto* bar = o->GetComponent<HealthBar1>();
        ASSERT_NE(bar, nullptr) << o->name;
        EXPECT_TRUE(bar->LevelText && bar->_healthSlider) << o->name;
        // The bar holds a level of its own beside the one in the status, so the two can drift
        // apart; this catches a bar left on another value.
        EXPECT_EQ(s->level, bar->level) << o->name;
        EXPECT_NE(s->poisonEffect, nullptr) << o->name;
        EXPECT_NE(s->stunEffect, nullptr) << o->name;
        ++animals;
    }
    // With no tagged enemies the loop above would pass without checking anything.
    EXPECT_GT(animals, 0);
    // The companions wait hidden; their bars draw their level when they are first called.
    const GameObject* clan = w.Find("Companions");
    ASSERT_NE(clan, nullptr);
    int allies = 0;
    for (Transform* t : clan->transform().children()) {
        const GameObject& ally = t->gameObject();
        if (!ally.CompareTag("Ally")) continue;
        EXPECT_NE(ally.GetComponent<HealthBar1>(), nullptr) << ally.name;
        EXPECT_NE(ally.GetComponent<StatusC>()->poisonEffect, nullptr) << ally.name;
        ++allies;
    }
    EXPECT_EQ(allies, 4);
    EXPECT_NE(w.Find("Player")->GetComponent<StatusC>()->stunEffect, nullptr);
}

TEST_F(LevelStatusPieces, ASpawnedAnimalCarriesItsBarAsTheCanvasItsDeathHides) {
    for (const char* animal : {"Snake", "Boar"}) {
        const Prefab* p = EnemyTemplates::Get(animal);
        ASSERT_NE(p, nullptr);
        GameObject& o = w.Instantiate(*p);
        const auto* ai = o.GetComponent<EnemyAI>();
        ASSERT_TRUE(ai && ai->healthCanvas) << animal;
        auto* canvas = ai->healthCanvas->GetComponent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->renderMode, CanvasRenderMode::WorldSpace);
        ASSERT_NE(o.GetComponent<HealthBar1>(), nullptr);
        // The null case is carried into the assertion below, so an animal without an attack prefab
        // fails there instead of being dereferenced.
        const auto* bite = ai->attackPrefab ? &w.Instantiate(*ai->attackPrefab) : nullptr;
        ASSERT_NE(bite, nullptr);
        // Only the snake's bite is venomous.
        EXPECT_EQ(bite->GetComponent<BulletDamage>()->inflictStatus, std::string(animal) == "Snake")
            << animal;
        // No frame is stepped between the blow and the check, so the canvas must be disabled
        // within the damage call itself.
        o.GetComponent<StatusC>()->OnDamage(99999, 0);
        EXPECT_FALSE(canvas->enabled()) << animal;
    }
}

}  // namespace
}  // namespace aq
