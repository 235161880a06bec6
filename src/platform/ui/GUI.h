#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/GUIStyle.h"
#include "platform/ui/Rect.h"

namespace aq {

class World;

// Immediate-mode drawing, called from OnGUI. Every call is recorded in the current world's
// GUIFrame; positions are screen pixels with the origin at the top-left corner. With no
// current world the calls do nothing.
class GUI {
  public:
    static void DrawTexture(const Rect& r, const std::string& texture, Color tint = {1, 1, 1, 1});
    static void Box(const Rect& r, const std::string& text = {}, const GUIStyle& style = {});
    static void Label(const Rect& r, const std::string& text, const GUIStyle& style = {});
    static void Label(const Rect& r, const std::string& text, int fontSize, Color color);
    // Drawn like a box; true on the frame a press that began inside the rectangle is released
    // inside it.
    static bool Button(const Rect& r, const std::string& text, const GUIStyle& style = {});
};

}  // namespace aq
