#include "app/WindowMode.h"

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>

#include "app/AdTicker.h"
#include "app/Options.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "render/GameWindow.h"

namespace aq {
namespace {

bool EnvFlag(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}

bool QuitRequested(World& world) {
    return world.services() && world.services()->app().quitRequested();
}

}  // namespace

int RunWindowMode(World& world, const Options& options, std::ostream& out, std::ostream& err) {
    using Clock = std::chrono::steady_clock;
    const bool screenshot = !options.screenshot.empty();

    WindowConfig config;
    config.fullscreen = EnvFlag("AQ_FULLSCREEN");
    config.preferDesktopGl = EnvFlag("AQ_DESKTOP_GL");
    // A screenshot run is a measurement, not a show: no vsync, no frame cap.
    if (screenshot || EnvFlag("AQ_NO_VSYNC")) {
        config.vsync = false;
        config.frameCap = 0;
    }
    GameWindow window;
    std::string error;
    if (!window.Open(config, &error)) {
        err << "animal-quest: cannot open the window: " << error << " (--headless runs without one)\n";
        return 1;
    }
    if (options.log)
        err << "window: " << window.width() << "x" << window.height() << ", "
            << (window.es() ? "OpenGL ES" : "desktop GL") << " " << window.glVersion()
            << (window.vsync() ? ", vsync" : ", no vsync") << "\n";

    world.system<AdTicker>();
    int exitCode = 0;
    int64_t frames = 0;
    auto last = Clock::now();
    const auto start = last;
    while (window.PumpEvents(world)) {
        // Real time between frames; a screenshot run steps 1/60 s so it shows the same every time.
        const auto now = Clock::now();
        const float dt = screenshot ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
        last = now;
        const auto stepStart = Clock::now();
        world.Step(dt);
        const double stepSeconds = std::chrono::duration<double>(Clock::now() - stepStart).count();
        ++frames;
        if (QuitRequested(world)) break;
        if (screenshot && frames >= options.screenshotFrames) {
            if (!window.SaveScreenshot(world, options.screenshot, &error)) {
                err << "animal-quest: screenshot: " << error << "\n";
                exitCode = 1;
            } else {
                out << "screenshot: " << options.screenshot << " after " << frames << " frames\n";
            }
            break;
        }
        window.Present(world, stepSeconds);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!screenshot && frames > 0)
        out << "window: " << frames << " frames in " << seconds << " s ("
            << static_cast<double>(frames) / seconds << " fps); last " << FrameStats::kWindow
            << " frames: " << window.stats().Summary(window.drawCalls(), world.AllObjects().size()) << "\n";
    return exitCode;
}

}  // namespace aq
