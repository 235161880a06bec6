/*
 * Turns an SDL keycode into the name the game reads: the switch settles keys whose game name
 * differs from SDL's, and the others fall through to SDL_GetKeyName.
 */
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
        // The A key itself is reported as "Left", so this name stays free for J.
        case SDLK_j:
            return "A";
        // The arrows turn the camera; WASD walks.
        case SDLK_LEFT:
            return "LeftArrow";
        case SDLK_RIGHT:
            return "RightArrow";
        case SDLK_UP:
            return "UpArrow";
        case SDLK_DOWN:
            return "DownArrow";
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
