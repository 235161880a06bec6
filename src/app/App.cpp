/*
 * Turns the parsed options into one run of the program and its exit code. Run picks the mode; the
 * modes that play the game call Start for the data directory, services, world and first scene,
 * then drive a FrameLoop whose hooks bring in the pilot, the bot, the recorder or a recorded
 * input. The plain demo, the bot, replays and recordings play on an in-memory save in place of the
 * player's, so UseScratchSave has to come after Start and before their frames. The run log is
 * written last, from the lines the world has gathered.
 */
#include "app/App.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>

#include <SDL.h>
#include "app/BrowserLoop.h"
#include "app/DemoPilot.h"
#include "app/FrameLoop.h"
#include "app/InputRecording.h"
#include "app/RowStart.h"
#include "app/RunDigest.h"
#include "content/QuestTable.h"
#include "content/Sandbox.h"
#include "content/Wanderers.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "platform/services/SaveDatabase.h"
#include "platform/services/Services.h"

#include "app/WindowMode.h"
#include "bot/Bot.h"

namespace aq {
namespace {

// Game seconds a headless run lasts when --seconds is not given.
constexpr double kDemoSeconds = 45;
// The generator's own starting seed, which a run without --seed plays with.
constexpr uint64_t kDefaultSeed = 12345;
// Game seconds the bot may spend on one row (with the levels it needs first), and without any
// progress a player would see, before it counts as stuck.
constexpr double kBotRowSeconds = 4000;
constexpr double kBotIdleSeconds = 300;

std::string SceneList() {
    std::string s;
    for (const auto& n : Scenes::Names())
        s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "none" : s;
}

// A variable that is set but empty counts as not set, so DISPLAY="" does not pass for a display.
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

App::App(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

// The world was handed a bare pointer to the services, so it goes first. The scratch services are
// a member too and are released only after this body, when the world is already gone.
App::~App() {
    world_.reset();
    services_.reset();
}

std::string App::StartingScene() {
    return Scenes::Find("MainMenu") ? "MainMenu" : sandbox::kSceneName;
}

bool App::DisplayAvailable() {
    if constexpr (BrowserLoop::kInBrowser) return true;  // the page's canvas
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER")) return false;
    // A display named but not reachable (a closed X server) fails here, before any window.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL counts the starts of a subsystem, so this takes back only the probe's own start.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

int App::Run() {
    switch (options_.mode) {
        case Options::Mode::Help:
            out_ << Options::Usage();
            return 0;
        case Options::Mode::Bench:
            return RunBench();
        case Options::Mode::Headless:
            return RunHeadless();
        case Options::Mode::Replay:
            return RunReplay();
        case Options::Mode::Bot:
            return RunBot();
        case Options::Mode::Script:
            // A script with --window can still end in RunScript: RunWindow falls back to it when
            // there is no display.
            return options_.window ? RunWindow() : RunScript();
        case Options::Mode::Window:
            return RunWindow();
    }
    // Reached only by a mode without a case above; 2 is also what the modes below return when
    // Start fails.
    return 2;
}

bool App::PrepareDataDir() {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec) {
        err_ << "animal-quest: cannot create the data directory " << options_.dataDir << ": " << ec.message()
             << "\n";
        return false;
    }
    if (options_.fresh) {
        // The old save is moved aside, never deleted, and never onto an earlier backup; logs and
        // analytics stay where they are.
        const auto save = options_.dataDir / Services::kDatabaseName;
        bool found = false;
        // Any one of the four names is enough, so a journal left without its database is moved
        // too. symlink_status does not follow links, so a dangling link counts as found, and so
        // does a file whose status cannot be read.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            found = found || std::filesystem::symlink_status(save.string() + suffix, ec).type() !=
                                 std::filesystem::file_type::not_found;
        if (found) {
            const auto aside = SaveDatabase::FreeAsidePath(save, ".before-fresh", true);
            std::string error;
            // A save that cannot be moved stops the start, since going on would open the old save
            // in a run that asked for a new one.
            if (!SaveDatabase::MoveWithJournals(save, aside, error)) {
                err_ << "animal-quest: --fresh: " << error << "\n";
                return false;
            }
            err_ << "animal-quest: --fresh: the old save is kept as " << aside.string() << "\n";
        }
    }
    return true;
}

// Safe to call again after a success: the world is kept and --fresh does not move the save a
// second time. After a failure started_ stays false, so the next call goes through every step
// again.
bool App::Start() {
    if (started_) return true;
    if (!PrepareDataDir()) return false;
    world_ = std::make_unique<World>();
    world_->log.echo = options_.log;
    if (options_.seed) world_->random.Seed(*options_.seed);
    services_ = Services::OpenOnDisk(options_.dataDir, world_->log, NoticePrinter());
    // Set before the scene loads, so that objects built during the load can already reach the
    // services.
    world_->setServices(services_.get());
    const std::string scene = options_.scene.empty() ? StartingScene() : options_.scene;
    if (!Scenes::Find(scene)) {
        err_ << "animal-quest: no scene named \"" << scene << "\" (scenes: " << SceneList() << ")\n";
        return false;
    }
    if (!world_->LoadSceneNow(scene)) {
        err_ << "animal-quest: the scene \"" << scene << "\" did not load\n";
        return false;
    }
    started_ = true;
    return true;
}

int App::RunDemo(FrameLoop& loop, double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: a quotient of 2699.9999 gives 2700,
    // where a bare cast would give 2699.
    const auto frames = static_cast<int64_t>(seconds / FrameLoop::kFrameSeconds + 0.5);
    // Copied before the run, because the game may change scenes and the report names both the
    // first and the last.
    const std::string first = world_->sceneName();
    const auto t0 = std::chrono::steady_clock::now();
    const int64_t ran = loop.Run(frames);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The time per frame is left out when no frame ran, which avoids dividing by zero. A run of
    // 2700 frames in 5.4 s reports 5400 ms and 2 ms a frame.
    out_ << "headless: scene " << first << " -> " << world_->sceneName() << ", " << ran << " frames ("
         << world_->time.unscaledTime << " s of game time) in " << wall * 1000.0 << " ms"
         << (ran > 0 ? " (" + std::to_string(wall * 1000.0 / static_cast<double>(ran)) + " ms a frame)" : "")
         << ", " << world_->AllObjects().size() << " objects, " << world_->log.entries().size()
         << " log lines" << (loop.quitRequested() ? ", quit by the game" : "") << "\n";
    return 0;
}

int App::RunConsole(FrameLoop& loop, Console::ScreenshotHandler screenshot) {
    Console console(*world_, loop, out_, err_);
    if (screenshot) console.SetScreenshotHandler(std::move(screenshot));
    // The name "-" stands for standard input; any other name is opened as a file, in binary so
    // that its bytes arrive unchanged.
    if (options_.script == "-") return console.Run(std::cin, "-");
    std::ifstream file(options_.script, std::ios::binary);
    if (!file) {
        err_ << "animal-quest: cannot read the script " << options_.script << "\n";
        return Console::kBadScript;
    }
    return console.Run(file, options_.script);
}

// Puts an in-memory save in place of the player's, seeds the generator and loads the current scene
// again. With fromRow above 0 the save is first prepared for that row; if that fails, the world
// still has its old services.
bool App::UseScratchSave(uint64_t seed, bool newPlayer, int fromRow) {
    std::unique_ptr<Services> scratch = Services::InMemory(world_->log);
    if (fromRow > 0) {
        std::string error;
        const std::optional<QuestTable> table = QuestTable::Load(GameDataFile(QuestTable::kFileName), error);
        if (!table || !RowStart::Prepare(*scratch, *table, fromRow, seed, Bot::NameFor(seed), error)) {
            err_ << "animal-quest: --from-row " << fromRow << ": " << error << "\n";
            return false;
        }
        newPlayer = true;  // the prepared save stands as it is
    }
    demoServices_ = std::move(scratch);
    // The scratch save is not the player's: what they were told about their own files stays.
    for (const std::string& text : services_->notices().all())
        demoServices_->notices().Post(text);
    // Attached after the copying above, so that carrying the old notices over does not print them
    // here.
    demoServices_->notices().onPost = NoticePrinter();
    // The demo plays a returning player: the privacy notice and the first name are a new player's.
    if (!newPlayer) {
        demoServices_->settings().SetInt("Policy", 2);
        demoServices_->settings().SetInt("Started", 1);
    }
    world_->setServices(demoServices_.get());
    // The load in Start may already have drawn random numbers and read the player's save. Seeding
    // again and then rebuilding the scene gives a given seed the same beginning; the order
    // matters, as the load itself may draw numbers.
    world_->random.Seed(seed);
    return world_->LoadSceneNow(world_->sceneName());
}

// The digest is of the save that was played, the scratch one if there is one. A recording and its
// replay both print it, so the two lines can be compared.
void App::PrintDigest() {
    Services& s = demoServices_ ? *demoServices_ : *services_;
    out_ << "digest: " << RunDigest::Hex(RunDigest::Of(s)) << "\n";
}

// Does nothing and succeeds without --record or when a recording is already running, so a second
// call does not start over.
bool App::BeginRecording(FrameLoop& loop) {
    if (options_.record.empty() || recording_) return true;
    recording_ = std::make_unique<InputRecording>();
    // The default seed is stored just like a given one, so the file alone tells a replay which
    // seed to use.
    recording_->seed = options_.seed.value_or(kDefaultSeed);
    recording_->newPlayer = options_.mode == Options::Mode::Bot;
    recording_->fromRow = options_.fromRow;
    if (!UseScratchSave(recording_->seed, recording_->newPlayer, recording_->fromRow)) {
        err_ << "animal-quest: the scene did not load again\n";
        return false;
    }
    recording_->scene = world_->sceneName();
    Input& in = world_->input();
    // Capture has to start before SetScreenSize below: the size is set to its own value only so
    // that it enters the recording.
    recording_->Capture(in);
    // The window set its size before the recording began; a replay starts from it.
    in.SetScreenSize(in.screenWidth(), in.screenHeight());
    // Closes the recorded frame with the step it ran by and passes the step on unchanged. The
    // hooks hold a bare pointer to the recording, which FinishRecording leaves alive. Any earlier
    // frameStep hook is replaced.
    loop.frameStep = [rec = recording_.get()](float step) {
        rec->EndFrame(step);
        return step;
    };
    // An afterFrame hook that is already set is kept and called after Resume, unlike frameStep,
    // which is overwritten.
    auto after = loop.afterFrame;
    loop.afterFrame = [rec = recording_.get(), after] {
        rec->Resume();
        if (after) after();
    };
    return true;
}

// Passes the run's code through, except that a recording that cannot be saved makes it 1 even
// after a good run. Without a recording it changes nothing, so the modes can call it regardless.
int App::FinishRecording(int code) {
    if (!recording_) return code;
    recording_->StopCapture(world_->input());
    std::string error;
    if (!recording_->Save(options_.record, error)) {
        err_ << "animal-quest: --record: " << error << "\n";
        return 1;
    }
    out_ << "recorded: " << options_.record << ", " << recording_->frames.size() << " frames, seed "
         << recording_->seed << "\n";
    PrintDigest();
    return code;
}

int App::RunHeadless() {
    if (!Start()) return 2;
    FrameLoop loop(*world_);
    const uint64_t seed = options_.seed.value_or(kDefaultSeed);
    // A named scene is just run; the plain demo plays the game from the start screen.
    std::optional<DemoPilot> pilot;
    // BeginRecording switches to the scratch save itself, so the other branch does so only for the
    // plain demo. A named scene without --record stays on the player's save.
    if (!options_.record.empty()) {
        BeginRecording(loop);
    } else if (options_.scene.empty()) {
        if (!UseScratchSave(seed)) return 2;
    }
    if (options_.scene.empty()) {
        // Made after the switch to the scratch save, which rebuilds the scene. A recorded run
        // without --scene gets the pilot too.
        pilot.emplace(*world_, out_, seed);
        loop.beforeFrame = [&pilot] {
            pilot->BeforeFrame();
            return true;
        };
    }
    int code = RunDemo(loop, options_.seconds.value_or(kDemoSeconds));
    // Released while a recording is still capturing, since FinishRecording ends the capture.
    if (pilot) pilot->Release();
    code = FinishRecording(code);
    WriteRunLog();
    return code;
}

int App::RunBot() {
    if (!Start()) return 2;
    FrameLoop loop(*world_);
    const uint64_t seed = options_.seed.value_or(kDefaultSeed);
    // Both branches start from the same kind of save: in bot mode BeginRecording also asks for a
    // new player and passes on --from-row.
    if (!options_.record.empty()) {
        if (!BeginRecording(loop)) return 2;
    } else if (!UseScratchSave(seed, true, options_.fromRow)) {
        return 2;
    }
    Bot bot(*world_, out_, seed, Set("AQ_BOT_TRACE"));
    loop.beforeFrame = [&bot] {
        bot.BeforeFrame();
        return true;
    };
    // The last row's completion ends the game: the bot goes on through the end screen to the menu.
    std::string tableError;
    const std::optional<QuestTable> table = QuestTable::Load(GameDataFile(QuestTable::kFileName), tableError);
    // Without a table this is -1, which no row number read below equals, so --until-row then ends
    // the run at any row.
    const int lastRow = table ? RowStart::LastRow(*table) : -1;
    double rowStart = 0;
    int deathsBefore = 0, revivalsBefore = 0;
    std::string lastDone, open;  // the row last completed, the row last seen not completed
    int code = 0;
    auto where = [&bot] {
        return (bot.row().empty() ? std::string("-") : bot.row()) + " at " + bot.screen();
    };
    for (;;) {
        if (!loop.Step()) {
            err_ << "bot: the game quit on row " << where() << "\n";
            code = 1;
            break;
        }
        const double now = world_->time.unscaledTime;
        // A row counts once it was seen being played and then completed.
        if (!bot.completed() && !bot.row().empty()) open = bot.row();
        // completed() can stay true for many frames, and lastDone makes the row count once. If row
        // "3" was seen open and then completes, it is reported and lastDone becomes "3". A row
        // that is already complete when first seen differs from open and is passed over.
        if (bot.completed() && bot.row() == open && open != lastDone) {
            lastDone = bot.row();
            out_ << "bot: row " << lastDone << " completed in " << static_cast<int>(now - rowStart + 0.5)
                 << " s of game time, " << bot.deaths() - deathsBefore << " deaths, "
                 << bot.revivals() - revivalsBefore << " revivals (" << bot.UsesSinceLastAsked() << ")"
                 << std::endl;
            // The bot's counts run over the whole game, so each row reports a difference: 5 deaths
            // now and 3 at the previous row's end print as 2.
            rowStart = now;
            deathsBefore = bot.deaths();
            revivalsBefore = bot.revivals();
            // atoi reads the leading digits of the row's text and gives 0 when there are none.
            const int done = std::atoi(lastDone.c_str());
            // With --until-row 4 the run stops once row 4 is done, unless 4 is the last row; then
            // it goes on until allDone.
            if (done >= options_.untilRow && done != lastRow) break;
        }
        if (bot.allDone()) {
            out_ << "bot: the game is finished; back at " << world_->sceneName() << " "
                 << static_cast<int>(now - rowStart + 0.5) << " s after the last row" << std::endl;
            break;
        }
        // Checked after completion, which moves rowStart to now: a row that finishes at 4001 s is
        // reported as completed and does not trip the row limit in the same frame.
        if (now - rowStart > kBotRowSeconds || bot.idleFor() > kBotIdleSeconds) {
            err_ << "bot: stuck on row " << where() << " after " << static_cast<int>(now - rowStart)
                 << " s of game time on it (" << static_cast<int>(bot.idleFor()) << " s without progress)\n";
            code = 1;
            break;
        }
    }
    bot.Release();
    code = FinishRecording(code);
    WriteRunLog();
    return code;
}

int App::RunReplay() {
    InputRecording rec;
    std::string error;
    // The file is read and its scene checked before Start, so a recording that cannot be used
    // leaves the data directory untouched.
    if (!InputRecording::Load(options_.replay, rec, error)) {
        err_ << "animal-quest: --replay: " << error << "; nothing was played\n";
        return 2;
    }
    if (!Scenes::Find(rec.scene)) {
        err_ << "animal-quest: --replay: the recording starts in \"" << rec.scene
             << "\", which this build does not have\n";
        return 2;
    }
    // The recording's scene and seed replace any given on the command line, since its inputs fit
    // only the run they were taken from.
    options_.scene = rec.scene;
    options_.seed = rec.seed;
    if (!Start()) return 2;
    if (!UseScratchSave(rec.seed, rec.newPlayer, rec.fromRow)) return 2;
    FrameLoop loop(*world_);
    size_t next = 0;
    // Feeds the inputs of frame `next` but leaves the index alone; frameStep below returns the
    // same frame's step and then advances it. The two must therefore run in this order, once each
    // per frame. Returning false after the last frame ends the loop.
    loop.beforeFrame = [&] {
        if (next >= rec.frames.size()) return false;
        for (const InputFeed& f : rec.frames[next].feeds)
            world_->input().Feed(f);
        return true;
    };
    loop.frameStep = [&](float) { return rec.frames[next++].step; };
    const int64_t ran = loop.Run(static_cast<int64_t>(rec.frames.size()));
    out_ << "replayed: " << options_.replay << ", " << ran << " of " << rec.frames.size() << " frames, scene "
         << world_->sceneName() << "\n";
    PrintDigest();
    WriteRunLog();
    // A run cut short, such as by the game quitting, gives 1. The digest is only printed and does
    // not affect the code.
    return ran == static_cast<int64_t>(rec.frames.size()) ? 0 : 1;
}

int App::RunScript() {
    if (!Start()) return 2;
    FrameLoop loop(*world_);
    const int code = RunConsole(loop);
    WriteRunLog();
    return code;
}

int App::RunWindow() {
    const bool script = options_.mode == Options::Mode::Script;
    if (DisplayAvailable()) {
        const int code = RunWindowMode(*this, options_);
        // kNoDisplay is the one result that falls through to the headless choices below; any other
        // code is the run's own.
        if (code != kNoDisplay) return code;
    }
    // A screenshot has no headless substitute, so this is an error, where the script and the plain
    // run below carry on without a window.
    if (!options_.screenshot.empty()) {
        err_ << "animal-quest: --screenshot needs a display (try SDL_VIDEODRIVER=offscreen)\n";
        return 1;
    }
    if (script) {
        err_ << "animal-quest: no display for --window; running the script headless\n";
        return RunScript();
    }
    err_ << "animal-quest: no display to open a window on; running the headless demo instead "
            "(animal-quest --help lists the options)\n";
    return RunHeadless();
}

// Does not go through Start, so --fresh has no effect here and no run log is written.
int App::RunBench() {
    return RunWanderersBench(options_.benchAnimals, options_.benchTriggers, out_, err_);
}

// Captures the stream itself and not this App, so the printer stays valid for as long as the
// stream does.
std::function<void(const std::string&)> App::NoticePrinter() {
    return [&err = err_](const std::string& text) { err << "animal-quest: " << text << "\n"; };
}

void App::WriteRunLog() {
    if (!world_) return;
    // The run before this one stays readable beside it, for a report written after a second try.
    const auto last = options_.dataDir / kRunLogName;
    // Errors from the check and the rename are ignored: if the old log cannot be moved, it is
    // overwritten by this one.
    std::error_code ec;
    if (std::filesystem::exists(last, ec))
        std::filesystem::rename(last, options_.dataDir / kPreviousRunLogName, ec);
    std::ofstream f(last, std::ios::trunc);
    // A log that cannot be opened is skipped silently and leaves the run's exit code as it was.
    if (!f) return;
    for (const auto& line : world_->log.entries())
        f << line << "\n";
}

}  // namespace aq
