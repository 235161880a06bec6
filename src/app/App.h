#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/Console.h"
#include "app/Options.h"

namespace aq {

class FrameLoop;
class InputRecording;
class World;
class Services;

// Wires one run of animal-quest: the data directory, the services, the world and the mode the
// command line asked for.
//
// The window (RunWindowMode in app/WindowMode.h) drives the same pieces: Start(), world(), a
// FrameLoop presenting after every frame, RunConsole with its screenshot handler. When no window
// can be opened it returns kNoDisplay and the run goes on headless: the plain run as the
// headless demo, --script --window as a headless script, each saying so.
class App {
  public:
    static constexpr int kNoDisplay = 75;
    static constexpr const char* kRunLogName = "last-run.log";
    static constexpr const char* kPreviousRunLogName = "previous-run.log";

    App(Options options, std::ostream& out, std::ostream& err);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The process exit code.
    int Run();

    // Prepares the data directory, opens the services and the world and loads the first scene
    // (--scene, else the starting scene). False after printing why; calling it again after
    // success does nothing.
    bool Start();
    World& world() { return *world_; }
    Services& services() { return *services_; }
    const Options& options() const { return options_; }

    // Runs the --script file (or standard input) on `loop`; the console's exit code.
    int RunConsole(FrameLoop& loop, Console::ScreenshotHandler screenshot = {});
    // Runs `seconds` of frames on `loop` and prints a one-line summary.
    int RunDemo(FrameLoop& loop, double seconds);
    // Keeps the developer log of the run in the data directory, for a player's bug report; the
    // previous run's log is kept beside it.
    void WriteRunLog();

    // --record: moves the run onto a scratch save, seeds it and keeps every frame's input from
    // here on; FinishRecording saves the file and prints the digest. Without --record both do
    // nothing and FinishRecording returns `code`. False when the scratch save could not be made.
    bool BeginRecording(FrameLoop& loop);
    int FinishRecording(int code);

    // The scene a run starts in when none is named: the menu, or the sandbox until it exists.
    static std::string StartingScene();
    // Whether a window could be opened at all: an X or Wayland display (or a chosen SDL video
    // driver) that SDL's video layer can reach.
    static bool DisplayAvailable();

  private:
    bool PrepareDataDir();
    // Prints each notice for the player on standard error as it is posted.
    std::function<void(const std::string&)> NoticePrinter();
    int RunHeadless();
    int RunScript();
    int RunWindow();
    int RunBench();
    int RunReplay();
    int RunBot();
    // The demo's scratch save in place of the player's, and the scene loaded again from `seed`.
    // A new player's is empty; a returning player's has the privacy notice and the name behind it;
    // from a row, it is a player's who has just finished the row before (a developer's start).
    bool UseScratchSave(uint64_t seed, bool newPlayer = false, int fromRow = 0);
    void PrintDigest();

    Options options_;
    std::ostream& out_;
    std::ostream& err_;
    bool started_ = false;
    // Torn down world first (~App): its behaviours unsubscribe from the services as they go.
    std::unique_ptr<Services> services_;
    // The demo plays on a scratch save, so it never moves the player's own progress or coins.
    std::unique_ptr<Services> demoServices_;
    std::unique_ptr<World> world_;
    std::unique_ptr<InputRecording> recording_;
};

}  // namespace aq
