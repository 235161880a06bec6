#pragma once

#include "content/SandboxCounter.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace aq {

// The counter's panel in the top left corner of a canvas of its own: the count, and a button
// that raises it. The Sandbox itself has no interface components (the console's tests use its
// "Canvas" as a plain object), so the window's tests add this one.
inline void AddSandboxHud(World& w) {
    if (w.Find("Hud")) return;
    Canvas& hud = UIFactory::CreateCanvas(w, "Hud");
    GameObject& panel = UIFactory::Panel(hud.gameObject(), "CountPanel",
                                         UIPlace::At(Vec2(0, 0), Vec2(40, 40), Vec2(560, 240)),
                                         Color{0.08f, 0.1f, 0.16f, 0.85f});
    Text& count = UIFactory::CreateText(panel, "CountLabel", "Count: 0",
                                        UIPlace::At(Vec2(0, 0), Vec2(30, 20), Vec2(500, 90)), 56,
                                        TextAnchor::MiddleLeft);
    SandboxCounter* counter = w.FindObjectOfType<SandboxCounter>(true);
    Button& add = UIFactory::CreateButton(panel, "AddButton", "Add one",
                                          UIPlace::At(Vec2(0, 1), Vec2(30, 24), Vec2(300, 90)),
                                          counter ? &counter->gameObject() : nullptr, "Increment");
    if (Image* face = add.GetComponent<Image>()) face->color = Color{0.95f, 0.7f, 0.2f, 1};
    if (Text* caption = add.GetComponent<Text>()) {
        caption->fontSize = 40;
        caption->color = Color{0.15f, 0.1f, 0.05f, 1};
    }
    if (counter && !counter->label) counter->label = &count;
}

}  // namespace aq
