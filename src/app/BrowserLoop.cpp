#include "app/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace aq {

#ifdef __EMSCRIPTEN__
namespace {

void Tick(void* arg) {
    auto& frame = *static_cast<std::function<bool()>*>(arg);
    if (!frame()) emscripten_cancel_main_loop();
}

}  // namespace

void BrowserLoop::Run(std::function<bool()> frame) {
    // Lives as long as the page: the browser keeps calling it after main has given its stack back.
    auto* kept = new std::function<bool()>(std::move(frame));
    emscripten_set_main_loop_arg(Tick, kept, 0, true);
}

void BrowserLoop::FirstFrameShown() {
    EM_ASM({
        if (Module.aqFirstFrame) Module.aqFirstFrame();
    });
}

void BrowserLoop::FrameShown() {
    EM_ASM({
        if (window.aq) window.aq.frames = (window.aq.frames || 0) + 1;
    });
}

void BrowserLoop::ScriptEnded(int exitCode) {
    EM_ASM(
        {
            if (Module.aqScriptDone) Module.aqScriptDone($0);
        },
        exitCode);
}
#else
void BrowserLoop::Run(std::function<bool()>) {}
void BrowserLoop::FirstFrameShown() {}
void BrowserLoop::FrameShown() {}
void BrowserLoop::ScriptEnded(int) {}
#endif

}  // namespace aq
