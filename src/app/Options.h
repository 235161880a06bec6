#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace aq {

// The command line of animal-quest.
struct Options {
    enum class Mode { Window, Headless, Script, Bench, Replay, Bot, Help };

    Mode mode = Mode::Window;
    bool window = false;            // --window: the console with a window
    bool fullscreen = false;        // --fullscreen: the window fills the screen
    std::optional<double> seconds;  // --seconds N (headless)
    std::optional<uint64_t> seed;   // --seed S
    std::string script;             // --script FILE, "-" for standard input
    std::string scene;              // --scene NAME
    std::filesystem::path dataDir;  // --data-dir DIR, else the default below
    bool fresh = false;             // --fresh: start from an empty save
    bool log = false;               // --log: developer log to stderr
    std::string benchWorld;         // --bench wanderers N T
    int benchAnimals = 0;           // N
    int benchTriggers = 0;          // T
    std::string screenshot;         // --screenshot FILE --frames N (window mode)
    int screenshotFrames = 0;
    std::string record;  // --record FILE: keep the seed and every frame's input
    bool bot = false;    // --bot [--until-row N]: play rows until N is completed
    int untilRow = 29;
    int fromRow = 0;     // --from-row N: a developer's start, as a player who just finished row N-1
    std::string replay;  // --replay FILE: play a recording back headless

    // Parses the arguments after the program name. On a mistake returns false and sets `error`.
    static bool Parse(const std::vector<std::string>& args, Options& out, std::string& error);
    // $XDG_DATA_HOME/animal-quest, else ~/.local/share/animal-quest, else ./animal-quest-data.
    static std::filesystem::path DefaultDataDir();
    static const char* Usage();
};

}  // namespace aq
