#include "render/SdlKeyNames.h"

#include <SDL_keyboard.h>

namespace aq {

std::string SdlKeyNames::Name(SDL_Keycode key) {
    switch (key) {
        case SDLK_w:
            return "Up";
        case SDLK_a:
            return "Left";
        case SDLK_s:
            return "Down";
        case SDLK_d:
            return "Right";
        case SDLK_j:
            return "A";
        case SDLK_AC_BACK:  // a phone's back key
            return "Escape";
        case SDLK_UNKNOWN:
            return "";
        default:
            break;
    }
    const char* name = SDL_GetKeyName(key);
    return name ? name : "";
}

}  // namespace aq
