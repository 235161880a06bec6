#pragma once

#include <string>

#include "platform/engine/Reflection.h"

namespace aq {

// Four lines of text for the kit's dialogue box and the character descriptions.
struct TextDialogue {
    std::string textLine1;
    std::string textLine2;
    std::string textLine3;
    std::string textLine4;

    static void Reflect(Fields<TextDialogue>& r);
};

}  // namespace aq
