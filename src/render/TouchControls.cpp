/*
 * Turns pointers into virtual input for an on-screen stick and a set of pads, and draws them.
 * Resize sets the geometry that hit testing and drawing share, so it has to run before either.
 * Press records which pointer holds a control, and Move and Release find the control again by that
 * number. -1 marks a free control, so pointer numbers must not be negative.
 */
#include "render/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "render/Batch2D.h"
#include "render/TextCache.h"

namespace aq {

// Every offset is scaled and measured from a screen edge: at scale 1 on 1920 x 1080 the first
// pad's centre is (1690, 830). Held pointers are left alone, so a control stays held through a
// resize.
void TouchControls::Resize(int width, int height) {
    // Laid out on the 1920 x 1080 reference screen and kept to the corners, scaled as the level's
    // interface is, so the pads keep clear of its buttons on every screen shape.
    scale_ = std::max(0.1f, Canvas::ExpandScale(Vec2(static_cast<float>(width), static_cast<float>(height))));
    const float w = static_cast<float>(width), h = static_cast<float>(height), s = scale_;
    width_ = w;
    height_ = h;
    stickCentre_ = Vec2(230 * s, h - 250 * s);
    stickRadius_ = 150 * s;
    pads_[0].centre = Vec2(w - 230 * s, h - 250 * s);
    pads_[0].radius = 115 * s;
    pads_[0].label = "Attack";
    pads_[0].key = "A";
    pads_[1].centre = Vec2(w - 470 * s, h - 150 * s);
    pads_[1].radius = 75 * s;
    pads_[1].label = "Jump";
    pads_[1].key = "Space";
    // Above the jump pad, below the magic buttons' row.
    pads_[2].centre = Vec2(w - 470 * s, h - 330 * s);
    pads_[2].radius = 75 * s;
    pads_[2].label = "Aim";
    pads_[2].button = "Fire2";
}

Rect TouchControls::KeyHintsBox() const {
    const float s = scale_;
    return {24 * s, height_ - (24 + kKeyHintsHeight) * s, kKeyHintsWidth * s, kKeyHintsHeight * s};
}

// Tries the stick first, then the pads in array order. A control that is already held is passed
// over, so a second finger cannot take it from the first.
bool TouchControls::Press(int pointer, Vec2 at, Input& input) {
    if (!visible) return false;
    // A little slack around the stick: thumbs land roughly.
    if (stickPointer_ < 0 && glm::distance(at, stickCentre_) <= stickRadius_ * 1.2f) {
        stickPointer_ = pointer;
        // Feeds the axes from the touch itself, so landing off centre steers before the finger has
        // moved.
        Move(pointer, at, input);
        return true;
    }
    for (Pad& p : pads_) {
        if (p.pointer >= 0 || glm::distance(at, p.centre) > p.radius) continue;
        p.pointer = pointer;
        if (!p.key.empty()) input.SetKey(p.key, true);
        if (!p.button.empty()) input.SetButton(p.button, true);
        return true;
    }
    return false;
}

bool TouchControls::Move(int pointer, Vec2 at, Input& input) {
    if (pointer == stickPointer_) {
        // The offset is in stick radii and is cut to length 1 past the rim: with a radius of 150,
        // a finger 300 pixels to the right gives (2, 0), then (1, 0).
        Vec2 d = (at - stickCentre_) / std::max(1.0f, stickRadius_);
        if (glm::length(d) > 1) d = glm::normalize(d);
        // Screen y runs down while the axis runs up, and Draw flips it back for the knob.
        stick_ = Vec2(d.x, -d.y);
        FeedStick(input);
        return true;
    }
    // A pad ignores where its finger slides: it stays held until Release, even when the finger
    // leaves the disc.
    for (const Pad& p : pads_)
        if (p.pointer == pointer) return true;
    return false;
}

bool TouchControls::Release(int pointer, Input& input) {
    if (pointer == stickPointer_) {
        stickPointer_ = -1;
        stick_ = Vec2(0, 0);
        // Without this the axes would keep the last push after the finger has lifted.
        FeedStick(input);
        return true;
    }
    for (Pad& p : pads_) {
        if (p.pointer != pointer) continue;
        p.pointer = -1;
        if (!p.key.empty()) input.SetKey(p.key, false);
        if (!p.button.empty()) input.SetButton(p.button, false);
        return true;
    }
    return false;
}

// Goes through Release, so held keys and buttons are set back to up and the axes to zero. Controls
// nobody holds send nothing.
void TouchControls::ReleaseAll(Input& input) {
    if (stickPointer_ >= 0) Release(stickPointer_, input);
    for (Pad& p : pads_)
        if (p.pointer >= 0) Release(p.pointer, input);
}

void TouchControls::FeedStick(Input& input) {
    input.SetAxis("Horizontal", stick_.x);
    input.SetAxis("Vertical", stick_.y);
}

void TouchControls::DrawKeyHints(Batch2D& batch, TextCache& text) const {
    const Rect box = KeyHintsBox();
    const int px = std::max(8, static_cast<int>(std::lround(26 * scale_)));
    const TextCache::Entry* e = text.Get(kKeyHints, px);
    if (!e) return;
    // Shrunk to its box when the font runs wider than expected.
    const float pad = 10 * scale_;
    const float fit = std::min(1.0f, (box.width - 2 * pad) / std::max(1.0f, static_cast<float>(e->width)));
    const float w = static_cast<float>(e->width) * fit, h = static_cast<float>(e->height) * fit;
    batch.Rect(box.x, box.y, w + 2 * pad, box.height, Color{0, 0, 0, 0.35f});
    batch.Rect(box.x + pad, box.y + (box.height - h) / 2, w, h, Color{1, 1, 1, 0.85f}, e->texture);
}

void TouchControls::Draw(Batch2D& batch, TextCache& text) const {
    if (!visible) return;
    const float s = scale_;
    batch.Disc(stickCentre_.x, stickCentre_.y, stickRadius_, Color{0, 0, 0, 0.22f}, 48);
    batch.Ring(stickCentre_.x, stickCentre_.y, stickRadius_, 5 * s, Color{1, 1, 1, 0.55f}, 48);
    const Vec2 knob = stickCentre_ + Vec2(stick_.x, -stick_.y) * stickRadius_ * 0.6f;
    batch.Disc(knob.x, knob.y, stickRadius_ * 0.42f, Color{1, 1, 1, stickPointer_ >= 0 ? 0.75f : 0.5f}, 36);
    for (const Pad& p : pads_) {
        const bool held = p.pointer >= 0;
        batch.Disc(p.centre.x, p.centre.y, p.radius,
                   held ? Color{1, 0.85f, 0.4f, 0.6f} : Color{0, 0, 0, 0.25f}, 40);
        batch.Ring(p.centre.x, p.centre.y, p.radius, 4 * s, Color{1, 1, 1, 0.6f}, 40);
        const int px = std::max(8, static_cast<int>(std::lround(30 * s)));
        if (const TextCache::Entry* e = text.Get(p.label, px))
            batch.Rect(p.centre.x - static_cast<float>(e->width) / 2,
                       p.centre.y - static_cast<float>(e->height) / 2, static_cast<float>(e->width),
                       static_cast<float>(e->height), Color{1, 1, 1, 0.9f}, e->texture);
    }
}

}  // namespace aq
