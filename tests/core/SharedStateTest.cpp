/*
 * Checks that static state does not travel from one world to the next. Each table row has a step
 * that dirties one static and a test that tells whether it is clean. All are dirtied while a first
 * world lives, then that world is ended, a second is made and all must be clean. A new shared
 * static needs a row here to be covered.
 */
#include <gtest/gtest.h>

#include <functional>

#include "combat/PlayFreeze.h"
#include "combat/PlayerAnimationC.h"
#include "combat/PlayerKinetraAnimationC.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/World.h"
#include "quest/GlobalConditionC.h"
#include "quest/QuestManager.h"
#include "status/SpawnPlayerC.h"
#include "status/spawnEnemy.h"

namespace aq {
namespace {

// The flags and counters the game's classes share through statics start clean in every new world,
// whatever the world before left in them.
TEST(SharedState, ASecondWorldStartsClean) {
    struct Case {
        const char* name;
        std::function<void()> dirty;
        std::function<bool()> clean;
    };
    // The two freeze rows ask the same question, so a leak of either flag fails both of them and
    // the name in the message does not tell which it was.
    const Case cases[] = {
        {"event counters", [] { GlobalConditionC::eventVar[3] = 7; },
         [] { return GlobalConditionC::eventVar[3] == 0; }},
        {"freeze all", [] { GlobalConditionC::freezeAll = true; }, [] { return !PlayerFrozenGlobally(); }},
        {"freeze player", [] { GlobalConditionC::freezePlayer = true; },
         [] { return !PlayerFrozenGlobally(); }},
        {"interacting", [] { GlobalConditionC::interacting = true; },
         [] { return !GlobalConditionC::interacting; }},
        {"player id", [] { GlobalConditionC::playerId = 2; }, [] { return GlobalConditionC::playerId == 0; }},
        {"clip player running", [] { PlayerAnimationC::isRunning = true; },
         [] { return !PlayerAnimationC::isRunning; }},
        {"animator player running", [] { PlayerKinetraAnimationC::isRunning = true; },
         [] { return !PlayerKinetraAnimationC::isRunning; }},
        {"listener volume", [] { AudioListener::setVolume(0.25f); },
         [] { return AudioListener::volume() == 1.0f; }},
        {"enemy spawners stopped", [] { spawnEnemy::stopEnemy = true; },
         [] { return !spawnEnemy::stopEnemy; }},
        {"loading a saved game", [] { SpawnPlayerC::onLoadGame = true; },
         [] { return !SpawnPlayerC::onLoadGame; }},
        {"first purchase", [] { QuestManager::isFirstBuy = true; }, [] { return !QuestManager::isFirstBuy; }},
    };
    // Held by pointer so that it can be ended before the second world is built.
    auto first = std::make_unique<World>();
    for (const Case& c : cases)
        c.dirty();
    // Proves that the dirtying took hold; otherwise the final check could pass on statics that
    // never changed.
    for (const Case& c : cases)
        EXPECT_FALSE(c.clean()) << c.name << ": the first world keeps what it set";
    // The test leaves open whether the end of one world or the start of the next does the
    // cleaning; it must be done once second exists.
    first.reset();
    World second;
    for (const Case& c : cases)
        EXPECT_TRUE(c.clean()) << c.name;
}

}  // namespace
}  // namespace aq
