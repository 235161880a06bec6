#include "app/WindowMode.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

#include "app/App.h"
#include "app/BrowserLoop.h"
#include "app/FrameLoop.h"
#include "app/Options.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "render/GameWindow.h"
#include "render/MixerAudioBackend.h"

namespace aq {
namespace {

// Exit code for "no window": the caller carries on headless.
constexpr int kNoWindow = 75;

bool EnvFlag(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}

WindowConfig ConfigFor(const Options& options) {
    WindowConfig config;
    config.fullscreen = options.fullscreen || EnvFlag("AQ_FULLSCREEN");
    config.preferDesktopGl = EnvFlag("AQ_DESKTOP_GL");
    // Screenshots and scripts are measurements, not a show: no vsync, no frame cap. A browser
    // paces its frames itself.
    if (BrowserLoop::kInBrowser || !options.screenshot.empty() || options.mode == Options::Mode::Script ||
        EnvFlag("AQ_NO_VSYNC")) {
        config.vsync = false;
        config.frameCap = 0;
    }
    return config;
}

bool OpenFor(GameWindow& window, const Options& options, std::ostream& err) {
    std::string error;
    if (!window.Open(ConfigFor(options), &error)) {
        err << "animal-quest: cannot open the window: " << error << "\n";
        return false;
    }
    if (options.log)
        err << "window: " << window.width() << "x" << window.height() << ", "
            << (window.es() ? "OpenGL ES" : "desktop GL") << " " << window.glVersion()
            << (window.vsync() ? ", vsync" : ", no vsync") << "\n";
    return true;
}

// Sound through the device when there is one; otherwise the world keeps its silent backend.
void StartSound(World& world, const Options& options, std::ostream& err) {
    std::string why;
    if (auto mixer = MixerAudioBackend::Create(&why))
        world.system<AudioSystem>().SetBackend(std::move(mixer));
    else if (options.log)
        err << "sound: " << why << "; playing silently\n";
}

// Steps `loop` a fixed 1/60 s a frame, N frames, then saves what the window shows.
int RunScreenshot(GameWindow& window, World& world, FrameLoop& loop, const Options& options,
                  std::ostream& out, std::ostream& err) {
    loop.afterFrame = [&] { window.PumpEvents(world); };
    const int64_t ran = loop.Run(options.screenshotFrames);
    std::string error;
    if (!window.SaveScreenshot(world, options.screenshot, &error)) {
        err << "animal-quest: screenshot: " << error << "\n";
        return 1;
    }
    out << "screenshot: " << options.screenshot << " after " << ran << " frames\n";
    return 0;
}

// Real time: each frame steps the world by the time since the previous one.
// With an app, its --record keeps the session.
int RunInteractive(App* app, GameWindow& window, World& world, std::ostream& out) {
    using Clock = std::chrono::steady_clock;
    FrameLoop loop(world, FrameLoop::Pace::RealTime);
    loop.beforeFrame = [&] { return window.PumpEvents(world); };
    loop.afterFrame = [&] {
        if (!loop.quitRequested()) window.Present(world, loop.lastStepSeconds());
    };
    if (app) app->BeginRecording(loop);
    const auto start = Clock::now();
    const int64_t frames = loop.RunUntilQuit();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (frames > 0 && seconds > 0)
        out << "window: " << frames << " frames in " << seconds << " s ("
            << static_cast<double>(frames) / seconds
            << " fps); last frames: " << window.stats().Summary(window.drawCalls(), world.AllObjects().size())
            << "\n";
    return app ? app->FinishRecording(0) : 0;
}

// The page's loop. The browser calls each frame, and this function's frame is given back to it
// while the game goes on, so everything the frames use lives as long as the page. A console
// script from the page's address runs first, whole; the page shows nothing until it gives the
// browser its turn, so the script's frames are not drawn (a screenshot draws its own). Then the
// page goes on showing the game.
// Compiled everywhere, so the native builds keep it building; only the browser build calls it.
[[maybe_unused]] int RunInBrowser(App& app, const Options& options) {
    World& world = app.world();
    auto* window = new GameWindow;
    if (!OpenFor(*window, options, std::cerr)) return App::kNoDisplay;
    StartSound(world, options, std::cerr);
    if (options.mode == Options::Mode::Script) {
        FrameLoop script(world);
        script.afterFrame = [&] { window->PumpEvents(world); };
        const int code = app.RunConsole(script, [&](const std::string& file, std::string& error) {
            return window->SaveScreenshot(world, file, &error);
        });
        app.WriteRunLog();
        BrowserLoop::ScriptEnded(code);
    }
    auto* loop = new FrameLoop(world, FrameLoop::Pace::RealTime);
    loop->beforeFrame = [window, &world] { return window->PumpEvents(world); };
    loop->afterFrame = [window, loop, &world, first = true]() mutable {
        if (loop->quitRequested()) return;
        window->Present(world, loop->lastStepSeconds());
        if (first) BrowserLoop::FirstFrameShown();
        first = false;
        BrowserLoop::FrameShown();
    };
    BrowserLoop::Run([loop] { return loop->Step(); });
    return 0;
}

}  // namespace

int RunWindowMode(World& world, const Options& options, std::ostream& out, std::ostream& err) {
    GameWindow window;
    if (!OpenFor(window, options, err)) return kNoWindow;
    StartSound(world, options, err);
    if (!options.screenshot.empty()) {
        FrameLoop loop(world);
        return RunScreenshot(window, world, loop, options, out, err);
    }
    return RunInteractive(nullptr, window, world, out);
}

static_assert(App::kNoDisplay == kNoWindow);

int RunWindowMode(App& app, const Options& options) {
    if (!app.Start()) return 2;
    if constexpr (BrowserLoop::kInBrowser) return RunInBrowser(app, options);
    World& world = app.world();
    GameWindow window;
    if (!OpenFor(window, options, std::cerr)) return App::kNoDisplay;
    StartSound(world, options, std::cerr);
    int code = 0;
    if (options.mode == Options::Mode::Script) {
        // The console steps the frames; the window shows each one and takes its screenshots.
        FrameLoop loop(world);
        loop.afterFrame = [&] {
            // Closing the window ends the script's run like the game quitting would.
            if (!window.PumpEvents(world) && world.services()) world.services()->app().Quit();
            window.Present(world);
        };
        code = app.RunConsole(loop, [&](const std::string& file, std::string& error) {
            return window.SaveScreenshot(world, file, &error);
        });
    } else if (!options.screenshot.empty()) {
        FrameLoop loop(world);
        code = RunScreenshot(window, world, loop, options, std::cout, std::cerr);
    } else {
        // A player at the desktop: the menus' links open in the system's browser.
        if (world.services()) world.services()->links().launchEnabled = true;
        code = RunInteractive(&app, window, world, std::cout);
    }
    app.WriteRunLog();
    return code;
}

}  // namespace aq
