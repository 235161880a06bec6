#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/TextAnchor.h"

namespace aq {

class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class World;

// Where a new element goes, in reference-canvas units (top-left origin, y down).
struct UIPlace {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};

    // Pinned to one point of the parent with the pivot there too: `position` is the offset of
    // the element's matching corner from the parent's (anchor (0, 0): top-left, (1, 1):
    // bottom-right, (0.5, 0.5): centre).
    static UIPlace At(Vec2 anchor, Vec2 position, Vec2 size);
    // Filling the parent, inset by `margin` on every side.
    static UIPlace Fill(float margin = 0);
};

// Builds interface objects for scene builders. Every element gets a UIRect; panels and buttons
// an Image. A button's label is a Text on the button's own object (drawn over its image), which
// leaves the button's children free for the game's notice texts.
class UIFactory {
  public:
    static Canvas& CreateCanvas(World& world, std::string name = "Canvas", int sortingOrder = 0);
    // A panel: an object to show and hide, with a background image (transparent by default, so
    // it only groups; give it a colour to make it a visible, pointer-blocking backdrop).
    static GameObject& Panel(GameObject& parent, std::string name, const UIPlace& place,
                             Color color = {0, 0, 0, 0});
    static Text& CreateText(GameObject& parent, std::string name, std::string text, const UIPlace& place,
                            int fontSize = 36, TextAnchor alignment = TextAnchor::MiddleCenter,
                            Color color = {1, 1, 1, 1});
    static Image& CreateImage(GameObject& parent, std::string name, const UIPlace& place,
                              Color color = {1, 1, 1, 1}, std::string sprite = {});
    // A button with a centred label (none when empty); `target`/`method` add one click binding when given.
    static Button& CreateButton(GameObject& parent, std::string name, std::string label, const UIPlace& place,
                                GameObject* target = nullptr, std::string method = {}, Value arg = {});
};

}  // namespace aq
