/*
 * Builds interface objects from a parent and a UIPlace. The panel, text, image and button builders
 * all go through Element, which creates the child object and turns the place into a UIRect, and
 * then add their own components. Canvases are made without a parent and skip that step. The
 * references returned are to components or objects already attached in the world, so callers can
 * go on adjusting them.
 */
#include "platform/ui/UIFactory.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace aq {

UIPlace UIPlace::At(Vec2 anchor, Vec2 position, Vec2 size) {
    UIPlace p;
    // Anchors and pivot must be equal here: Element tests for exactly that to choose
    // UIRect::Place.
    p.anchorMin = p.anchorMax = p.pivot = anchor;
    p.position = position;
    p.size = size;
    return p;
}

UIPlace UIPlace::Fill(float margin) {
    UIPlace p;
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 1};
    // With the anchors on the parent's corners, size is added to the parent's own size: margin 10
    // in a parent 400 wide gives 400 - 20 = 380, centred by the default pivot.
    p.size = {-2 * margin, -2 * margin};
    return p;
}

namespace {
GameObject& Element(GameObject& parent, std::string name, const UIPlace& place) {
    GameObject& o = parent.world().CreateObject(std::move(name), &parent.transform());
    // Children take the parent's layer, so the layer set on a canvas passes down to what is built
    // under it.
    o.layer = parent.layer;
    auto& r = o.AddComponent<UIRect>();
    // Place flips offsets at right and bottom anchors so that they point inwards: position (20,
    // 20) at anchor (1, 1) is stored as (-20, -20). The other branch stores the position
    // unchanged.
    if (place.anchorMin == place.anchorMax && place.pivot == place.anchorMin) {
        r.Place(place.anchorMin, place.position, place.size);
    } else {
        r.anchorMin = place.anchorMin;
        r.anchorMax = place.anchorMax;
        r.pivot = place.pivot;
        r.anchoredPosition = place.position;
        r.sizeDelta = place.size;
    }
    return o;
}
}  // namespace

Canvas& UIFactory::CreateCanvas(World& world, std::string name, int sortingOrder) {
    GameObject& o = world.CreateObject(std::move(name));
    o.layer = 5;  // the interface layer
    // Stretch leaves sizeDelta at zero. A root canvas switched to world space takes its size from
    // sizeDelta, so it needs one set.
    o.AddComponent<UIRect>().Stretch();
    auto& c = o.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
}

GameObject& UIFactory::Panel(GameObject& parent, std::string name, const UIPlace& place, Color color) {
    GameObject& o = Element(parent, std::move(name), place);
    auto& img = o.AddComponent<Image>();
    img.color = color;
    // An invisible panel only groups its children; it must not swallow clicks meant for the world.
    img.raycastTarget = color.a > 0;
    return o;
}

Text& UIFactory::CreateText(GameObject& parent, std::string name, std::string text, const UIPlace& place,
                            int fontSize, TextAnchor alignment, Color color) {
    GameObject& o = Element(parent, std::move(name), place);
    auto& t = o.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = color;
    return t;
}

Image& UIFactory::CreateImage(GameObject& parent, std::string name, const UIPlace& place, Color color,
                              std::string sprite) {
    GameObject& o = Element(parent, std::move(name), place);
    auto& img = o.AddComponent<Image>();
    img.color = color;
    img.sprite = std::move(sprite);
    return img;
}

Button& UIFactory::CreateButton(GameObject& parent, std::string name, std::string label, const UIPlace& place,
                                GameObject* target, std::string method, Value arg) {
    GameObject& o = Element(parent, std::move(name), place);
    auto& img = o.AddComponent<Image>();
    img.color = {0.22f, 0.45f, 0.75f, 1};
    auto& b = o.AddComponent<Button>();
    // A binding needs both a target and a method name; with either missing the button is built
    // without one.
    if (target && !method.empty()) b.AddBinding(*target, std::move(method), std::move(arg));
    if (!label.empty()) {
        // The label sits on the button itself: a button's first child is the game's notice text.
        auto& t = o.AddComponent<Text>();
        t.text = std::move(label);
        // Half the given height, kept between 12 and 48: a height of 60 gives 30, 20 gives 12 and
        // 200 gives 48.
        t.fontSize = static_cast<int>(std::max(12.0f, std::min(place.size.y * 0.5f, 48.0f)));
        t.alignment = TextAnchor::MiddleCenter;
    }
    return b;
}

}  // namespace aq
