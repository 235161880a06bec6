/*
 * Turns each GUI call into a GUICommand added to the current World's GUIFrame, in call order.
 * Nothing is drawn here. With no current World the calls record nothing and Button returns false.
 */
#include "platform/ui/GUI.h"

#include "platform/engine/World.h"
#include "platform/ui/GUIFrame.h"

namespace aq {

namespace {
// Looked up again on each call, so no pointer to a frame outlives its World.
GUIFrame* Frame() {
    World* w = World::current();
    return w ? &w->system<GUIFrame>() : nullptr;
}

// Copies the rectangle and style and takes over the strings, so the command does not depend on the
// caller's variables.
void Record(GUICommand::Kind kind, const Rect& r, std::string texture, std::string text, Color color,
            const GUIStyle& style) {
    GUIFrame* f = Frame();
    if (!f) return;
    GUICommand c;
    c.kind = kind;
    c.rect = r;
    c.texture = std::move(texture);
    c.text = std::move(text);
    c.color = color;
    c.style = style;
    f->Add(std::move(c));
}
}  // namespace

void GUI::DrawTexture(const Rect& r, const std::string& texture, Color tint) {
    Record(GUICommand::Kind::Texture, r, texture, {}, tint, {});
}

void GUI::Box(const Rect& r, const std::string& text, const GUIStyle& style) {
    // White leaves the background untinted; the text colour travels inside the style.
    Record(GUICommand::Kind::Box, r, style.background, text, {1, 1, 1, 1}, style);
}

void GUI::Label(const Rect& r, const std::string& text, const GUIStyle& style) {
    Record(GUICommand::Kind::Label, r, {}, text, style.textColor, style);
}

void GUI::Label(const Rect& r, const std::string& text, int fontSize, Color color) {
    // The remaining style fields keep GUIStyle's defaults.
    GUIStyle style;
    style.fontSize = fontSize;
    style.textColor = color;
    Label(r, text, style);
}

// Records the button and answers in the same call whether the frame has a click inside `r`, so the
// caller must call it again each time it wants the button shown or checked.
bool GUI::Button(const Rect& r, const std::string& text, const GUIStyle& style) {
    Record(GUICommand::Kind::Button, r, style.background, text, {1, 1, 1, 1}, style);
    GUIFrame* f = Frame();
    return f && f->clickedIn(r);
}

}  // namespace aq
