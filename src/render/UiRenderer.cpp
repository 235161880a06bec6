/*
 * Turns a world's interface into Batch2D calls, relying on call order to decide what covers what.
 * Draw paints the world-space canvases first, then the canvases UISystem lists, then the recorded
 * GUIFrame commands. Both canvas paths work out a pixel rectangle for each node and hand it to
 * DrawNode, which passes images to DrawImage and texts to DrawString; immediate commands use
 * DrawString too. Only the world-space path tests depth, and it switches that off again before the
 * other two run.
 */
#include "render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GUIFrame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "render/Batch2D.h"
#include "render/SceneRenderer.h"
#include "render/TextCache.h"

namespace aq {

namespace {

// World units a bar's depth is taken nearer the camera than its point.
constexpr float kDepthSlack = 0.6f;

Color Multiply(Color a, Color b) {
    return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// 0 left / top, 1 centre / middle, 2 right / bottom.
int Column(TextAnchor a) {
    // Relies on the anchors being numbered row by row, three to a row: value 5 is column 2 of row
    // 1, the middle right.
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

// Measures the text on one line first and asks for a wrapped version only when that line is wider
// than the rectangle, so text that fits is never given a wrap width. Sizes under 4 pixels, empty
// strings and fully transparent colours draw nothing.
void DrawString(Batch2D& batch, TextCache& text, const std::string& s, const Rect& r, int pixelSize,
                TextAnchor anchor, FontStyle style, bool wrap, Color color) {
    if (s.empty() || pixelSize < 4 || color.a <= 0) return;
    TextLook look;
    look.pixelSize = pixelSize;
    look.bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    look.italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    look.align = Column(anchor);
    const TextCache::Entry* e = text.Get(s, look);
    if (e && wrap && r.width >= 1 && static_cast<float>(e->width) > r.width) {
        look.wrapWidth = static_cast<int>(r.width);
        e = text.Get(s, look);
    }
    if (!e) return;
    const float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
    // Column 0, 1 or 2 takes none, half or all of the spare width: text 80 wide in a rectangle of
    // 200 starts at 0, 60 or 120. Text wider than the rectangle makes the spare width negative, so
    // centred text sticks out equally on both sides.
    const float x = r.x + (r.width - w) * 0.5f * static_cast<float>(Column(anchor));
    const float y = r.y + (r.height - h) * 0.5f * static_cast<float>(Row(anchor));
    // Whole pixels keep glyphs crisp.
    batch.Rect(std::round(x), std::round(y), w, h, color, e->texture);
}

// Draws an image cut down to its fill amount. The texture coordinates are cropped by the same
// fraction as the rectangle, so a partly filled bar uncovers its picture rather than squeezing it.
void DrawImage(Batch2D& batch, SpriteLibrary& sprites, const Image& img, Rect r, Color color) {
    if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
    const GLuint tex = sprites.Texture(img.sprite);
    if (img.preserveAspect && tex) {
        // Generated sprites are square.
        const float side = std::min(r.width, r.height);
        r = Rect{r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side};
    }
    const float f = img.fillAmount;
    switch (img.fillMethod) {
        case FillMethod::Horizontal: {
            // With a fill of 0.25 and a width of 200, origin 1 draws the right-hand 50 pixels with
            // u from 0.75 to 1; other origins draw the left-hand 50 with u from 0 to 0.25.
            const float w = r.width * f;
            if (img.fillOrigin == 1)
                batch.Rect(r.x + r.width - w, r.y, w, r.height, color, tex, Vec2(1 - f, 0), Vec2(1, 1));
            else
                batch.Rect(r.x, r.y, w, r.height, color, tex, Vec2(0, 0), Vec2(f, 1));
            break;
        }
        case FillMethod::Vertical: {
            // Screen y runs down, so origin 1 fills from the top edge and other origins from the
            // bottom: a fill of 0.3 on a height of 100 then starts 70 pixels down.
            const float h = r.height * f;
            if (img.fillOrigin == 1)
                batch.Rect(r.x, r.y, r.width, h, color, tex, Vec2(0, 0), Vec2(1, f));
            else
                batch.Rect(r.x, r.y + r.height - h, r.width, h, color, tex, Vec2(0, 1 - f), Vec2(1, 1));
            break;
        }
        case FillMethod::Radial360:
            batch.RadialRect(r.x, r.y, r.width, r.height, f, img.fillOrigin, img.fillClockwise, color, tex);
            break;
    }
}

// One element at its rectangle in pixels, `scale` pixels per canvas unit.
void DrawNode(Batch2D& batch, TextCache& text, SpriteLibrary& sprites, GameObject& node, const Rect& r,
              float scale) {
    // The button's state colour tints every enabled image on the same node but not its texts.
    // Components are drawn in the order they are stored, so a later one covers an earlier one.
    const Button* button = node.GetComponent<Button>();
    for (const auto& c : node.components()) {
        if (const auto* img = dynamic_cast<const Image*>(c.get())) {
            if (!img->enabled()) continue;
            Color tint = img->color;
            if (button && button->enabled()) tint = Multiply(tint, button->stateColor());
            DrawImage(batch, sprites, *img, r, tint);
        } else if (const auto* t = dynamic_cast<const Text*>(c.get())) {
            if (!t->enabled()) continue;
            // Only the font size needs `scale`, as the rectangle is already in pixels: size 14 at
            // a scale of 1.5 becomes 21.
            const int px = static_cast<int>(std::lround(static_cast<float>(t->fontSize) * scale));
            DrawString(batch, text, t->text, r, px, t->alignment, t->fontStyle, t->wordWrap, t->color);
        }
    }
}

// A node without its own UIRect borrows one found through its parents, and the whole screen stands
// in when there is none.
Rect PixelRect(GameObject& node, Vec2 screen) {
    if (const UIRect* u = node.GetComponent<UIRect>()) return u->ScreenRect(screen);
    if (const UIRect* u = node.GetComponentInParent<UIRect>()) return u->ScreenRect(screen);
    return Rect{0, 0, screen.x, screen.y};
}

}  // namespace

void UiRenderer::Draw(World& world, const ViewSetup& view, Batch2D& batch, TextCache& text, int width,
                      int height) {
    const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    // Health bars and labels hanging in the world lie under the screen's own interface.
    DrawWorldCanvases(world, view, batch, text, width, height);
    // A world without a UISystem still gets its immediate-mode commands below.
    if (UISystem* ui = world.findSystem<UISystem>()) {
        for (Canvas* canvas : ui->CanvasesInDrawOrder()) {
            const float scale = canvas->ScaleFor(screen);
            ui->ForEachInDrawOrder(*canvas, [&](GameObject& node) {
                DrawNode(batch, text, sprites_, node, PixelRect(node, screen), scale);
            });
        }
    }
    DrawImmediate(world, batch, text);
}

void UiRenderer::DrawWorldCanvases(World& world, const ViewSetup& view, Batch2D& batch, TextCache& text,
                                   int width, int height) {
    UISystem* ui = world.findSystem<UISystem>();
    if (!ui) return;
    const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    const Mat4 viewProj = view.projection * view.view;
    // Pixels per world unit at unit distance, from the projection's vertical scale.
    const float focal = view.projection[1][1] * screen.y * 0.5f;
    // The list is a member so that its storage is reused between frames. Its pointers are refilled
    // here on each call and must not be used after it.
    worldCanvases_.clear();
    for (Canvas* c : world.FindObjectsOfType<Canvas>()) {
        if (c->renderMode != CanvasRenderMode::WorldSpace || !c->enabled() || !c->isRoot()) continue;
        const Vec4 clip = viewProj * Vec4(c->transform().position(), 1.0f);
        if (clip.w <= 0.05f) continue;  // behind the camera
        worldCanvases_.push_back({clip.w, &c->gameObject()});
    }
    // Farthest first, so that a nearer canvas is painted over those behind it.
    std::sort(worldCanvases_.begin(), worldCanvases_.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& entry : worldCanvases_) {
        // Named, not a structured binding: the drawing lambda below captures it.
        const float depth = entry.first;
        GameObject* const object = entry.second;
        Canvas& canvas = *object->GetComponent<Canvas>();
        const Vec4 clip = viewProj * Vec4(canvas.transform().position(), 1.0f);
        // Maps clip space to pixels with y flipped: on a 1920 x 1080 screen, a point at (0.5, 0.5)
        // after the divide lands at (1440, 270).
        const Vec2 at((clip.x / clip.w * 0.5f + 0.5f) * screen.x, (0.5f - clip.y / clip.w * 0.5f) * screen.y);
        const float unitsPerCanvas = canvas.worldScale * std::abs(canvas.transform().lossyScale().x);
        // Pixels per canvas unit, shrinking with distance: 0.01 world units per canvas unit, a
        // focal value of 1000 and a depth of 10 give 1.
        const float scale = unitsPerCanvas * focal / depth;
        if (scale <= 0.001f) continue;
        // Laid out as on a reference screen, then placed round the canvas's point.
        const UIRect* rootRect = object->GetComponent<UIRect>();
        // Node positions are taken relative to this centre, so the middle of the layout lands on
        // the canvas's projected point.
        const Vec2 origin = rootRect ? rootRect->CanvasRect(screen).center() : screen * 0.5f;
        // Scenery nearer than the canvas's point hides it; the depth is taken a little towards
        // the camera so that the creature the bar hangs over never does.
        const Vec3 point = canvas.transform().position();
        const Vec3 toEye = view.position - point;
        // The step towards the eye is taken only beyond 1.2 units, so it can neither pass the
        // camera nor divide by a distance near zero. At a distance of 6 it covers a tenth of the
        // way.
        const float eyeDistance = glm::length(toEye);
        const Vec3 front =
            eyeDistance > kDepthSlack * 2 ? point + toEye * (kDepthSlack / eyeDistance) : point;
        const Vec4 nearClip = viewProj * Vec4(front, 1.0f);
        // One depth serves the whole canvas and has to be set before its nodes are drawn.
        batch.DepthTested(std::clamp(nearClip.z / nearClip.w, -1.0f, 1.0f));
        ui->ForEachInDrawOrder(canvas, [&](GameObject& node) {
            const UIRect* u = node.GetComponent<UIRect>();
            // The root only supplies the origin and is not drawn. Nodes without a UIRect are
            // skipped here, unlike in PixelRect.
            if (!u || &node == object) return;
            const Rect cr = u->CanvasRect(screen);
            const Vec2 rel = cr.center() - origin;
            // With `at` (800, 300), `rel` (30, -10), a size of 40 x 8 and a scale of 0.5, the
            // rectangle starts at (805, 293) and measures 20 x 4.
            const Rect r{at.x + (rel.x - cr.width / 2) * scale, at.y + (rel.y - cr.height / 2) * scale,
                         cr.width * scale, cr.height * scale};
            DrawNode(batch, text, sprites_, node, r, scale);
        });
    }
    // Ends the depth test, which would otherwise let scenery hide the screen's own interface.
    batch.NoDepth();
}

// Replays the frame's commands in recorded order, so later ones cover earlier ones. Rectangles and
// font sizes are used as they are, with no canvas scale.
void UiRenderer::DrawImmediate(World& world, Batch2D& batch, TextCache& text) {
    const GUIFrame* frame = world.findSystem<GUIFrame>();
    if (!frame) return;
    for (const GUICommand& c : frame->commands()) {
        const Rect& r = c.rect;
        switch (c.kind) {
            case GUICommand::Kind::Texture:
                batch.Rect(r.x, r.y, r.width, r.height, c.color, sprites_.Texture(c.texture));
                break;
            case GUICommand::Kind::Box:
            case GUICommand::Kind::Button: {
                const bool isButton = c.kind == GUICommand::Kind::Button;
                if (!c.style.background.empty())
                    batch.Rect(r.x, r.y, r.width, r.height, c.color, sprites_.Texture(c.style.background));
                else
                    batch.Rect(r.x, r.y, r.width, r.height,
                               Multiply(c.color,
                                        isButton ? Color{0.35f, 0.37f, 0.42f, 0.9f} : Color{0, 0, 0, 0.55f}));
                // A box's text sits at the top, a button's in the middle, unless the style says where.
                TextAnchor anchor = c.style.alignment;
                // UpperLeft counts as unset for boxes and buttons, so choosing it there still
                // centres the text across. Labels keep it.
                if (anchor == TextAnchor::UpperLeft)
                    anchor = isButton ? TextAnchor::MiddleCenter : TextAnchor::UpperCenter;
                DrawString(batch, text, c.text, r, c.style.fontSize, anchor, c.style.fontStyle,
                           c.style.wordWrap, c.style.textColor);
                break;
            }
            case GUICommand::Kind::Label:
                DrawString(batch, text, c.text, r, c.style.fontSize, c.style.alignment, c.style.fontStyle,
                           c.style.wordWrap, c.style.textColor);
                break;
        }
    }
}

}  // namespace aq
