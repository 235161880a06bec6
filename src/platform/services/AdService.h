#pragma once

#include <map>

#include "platform/services/Broadcast.h"

namespace aq {

class DevLog;

// What happens to a shown rewarded video when nobody on this machine watches it.
enum class AdOutcome {
    Manual,        // stays open until Complete() or Close()
    AutoComplete,  // runs its countdown and completes (a player may still Close() it early)
    AutoClose,     // closes on the next tick without a reward
};

// The advertising service. On a machine without an ad network a rewarded video is a full-screen
// countdown the window draws; it completes after kVideoSeconds of unscaled time unless closed.
class AdService {
  public:
    static constexpr float kVideoSeconds = 5.0f;
    // The placement the game shows its rewarded videos on.
    static constexpr int kRewardedPlacement = 3;

    explicit AdService(DevLog& log) : log_(log) {}

    void Initialize(bool userConsent);
    bool initialized() const { return initialized_; }
    bool userConsent() const { return consent_; }

    void ShowBanner(int placement);
    // Harmless when no banner is shown.
    void HideBanner();
    bool IsBannerShown() const { return bannerShown_; }
    int bannerPlacement() const { return bannerPlacement_; }

    // Starts a video; false (and logged) when one is already showing or none is available.
    bool ShowRewardedVideo(int placement);
    bool IsRewardedVideoAvailable(int placement) const;
    void LoadRewardedVideo(int placement);
    // The stand-in always has a video ready unless told otherwise (to play a machine without fill).
    void SetVideosAvailable(bool available) { videosAvailable_ = available; }

    // Fires once for each video watched to the end, after the video has closed.
    SubscriptionToken SubscribeRewardedVideoCompleted(std::function<void()> handler) {
        return completed_.Subscribe(std::move(handler));
    }
    bool UnsubscribeRewardedVideoCompleted(SubscriptionToken token) { return completed_.Unsubscribe(token); }
    Broadcast<>& rewardedVideoCompleted() { return completed_; }

    // Called once per frame with the frame's unscaled time: a video counts down even in a paused game.
    void Tick(float unscaledDt);
    // The player watched to the end / closed the video early. False when no video is showing.
    bool Complete();
    bool Close();

    void SetOutcome(AdOutcome outcome) { outcome_ = outcome; }
    AdOutcome outcome() const { return outcome_; }

    // For the window's drawing and the console.
    bool IsVideoShowing() const { return videoShowing_; }
    float videoSecondsLeft() const;
    int videoPlacement() const { return videoPlacement_; }
    int videosCompleted() const { return videosCompleted_; }
    int videosClosed() const { return videosClosed_; }
    int loadRequests(int placement) const;

  private:
    DevLog& log_;
    Broadcast<> completed_;
    AdOutcome outcome_ = AdOutcome::AutoComplete;
    bool initialized_ = false;
    bool consent_ = false;
    bool bannerShown_ = false;
    int bannerPlacement_ = -1;
    bool videosAvailable_ = true;
    bool videoShowing_ = false;
    int videoPlacement_ = -1;
    // Double: the sum of 300 frames of 1/60 s must reach 5 s on the 300th, not the 301st.
    double videoElapsed_ = 0;
    int videosCompleted_ = 0;
    int videosClosed_ = 0;
    std::map<int, int> loadRequests_;
};

}  // namespace aq
