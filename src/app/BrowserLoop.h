#pragma once

#include <functional>

namespace aq {

// The frame loop of the browser build. A page may not block: the browser calls us once per
// animation frame instead, and main's stack is handed back to it (its objects stay alive).
// On the desktop these do nothing and Run is never reached.
class BrowserLoop {
  public:
    static constexpr bool kInBrowser =
#ifdef __EMSCRIPTEN__
        true;
#else
        false;
#endif

    // Calls `frame` once per animation frame until it returns false. Does not return in a browser.
    static void Run(std::function<bool()> frame);

    // Tells the page (web/index.html) what happened: the first frame drawn, a frame drawn, a
    // console script's exit code.
    static void FirstFrameShown();
    static void FrameShown();
    static void ScriptEnded(int exitCode);
};

}  // namespace aq
