#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Widgets.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "quest/LockedLook.h"
#include "quest/QuestManager.h"

namespace aq {
namespace {

struct LockCase {
    int quest, level, character;
    // Clan, Pet, EnergyBall, FireBall, Care: pressed in this order, so that a cast or the care
    // screen opening comes after the refusals
    bool locked[5];
};

const char* const kButtons[] = {"ClanButton", "PetButton", "EnergyBallButton", "FireBallButton",
                                "CareButton"};

// A button looks locked exactly when pressing it only shows its notice: the look follows the rules
// the buttons' own operations apply.
TEST(LockedButtons, LookLockedExactlyWhenAPressOnlyShowsTheirNotice) {
    const LockCase cases[] = {
        {1, 2, 0, {true, true, true, true, true}},      {5, 12, 0, {true, true, true, false, false}},
        {11, 25, 0, {false, true, false, false, true}}, {19, 35, 0, {false, false, false, false, false}},
        {11, 25, 1, {true, true, true, true, true}},
    };
    for (const LockCase& c : cases) {
        const std::string what = "quest " + std::to_string(c.quest) + " level " + std::to_string(c.level) +
                                 " character " + std::to_string(c.character);
        World w;
        std::unique_ptr<Services> services = Services::InMemory(w.log);
        w.setServices(services.get());
        services->settings().SetInt("Tutorial", 1);
        services->settings().SetInt("CurrentQuest", c.quest);
        services->settings().SetInt("Level", c.level);
        for (int i = 0; i < 40; ++i)
            services->settings().SetInt("info" + std::to_string(i), 1);  // hints seen
        ASSERT_TRUE(w.LoadSceneNow("GamePlay"));
        for (int i = 0; i < 90; ++i)
            w.Step(1.0f / 60);
        QuestManager& q = *QuestManager::ins;
        q.StartGame();
        q.C_Player = c.character;
        for (int i = 0; i < 30; ++i)
            w.Step(1.0f / 60);
        ASSERT_EQ(q.PlayerLevel, c.level) << what;
        GameObject* buttons[5];
        for (int b = 0; b < 5; ++b) {
            buttons[b] = w.Find(std::string("Canvas/Hud/GameButtons/") + kButtons[b]);
            ASSERT_NE(buttons[b], nullptr) << what << ": " << kButtons[b];
        }
        for (int b = 0; b < 5; ++b) {
            GameObject* button = buttons[b];
            const LockedLook* look = button->GetComponent<LockedLook>();
            ASSERT_NE(look, nullptr) << kButtons[b];
            EXPECT_EQ(look->shownLocked(), c.locked[b]) << what << ": " << kButtons[b];
            ASSERT_TRUE(look->lockMark) << kButtons[b];
            EXPECT_EQ(look->lockMark->activeSelf(), c.locked[b]) << what << ": " << kButtons[b];

            GameObject* notice = Widgets::FirstChild(Ref<GameObject>(button));
            ASSERT_NE(notice, nullptr);
            ASSERT_TRUE(Widgets::Shown(q.GameBtns)) << what << ": before pressing " << kButtons[b];
            button->GetComponent<Button>()->Click();
            w.Step(1.0f / 60);
            // From quest 16 the care button answers "I'm Not Hungry": a refusal, not a lock.
            const bool refusal = c.locked[b] || (b == 4 && c.quest >= 16);
            EXPECT_EQ(notice->activeSelf(), refusal) << what << ": pressing " << kButtons[b];
        }
        w.setServices(nullptr);
    }
}

}  // namespace
}  // namespace aq
