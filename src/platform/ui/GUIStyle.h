#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/TextAnchor.h"

namespace aq {

// How an immediate-mode label or box draws its text.
struct GUIStyle {
    int fontSize = 14;
    Color textColor{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool wordWrap = false;
    // Sprite id drawn behind a box or button; empty for the default look.
    std::string background;

    static void Reflect(Fields<GUIStyle>& r) {
        r.field("fontSize", &GUIStyle::fontSize);
        r.field("textColor", &GUIStyle::textColor);
        r.field("alignment", &GUIStyle::alignment);
        r.field("fontStyle", &GUIStyle::fontStyle);
        r.field("wordWrap", &GUIStyle::wordWrap);
        r.field("background", &GUIStyle::background);
    }
};

}  // namespace aq
