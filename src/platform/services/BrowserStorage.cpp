/*
 * Tells the page through its aqSaved hook, if defined; without Emscripten it does nothing.
 */
#include "platform/services/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace aq {

void BrowserStorage::Changed() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.aqSaved) Module.aqSaved();
    });
#endif
}

}  // namespace aq
