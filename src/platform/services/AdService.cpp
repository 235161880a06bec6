/*
 * Plays the part of an ad network with plain state: a banner, load counts per placement and one
 * rewarded video at a time. ShowRewardedVideo opens the video and Tick adds up its time. It ends
 * through Complete, which fires the broadcast, or Close, which does not; both return false when no
 * video is showing.
 */
#include "platform/services/AdService.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/DevLog.h"

namespace aq {

namespace {
// Frame times are sums of float steps; a video due at 5 s must not wait a frame for rounding.
constexpr double kTimeEpsilon = 1e-4;
}  // namespace

void AdService::Initialize(bool userConsent) {
    initialized_ = true;
    consent_ = userConsent;
}

void AdService::ShowBanner(int placement) {
    bannerShown_ = true;
    bannerPlacement_ = placement;
}

void AdService::HideBanner() {
    bannerShown_ = false;
    bannerPlacement_ = -1;
}

bool AdService::IsRewardedVideoAvailable(int /*placement*/) const {
    return videosAvailable_ && !videoShowing_;
}

void AdService::LoadRewardedVideo(int placement) {
    ++loadRequests_[placement];
}

int AdService::loadRequests(int placement) const {
    auto it = loadRequests_.find(placement);
    return it == loadRequests_.end() ? 0 : it->second;
}

bool AdService::ShowRewardedVideo(int placement) {
    if (videoShowing_) {
        log_.Write("Ads: a rewarded video is already showing; placement " + std::to_string(placement) +
                   " ignored");
        return false;
    }
    if (!videosAvailable_) {
        log_.Write("Ads: no rewarded video available on placement " + std::to_string(placement));
        return false;
    }
    videoShowing_ = true;
    videoPlacement_ = placement;
    videoElapsed_ = 0;
    log_.Write("Ads: rewarded video shown on placement " + std::to_string(placement));
    return true;
}

float AdService::videoSecondsLeft() const {
    if (!videoShowing_) return 0;
    return static_cast<float>(std::max(0.0, kVideoSeconds - videoElapsed_));
}

void AdService::Tick(float unscaledDt) {
    if (!videoShowing_) return;
    // Tested before time is added, so the video closes on its first tick whatever the frame's
    // length.
    if (outcome_ == AdOutcome::AutoClose) {
        Close();
        return;
    }
    // A NaN or infinite step would spoil the sum for the rest of the video, so such a frame adds
    // nothing.
    if (std::isfinite(unscaledDt) && unscaledDt > 0) videoElapsed_ += unscaledDt;
    // With Manual the sum still grows, so videoSecondsLeft reaches 0 while the video stays open.
    if (outcome_ == AdOutcome::AutoComplete && videoElapsed_ >= kVideoSeconds - kTimeEpsilon) Complete();
}

bool AdService::Complete() {
    if (!videoShowing_) return false;
    // Closed before the broadcast, so a handler may show the next video at once.
    videoShowing_ = false;
    // Copied for the log line, as the field is reset before Fire; resetting it afterwards would
    // erase the placement of a video a handler has just shown.
    const int placement = videoPlacement_;
    videoPlacement_ = -1;
    ++videosCompleted_;
    log_.Write("Ads: rewarded video completed on placement " + std::to_string(placement));
    completed_.Fire();
    return true;
}

bool AdService::Close() {
    if (!videoShowing_) return false;
    videoShowing_ = false;
    log_.Write("Ads: rewarded video closed early on placement " + std::to_string(videoPlacement_) +
               "; no reward");
    videoPlacement_ = -1;
    ++videosClosed_;
    return true;
}

}  // namespace aq
