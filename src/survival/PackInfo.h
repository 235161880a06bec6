#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"

namespace aq {

class Button;
class Text;

// One collection pack: the saved key of its unlocked flag, the videos that unlock it, its status
// line and its watch button.
struct PackInfo {
    std::string PackID;
    int32_t AdsToWatch = 0;
    Ref<Text> infoField;
    Ref<Button> Btn;

    static void Reflect(Fields<PackInfo>& r);
};

}  // namespace aq
