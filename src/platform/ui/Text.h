#pragma once

#include <string>

#include "platform/engine/Reflection.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace aq {

// A text element. Labels do not stop the pointer by default, so a label over a button never
// swallows its clicks.
class Text : public Graphic {
    AQ_CLASS(Text, Graphic)
  public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool wordWrap = true;
};

}  // namespace aq
