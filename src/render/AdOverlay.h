#pragma once

#include "platform/engine/Math.h"

namespace aq {

class AdService;
class Batch2D;
class TextCache;

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

// What the advertising stand-in looks like: a rewarded video is a full-screen countdown with a
// close control in the top right corner, a banner a strip along the bottom. While a video
// shows it takes every press, so nothing behind it can be touched.
class AdOverlay {
  public:
    void Resize(int width, int height);
    // A press at `at`: true when the overlay took it. On the close control it closes the video
    // early (no reward).
    bool Press(Vec2 at, AdService& ads) const;
    void Draw(Batch2D& batch, TextCache& text, const AdService& ads) const;

    ScreenRect closeRect() const { return close_; }
    ScreenRect bannerRect() const { return banner_; }

  private:
    int width_ = 1, height_ = 1;
    float scale_ = 1;
    ScreenRect close_, banner_;
};

}  // namespace aq
