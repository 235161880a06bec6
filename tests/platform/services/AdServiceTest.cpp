/*
 * Runs the ad service on simulated time: a test picks an outcome, shows a video, then ticks frames
 * or calls Complete or Close by hand. The outcome decides whether the video completes after its 5
 * second countdown, waits for a manual call or closes on the next tick. Only a completion reaches
 * the subscribed handlers, and so gives the reward. The last tests check which handlers run when
 * the list of subscribers changes during the broadcast.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/DevLog.h"
#include "platform/services/AdService.h"

namespace aq {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts completions through a handler subscribed before each test body runs. The log is declared
// before the service that is built on it, so it is also destroyed after it.
class Ads : public ::testing::Test {
  protected:
    // Ticks n frames and reports how many completions the frames produced.
    int Frames(int n) {
        // Only completions from these ticks are returned; earlier ones stay in the running total.
        const int before = completions;
        for (int i = 0; i < n; ++i)
            ads.Tick(kFrame);
        return completions - before;
    }
    DevLog log;
    AdService ads{log};
    int completions = 0;
    SubscriptionToken token = ads.SubscribeRewardedVideoCompleted([this] { ++completions; });
};

TEST_F(Ads, AutoCompleteCountsDownFiveSecondsAndFiresOnce) {
    ads.SetOutcome(AdOutcome::AutoComplete);
    ASSERT_TRUE(ads.ShowRewardedVideo(3));
    EXPECT_TRUE(ads.IsVideoShowing());
    EXPECT_EQ(ads.videoPlacement(), 3);
    EXPECT_FLOAT_EQ(ads.videoSecondsLeft(), 5.0f);
    // 150 frames of 1/60 s are 2.5 s, half of the countdown.
    EXPECT_EQ(Frames(150), 0);
    EXPECT_NEAR(ads.videoSecondsLeft(), 2.5f, 1e-3);
    EXPECT_EQ(Frames(149), 0) << "299 frames are less than 5 s";
    EXPECT_TRUE(ads.IsVideoShowing());
    // 1/60 has no exact float value, yet the rounding summed over 300 ticks must not move the
    // completion to another frame.
    EXPECT_EQ(Frames(1), 1) << "the 300th frame reaches 5 s";
    EXPECT_FALSE(ads.IsVideoShowing());
    EXPECT_EQ(Frames(600), 0);
    EXPECT_EQ(ads.videosCompleted(), 1);
}

TEST_F(Ads, AVideoClosedEarlyGivesNoReward) {
    for (AdOutcome outcome : {AdOutcome::AutoComplete, AdOutcome::Manual}) {
        ads.SetOutcome(outcome);
        ASSERT_TRUE(ads.ShowRewardedVideo(3));
        // 120 frames are 2 s, well inside the 5 s countdown, so the video is still open when it is
        // closed.
        Frames(120);
        EXPECT_TRUE(ads.Close());
        EXPECT_FALSE(ads.IsVideoShowing());
        EXPECT_EQ(Frames(600), 0);
        EXPECT_FALSE(ads.Complete()) << "nothing left to complete";
    }
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(ads.videosClosed(), 2);
}

TEST_F(Ads, ManualWaitsForTheConsolePastTheCountdown) {
    ads.SetOutcome(AdOutcome::Manual);
    ASSERT_TRUE(ads.ShowRewardedVideo(3));
    // 1200 frames are 20 s. The time left stops at 0 instead of going negative, and the video
    // stays open.
    EXPECT_EQ(Frames(1200), 0);
    EXPECT_TRUE(ads.IsVideoShowing());
    EXPECT_EQ(ads.videoSecondsLeft(), 0.0f);
    EXPECT_TRUE(ads.Complete());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ads.Complete());
    EXPECT_EQ(completions, 1);
}

TEST_F(Ads, AutoCloseClosesOnTheNextTick) {
    ads.SetOutcome(AdOutcome::AutoClose);
    ASSERT_TRUE(ads.ShowRewardedVideo(3));
    EXPECT_TRUE(ads.IsVideoShowing());
    EXPECT_EQ(Frames(1), 0);
    EXPECT_FALSE(ads.IsVideoShowing());
    EXPECT_EQ(ads.videosClosed(), 1);
}

TEST_F(Ads, OneVideoAtATimeAndNoneWithoutFill) {
    ads.SetOutcome(AdOutcome::Manual);
    ASSERT_TRUE(ads.ShowRewardedVideo(3));
    // The refused call leaves the first video running, so completing it below gives one reward and
    // not two.
    EXPECT_FALSE(ads.ShowRewardedVideo(3));
    EXPECT_TRUE(log.Contains("already showing"));
    ads.Complete();
    EXPECT_EQ(completions, 1);

    ads.SetVideosAvailable(false);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable(3));
    EXPECT_FALSE(ads.ShowRewardedVideo(3));
    EXPECT_FALSE(ads.IsVideoShowing());
    // Load requests are counted for each placement, even while no videos are available.
    ads.LoadRewardedVideo(3);
    ads.LoadRewardedVideo(3);
    EXPECT_EQ(ads.loadRequests(3), 2);
    EXPECT_EQ(ads.loadRequests(0), 0);
}

TEST_F(Ads, APausedGameStillCountsDownAndBadFrameTimesAreIgnored) {
    ads.SetOutcome(AdOutcome::AutoComplete);
    ads.ShowRewardedVideo(3);
    // A negative time would lengthen the countdown, and a NaN would spoil it for good, since sums
    // with NaN stay NaN.
    ads.Tick(-1.0f);
    ads.Tick(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(ads.videoSecondsLeft(), 5.0f);
    ads.Tick(5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Ads, AHandlerMayShowTheNextVideoAtOnce) {
    ads.SetOutcome(AdOutcome::Manual);
    // The show can succeed only if the finished video is cleared before the handlers run;
    // otherwise it would be refused as already showing.
    ads.SubscribeRewardedVideoCompleted([this] { EXPECT_TRUE(ads.ShowRewardedVideo(3)); });
    ads.ShowRewardedVideo(3);
    ads.Complete();
    EXPECT_TRUE(ads.IsVideoShowing());
    EXPECT_EQ(completions, 1);
}

TEST_F(Ads, BannersShowAndHideHarmlessly) {
    // Hiding is allowed with no banner up, both before the first show and twice in a row.
    ads.HideBanner();
    EXPECT_FALSE(ads.IsBannerShown());
    ads.ShowBanner(0);
    EXPECT_TRUE(ads.IsBannerShown());
    EXPECT_EQ(ads.bannerPlacement(), 0);
    ads.HideBanner();
    ads.HideBanner();
    EXPECT_FALSE(ads.IsBannerShown());
}

// --- The completion broadcast ------------------------------------------------------------------

TEST(AdCompletion, ReachesExactlyTheHandlersSubscribedWhenItFires) {
    DevLog log;
    AdService ads(log);
    ads.SetOutcome(AdOutcome::Manual);
    std::vector<std::string> ran;
    SubscriptionToken a = 0, b = 0, c = 0, late = 0;
    const std::string tag = "a long capture keeps the handler's storage on the heap";
    // Tokens are captured by reference because c, for one, gets its value only after this handler
    // is subscribed.
    a = ads.SubscribeRewardedVideoCompleted([&, tag] {
        ran.push_back("a");
        ads.UnsubscribeRewardedVideoCompleted(c);  // c has not run yet: it must not run now
        late = ads.SubscribeRewardedVideoCompleted([&] { ran.push_back("late"); });
    });
    b = ads.SubscribeRewardedVideoCompleted([&, tag] {
        // The substring is empty, so the entry is just "b", but the call still reads the captured
        // string.
        ran.push_back("b" + tag.substr(0, 0));
        ads.UnsubscribeRewardedVideoCompleted(b);  // removes itself while it runs
    });
    c = ads.SubscribeRewardedVideoCompleted([&] { ran.push_back("c"); });

    ads.ShowRewardedVideo(3);
    ads.Complete();
    // a removed c before its turn, and "late" joined during the broadcast, so it has to wait for
    // the next one.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));

    ran.clear();
    // Left in place, a would run again and subscribe a second "late" handler. b and c are already
    // gone.
    ads.UnsubscribeRewardedVideoCompleted(a);
    ads.ShowRewardedVideo(3);
    ads.Complete();
    EXPECT_EQ(ran, (std::vector<std::string>{"late"}));
    EXPECT_TRUE(ads.rewardedVideoCompleted().IsSubscribed(late));
    EXPECT_FALSE(ads.UnsubscribeRewardedVideoCompleted(a)) << "already gone";
}

TEST(AdCompletion, TwoScreensSubscribedAtOnceBothGrant) {
    DevLog log;
    AdService ads(log);
    int coins = 0, revivals = 0;
    const auto menu = ads.SubscribeRewardedVideoCompleted([&] { coins += 1000; });
    // The token is dropped, yet the handler stays subscribed, as the second video shows.
    ads.SubscribeRewardedVideoCompleted([&] { ++revivals; });
    ads.ShowRewardedVideo(3);
    // No outcome was set, so this relies on a new service completing videos by itself after 5 s.
    ads.Tick(5.0f);
    EXPECT_EQ(coins, 1000);
    EXPECT_EQ(revivals, 1);
    ads.UnsubscribeRewardedVideoCompleted(menu);
    ads.ShowRewardedVideo(3);
    ads.Tick(5.0f);
    EXPECT_EQ(coins, 1000);
    EXPECT_EQ(revivals, 2);
}

}  // namespace
}  // namespace aq
