/*
 * Advertising behaviour is checked through the in-memory ad service of a quest rig, which records
 * load requests and whether a banner or video is showing. The cases cover the timed request for a
 * rewarded video, the banner's link to a button and to the loading screen, and a video that is
 * closed early. Time moves only when the rig is stepped.
 */
#include <gtest/gtest.h>

#include "frontend/Ad.h"
#include "frontend/LoadRewarded.h"
#include "frontend/loading.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Button.h"
#include "quest/QuestRig.h"

namespace aq {
namespace {

using testing::QuestRig;

TEST(LoadRewardedUpkeep, AsksForALoadEveryFiveSecondsOnlyWhenNoVideoIsReady) {
    QuestRig r;
    AdService& ads = r.services->ads();
    auto& upkeep = r.w.CreateObject("Videos").AddComponent<LoadRewarded>();
    EXPECT_FLOAT_EQ(upkeep.interval, 5);
    // The first countdown ends at 5 s with a video ready, so it restarts without asking.
    r.Step(6);
    EXPECT_EQ(ads.loadRequests(AdService::kRewardedPlacement), 0) << "a video is ready: nothing to load";
    ads.SetVideosAvailable(false);
    r.Step(3.8);  // the countdown ran out at 5 s and restarted; the next one ends near 10 s
    EXPECT_EQ(ads.loadRequests(AdService::kRewardedPlacement), 0);
    // 6 + 3.8 + 0.3 is 10.1 s, just past the end of the second countdown; five more seconds bring
    // the third.
    r.Step(0.3);
    EXPECT_EQ(ads.loadRequests(AdService::kRewardedPlacement), 1);
    r.Step(5);
    EXPECT_EQ(ads.loadRequests(AdService::kRewardedPlacement), 2);
    // Requests are counted by placement, and placement 0 must not receive any of them.
    EXPECT_EQ(ads.loadRequests(0), 0);
}

TEST(LoadRewardedUpkeep, HoldsTheScreenInLandscapeAndStandsStillWhilePaused) {
    QuestRig r;
    r.services->ads().SetVideosAvailable(false);
    r.w.system<Screen>().orientation = ScreenOrientation::Portrait;
    auto& upkeep = r.w.CreateObject("Videos").AddComponent<LoadRewarded>();
    // With the time scale at zero the countdown keeps its full 5 s through eight seconds of
    // frames, yet the orientation is still set.
    r.w.time.timeScale = 0;
    r.Step(8);
    EXPECT_EQ(r.w.system<Screen>().orientation, ScreenOrientation::LandscapeLeft);
    EXPECT_FLOAT_EQ(upkeep.interval, 5);
    EXPECT_EQ(r.services->ads().loadRequests(AdService::kRewardedPlacement), 0);
}

TEST(AdButton, AClickHidesTheBannerWhileTheButtonIsEnabled) {
    QuestRig r;
    AdService& ads = r.services->ads();
    GameObject& o = r.w.CreateObject("VideoBtn");
    auto& button = o.AddComponent<Button>();
    auto& ad = o.AddComponent<Ad>();
    ad.argu = 3;
    ads.ShowBanner(0);
    // A disabled component must ignore the click although the button itself still fires.
    ad.setEnabled(false);
    button.Invoke();
    EXPECT_TRUE(ads.IsBannerShown());
    ad.setEnabled(true);
    button.Invoke();
    EXPECT_FALSE(ads.IsBannerShown());
    button.Invoke();  // no banner: harmless
    EXPECT_FALSE(ads.IsBannerShown());
}

TEST(AdButton, WithoutAButtonItSaysSo) {
    QuestRig r;
    r.w.CreateObject("Loose").AddComponent<Ad>();
    EXPECT_TRUE(r.w.log.Contains("Please put Ad on a button"));
}

TEST(LoadingBanner, ShownWhileTheLoadingScreenIsAndGoneWithIt) {
    QuestRig r;
    AdService& ads = r.services->ads();
    GameObject& screen = r.w.CreateObject("Loader");
    screen.AddComponent<loading>().sceneToLoad = "NoSuchScene";
    EXPECT_TRUE(ads.IsBannerShown());
    EXPECT_EQ(ads.bannerPlacement(), 0);
    screen.SetActive(false);
    EXPECT_FALSE(ads.IsBannerShown());
    screen.SetActive(true);
    EXPECT_TRUE(ads.IsBannerShown());
    r.w.Destroy(&screen);
    // The banner is checked after a step, which gives the destruction time to take effect.
    r.Step(0.1);
    EXPECT_FALSE(ads.IsBannerShown());
}

TEST(RewardedVideos, AVideoClosedBeforeItsEndGrantsNothing) {
    QuestRig r;
    r.Play({{1, 3}}, 0, 1);
    // Damage far above the player's health causes the death that the revive offer depends on.
    r.status->OnDamage(9999, 0);
    AdService& ads = r.services->ads();
    // The manual outcome leaves the video open until the test closes it, so Close stands for the
    // viewer leaving early.
    ads.SetOutcome(AdOutcome::Manual);
    r.q->WatchVideoForReviveAndReward(1);
    ASSERT_TRUE(ads.IsVideoShowing());
    r.Step(6);
    ASSERT_TRUE(ads.Close());
    r.Step(0.1);
    EXPECT_TRUE(r.status->dead);
    EXPECT_EQ(r.status->health, 0);
    EXPECT_TRUE(r.q->reward) << "the offer still stands";
}

}  // namespace
}  // namespace aq
