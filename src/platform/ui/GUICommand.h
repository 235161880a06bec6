#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/GUIStyle.h"
#include "platform/ui/Rect.h"

namespace aq {

// One immediate-mode drawing call, in screen pixels with the origin at the top-left corner.
struct GUICommand {
    enum class Kind { Texture, Box, Label, Button };
    Kind kind = Kind::Label;
    Rect rect;
    std::string texture;      // Texture: sprite id (empty: a plain rectangle of `color`)
    std::string text;         // Box, Label, Button
    Color color{1, 1, 1, 1};  // tint (Texture, Box, Button background)
    GUIStyle style;           // text look
};

}  // namespace aq
