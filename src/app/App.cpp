#include "app/App.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <system_error>

#include "app/FrameLoop.h"
#include "content/Sandbox.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#if __has_include("platform/services/Services.h")
#include "platform/services/Services.h"
#define AQ_HAVE_SERVICES 1
#else
namespace aq {
class Services {};
}  // namespace aq
#endif
#if __has_include("content/Wanderers.h")
#include "content/Wanderers.h"
#define AQ_HAVE_WANDERERS 1
#endif

namespace aq {
namespace {

constexpr double kDemoSeconds = 10;

std::string SceneList() {
    std::string s;
    for (const auto& n : Scenes::Names())
        s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "none" : s;
}

}  // namespace

App::App(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

App::~App() {
    world_.reset();
    services_.reset();
}

std::string App::StartingScene() {
    return Scenes::Find("MainMenu") ? "MainMenu" : sandbox::kSceneName;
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
        case Options::Mode::Script:
            return RunScript();
        case Options::Mode::Window:
            return RunWindow();
    }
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
        // The old save is moved aside, never deleted; logs and analytics stay where they are.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            const auto from = options_.dataDir / (std::string("save.db") + suffix);
            if (!std::filesystem::exists(from, ec)) continue;
            const auto to = options_.dataDir / (std::string("save.db.before-fresh") + suffix);
            std::filesystem::rename(from, to, ec);
            if (ec) {
                err_ << "animal-quest: --fresh cannot move " << from << " aside: " << ec.message() << "\n";
                return false;
            }
        }
    }
    return true;
}

void App::OpenWorld() {
    world_ = std::make_unique<World>();
    world_->log.echo = options_.log;
    if (options_.seed) world_->random.Seed(*options_.seed);
#ifdef AQ_HAVE_SERVICES
    services_ = Services::OpenOnDisk(options_.dataDir, world_->log);
    world_->setServices(services_.get());
#endif
}

bool App::LoadFirstScene(const std::string& name) {
    if (!Scenes::Find(name)) {
        err_ << "animal-quest: no scene named \"" << name << "\" (scenes: " << SceneList() << ")\n";
        return false;
    }
    return world_->LoadSceneNow(name);
}

int App::RunHeadless() {
    if (!PrepareDataDir()) return 1;
    OpenWorld();
    const std::string scene = options_.scene.empty() ? StartingScene() : options_.scene;
    if (!LoadFirstScene(scene)) return 2;
    const double seconds = options_.seconds.value_or(kDemoSeconds);
    const auto frames = static_cast<int64_t>(seconds * 60.0 + 0.5);

    FrameLoop loop(*world_);
    const auto t0 = std::chrono::steady_clock::now();
    const int64_t ran = loop.Run(frames);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    out_ << "headless: scene " << scene << " -> " << world_->sceneName() << ", " << ran << " frames ("
         << world_->time.unscaledTime << " s of game time) in " << wall * 1000.0 << " ms"
         << (ran > 0 ? " (" + std::to_string(wall * 1000.0 / static_cast<double>(ran)) + " ms a frame)" : "")
         << ", " << world_->AllObjects().size() << " objects, " << world_->log.entries().size()
         << " log lines" << (loop.quitRequested() ? ", quit by the game" : "") << "\n";
    WriteRunLog();
    return 0;
}

int App::RunScript() {
    err_ << "animal-quest: the console is not built yet\n";
    return 2;
}

int App::RunWindow() {
    err_ << "animal-quest: this build has no window yet; running the headless demo instead\n";
    return RunHeadless();
}

int App::RunBench() {
#ifdef AQ_HAVE_WANDERERS
    return RunWanderersBench(options_.benchCount, options_.benchSeconds, out_, err_);
#else
    err_ << "animal-quest: the wanderers benchmark is not built in this version\n";
    return 1;
#endif
}

void App::WriteRunLog() {
    // The developer log of the last run, for a player's bug report.
    std::ofstream f(options_.dataDir / "last-run.log", std::ios::trunc);
    if (!f) return;
    for (const auto& line : world_->log.entries())
        f << line << "\n";
}

}  // namespace aq
