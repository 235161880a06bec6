#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace aq {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How a scaled canvas meets a screen of another shape: by blending width and height, or by
// expanding, so the canvas is never smaller than the reference on either side (what fits side by
// side on the reference screen then fits on every screen).
enum class CanvasScreenMatch { MatchWidthOrHeight, Expand };

// Root of an interface tree. Screen-space canvases cover the screen; their elements are laid out
// in reference units and scaled to the screen. Disabling the canvas hides its whole tree (not
// drawn, not hit). A world-space canvas hangs in the scene at its object's position (health bars
// over creatures): it is drawn by the renderer and never takes pointer input.
class Canvas : public Behaviour {
    AQ_CLASS(Canvas, Behaviour)
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    // 0 follows the screen's width, 1 its height, between blends the two (in log space).
    float matchWidthOrHeight = 0.5f;
    CanvasScreenMatch screenMatchMode = CanvasScreenMatch::MatchWidthOrHeight;
    // Used by ConstantPixelSize.
    float scaleFactor = 1.0f;
    // Higher draws above lower and is hit first; equal orders keep creation order.
    int sortingOrder = 0;
    // World-space canvases: world units per canvas unit.
    float worldScale = 0.01f;

    // Screen pixels per canvas unit at a screen size.
    float ScaleFor(Vec2 screenSize) const;
    // The canvas's own rectangle in canvas units: the whole screen.
    Vec2 CanvasSize(Vec2 screenSize) const;
    // The scale of a default canvas (1920x1080 reference, matching width and height equally).
    static float ReferenceScale(Vec2 screenSize, Vec2 reference = {1920, 1080}, float match = 0.5f);
    // The scale of an expanding canvas: the smaller of the two sides' ratios.
    static float ExpandScale(Vec2 screenSize, Vec2 reference = {1920, 1080});
    // True for a canvas with no canvas above it.
    bool isRoot() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace aq
