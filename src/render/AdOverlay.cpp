/*
 * Lays out, draws and hit-tests the advertising layer over the game. Resize must run first with
 * the screen size, since it sets the scale and the two rectangles that both Press and Draw use.
 * What shows is read from AdService on each call, and a video takes precedence over a banner in
 * both methods.
 */
#include "render/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/services/AdService.h"
#include "render/Batch2D.h"
#include "render/TextCache.h"

namespace aq {
namespace {

void Centred(Batch2D& batch, TextCache& text, const std::string& s, int px, float cx, float cy,
             const Color& c) {
    // Whole-pixel corners keep the text texture from being smeared across neighbouring pixels;
    // without an entry nothing is drawn.
    if (const TextCache::Entry* e = text.Get(s, px))
        batch.Rect(std::round(cx - static_cast<float>(e->width) / 2),
                   std::round(cy - static_cast<float>(e->height) / 2), static_cast<float>(e->width),
                   static_cast<float>(e->height), c, e->texture);
}

}  // namespace

void AdOverlay::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // Only the height sets the scale: at 1280x720 it is 0.667, so the close control is about 73
    // pixels wide and starts at x 1180.
    scale_ = static_cast<float>(height_) / 1080.0f;
    const float s = scale_, w = static_cast<float>(width_), h = static_cast<float>(height_);
    close_ = {w - 150 * s, 40 * s, 110 * s, 110 * s};
    banner_ = {0, h - 100 * s, w, 100 * s};
}

bool AdOverlay::Press(Vec2 at, AdService& ads) const {
    if (ads.IsVideoShowing()) {
        // The whole square counts as a hit, including the corners outside the drawn disc.
        if (close_.Contains(at)) ads.Close();
        return true;
    }
    // The banner is the ad's own surface; the game under it is not touched.
    return ads.IsBannerShown() && banner_.Contains(at);
}

void AdOverlay::Draw(Batch2D& batch, TextCache& text, const AdService& ads) const {
    const float s = scale_, w = static_cast<float>(width_), h = static_cast<float>(height_);
    if (ads.IsBannerShown() && !ads.IsVideoShowing()) {
        batch.Rect(banner_.x, banner_.y, banner_.w, banner_.h, Color{0.12f, 0.12f, 0.16f, 0.95f});
        batch.Rect(banner_.x, banner_.y, banner_.w, 3 * s, Color{1, 0.8f, 0.2f, 1});
        Centred(batch, text, "Advertisement", static_cast<int>(std::lround(40 * s)), w / 2,
                banner_.y + banner_.h / 2, Color{0.95f, 0.95f, 0.95f, 1});
    }
    if (!ads.IsVideoShowing()) return;
    batch.Rect(0, 0, w, h, Color{0.03f, 0.03f, 0.05f, 1});
    const float left = ads.videoSecondsLeft();
    Centred(batch, text, "Rewarded video", static_cast<int>(std::lround(64 * s)), w / 2, h * 0.3f,
            Color{1, 1, 1, 1});
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is out.
    Centred(batch, text, std::to_string(static_cast<int>(std::ceil(std::max(0.0f, left)))),
            static_cast<int>(std::lround(200 * s)), w / 2, h * 0.52f, Color{1, 0.85f, 0.3f, 1});
    // The bar fills as time runs down: a quarter of the video left gives 0.75.
    const float done = 1.0f - std::clamp(left / AdService::kVideoSeconds, 0.0f, 1.0f);
    const float barW = 900 * s, barH = 24 * s, barX = (w - barW) / 2, barY = h * 0.72f;
    batch.Rect(barX, barY, barW, barH, Color{1, 1, 1, 0.2f});
    batch.Rect(barX, barY, barW * done, barH, Color{1, 0.85f, 0.3f, 1});
    Centred(batch, text, "Watch to the end for your reward", static_cast<int>(std::lround(36 * s)), w / 2,
            barY + 70 * s, Color{0.8f, 0.8f, 0.8f, 1});
    // The close control: a ringed cross.
    const float cx = close_.x + close_.w / 2, cy = close_.y + close_.h / 2;
    batch.Disc(cx, cy, close_.w / 2, Color{0.25f, 0.25f, 0.28f, 1}, 32);
    batch.Ring(cx, cy, close_.w / 2, 4 * s, Color{1, 1, 1, 0.9f}, 32);
    Centred(batch, text, "X", static_cast<int>(std::lround(56 * s)), cx, cy, Color{1, 1, 1, 1});
}

}  // namespace aq
