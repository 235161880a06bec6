#ifdef __EMSCRIPTEN__
#include <memory>
#else
#include <dlfcn.h>
#endif

#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif
#else
constexpr bool kLeakChecked = false;
#endif

// SDL loads the GL driver at run time and unloads it at exit; memory the driver keeps for the
// whole process is then unreachable and the leak checker blames the run, which turns a passing
// window script into a failure. Pinned libraries stay loaded, and their memory reachable.
void PinGlDrivers() {
#ifndef __EMSCRIPTEN__
    for (const char* lib :
         {"libEGL.so.1", "libGLESv2.so.2", "libEGL_mesa.so.0", "libGL.so.1", "libGLX.so.0",
          "libGLX_mesa.so.0", "libglapi.so.0", "libgbm.so.1", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
          "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    aq::Options options;
    std::string error;
    if (!aq::Options::Parse(args, options, error)) {
        std::cerr << "animal-quest: " << error << "\n" << aq::Options::Usage();
        return 2;
    }
    const bool window = options.mode == aq::Options::Mode::Window || options.window;
    if (kLeakChecked && window) PinGlDrivers();
    // A script's lines reach a pipe as they happen, so whoever watches (a person, a harness that
    // kills the game at some moment) sees each one once its command has run.
    if (options.mode == aq::Options::Mode::Script) std::cout << std::unitbuf;
#ifdef __EMSCRIPTEN__
    // The page goes on running the game after main has given its stack back to the browser.
    auto& app = *std::make_unique<aq::App>(std::move(options), std::cout, std::cerr).release();
#else
    aq::App app(std::move(options), std::cout, std::cerr);
#endif
    return app.Run();
}
