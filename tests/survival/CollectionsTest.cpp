/*
 * Completes rewarded videos against a four-pack unlock screen and checks the saved counts, the
 * line shown and the state of each button. Counts are kept in the settings under PackN and unlocks
 * under IdN. Tests that need earlier progress write it before Build, so that the screen comes up
 * with it.
 */
#include <gtest/gtest.h>

#include "core/Widgets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/services/AdService.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "survival/collectionsController.h"

namespace aq {
namespace {

// A collections screen of four packs needing 2, 3, 1 and 4 videos.
struct Collections : ::testing::Test {
    World w;
    // Made from the world's log, so it must stay declared after w. It is therefore destroyed
    // first, which is why the destructor detaches it from the world.
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    collectionsController* c = nullptr;
    GameObject* screen = nullptr;

    Collections() { w.setServices(services.get()); }
    ~Collections() override { w.setServices(nullptr); }

    void Build() {
        w.BeginBuild();
        screen = &w.CreateObject("Collections");
        c = &screen->AddComponent<collectionsController>();
        const int ads[] = {2, 3, 1, 4};
        for (size_t i = 0; i < 4; ++i) {
            GameObject& row = w.CreateObject("Pack" + std::to_string(i), &screen->transform());
            c->Collection[i] = {"Id" + std::to_string(i), ads[i], &row.AddComponent<Text>(),
                                &w.CreateObject("Btn", &row.transform()).AddComponent<Button>()};
        }
        w.EndBuild();
        w.Step(1.0f / 60);
    }
    std::string Line(size_t i) { return Widgets::GetText(c->Collection[i].infoField); }
    bool Open(size_t i) { return Widgets::Interactable(c->Collection[i].Btn); }
    int Saved(const std::string& key) { return services->settings().GetInt(key, 0); }
    // The event carries no pack number; the controller credits the pack it was last told about.
    void Video() { services->ads().rewardedVideoCompleted().Fire(); }
};

TEST_F(Collections, CountsEachVideoForTheRequestedPackUntilItUnlocks) {
    Build();
    EXPECT_EQ(Line(1), "View 0 / 3 Ads to Unlock.");
    Video();  // before any request: pack 0
    EXPECT_EQ(Saved("Pack0"), 1);
    EXPECT_EQ(Line(0), "View 1 / 2 Ads to Unlock.");
    c->watchAnAd(1);
    // One request serves all three videos; it is not used up by the first.
    for (int n = 1; n <= 2; ++n) {
        Video();
        EXPECT_EQ(Line(1), "View " + std::to_string(n) + " / 3 Ads to Unlock.");
    }
    EXPECT_TRUE(Open(1));
    Video();
    EXPECT_EQ(Line(1), "Unlocked");
    EXPECT_FALSE(Open(1));
    EXPECT_EQ(Saved("Id1"), 1);
    EXPECT_EQ(Saved("Id0"), 0);
}

TEST_F(Collections, ThePackThreeUnlocksAllFourAndLeavesTheirCounts) {
    services->settings().SetInt("Id2", 1);
    services->settings().SetInt("Pack1", 2);
    Build();
    // Pack 3 needs four videos. Pack 2 starts unlocked and pack 1 at 2 of 3, so the checks cover
    // packs in different states, and pack 1's count must still be 2 afterwards.
    c->ad = 3;
    for (int n = 0; n < 4; ++n)
        Video();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Saved("Id" + std::to_string(i)), 1) << i;
        EXPECT_EQ(Line(i), "Unlocked") << i;
        EXPECT_FALSE(Open(i)) << i;
    }
    EXPECT_EQ(Saved("Pack1"), 2);
    EXPECT_EQ(Saved("Pack0"), 0);
}

TEST_F(Collections, AnUnlockedFlagShowsUnlockedWhateverTheCount) {
    services->settings().SetInt("Id0", 1);
    Build();
    EXPECT_EQ(Line(0), "Unlocked");
    EXPECT_FALSE(Open(0));
}

TEST_F(Collections, VideosWhileTheScreenIsHiddenDoNotCount) {
    Build();
    screen->SetActive(false);
    Video();
    EXPECT_EQ(Saved("Pack0"), 0);
    // The video completed while hidden is not made up for: the next one brings the count to 1, not
    // 2.
    screen->SetActive(true);
    Video();
    EXPECT_EQ(Saved("Pack0"), 1);
}

}  // namespace
}  // namespace aq
