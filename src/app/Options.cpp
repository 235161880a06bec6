/*
 * Turns the arguments into one Options value in two passes. The loop in Parse goes left to right,
 * stores what it reads and checks each value on its own. The code after it picks the mode and
 * refuses options that do not go together, whatever their order on the command line. When several
 * modes are asked for, the order of the tests decides: bot, replay, benchmark, script, headless,
 * window. The first mistake found ends the parse, with error set and the options partly filled.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace aq {
namespace {

// The whole string has to be the number: an empty one, "12x", "+5" or a value too big for long
// long gives false. A minus sign is accepted, so each caller sets its own lower limit. For "12x"
// out already holds 12, so use it only after true.
bool ParseLong(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool ParseSeconds(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // end has to reach the end of the string, so "15" and "1e3" pass and "5s" does not. strtod
    // also reads "nan" and "inf": the first fails out >= 0, as it fails every such comparison, and
    // the second fails the upper limit.
    return end == s.c_str() + s.size() && out >= 0 && out < 1e7;
}

}  // namespace

const char* Options::Usage() {
    return "usage: animal-quest [options]\n"
           "  (no option)                 open the window at the menu scene\n"
           "  --headless [--seconds N] [--seed S]\n"
           "                              run without window or sound at 60 frames per simulated second\n"
           "  --script FILE|-             run a console script (headless unless --window)\n"
           "  --window                    with --script: show the window while the script runs\n"
           "  --fullscreen                the window fills the screen (F11 or Alt+Enter toggles it)\n"
           "  --scene NAME                start in this scene\n"
           "  --data-dir DIR              where the save database and logs live\n"
           "  --fresh                     start from an empty save in the data directory\n"
           "  --log                       developer log to stderr\n"
           "  --bench wanderers N T       the wanderers benchmark (N animals, T triggers), one JSON line\n"
           "  --screenshot FILE --frames N  window mode: save a PNG after N frames and quit\n"
           "  --record FILE               with --headless or the window: keep the seed and every frame's\n"
           "                              input (played on a scratch save), print the run's digest\n"
           "  --replay FILE               play a recording back headless and print the run's digest\n"
           "  --bot [--until-row N] [--seed S]\n"
           "                              play headless from the menu until row N (29) is completed;\n"
           "                              per row the game time, deaths and revivals; exit 1 when stuck\n"
           "  --bot --from-row N          (developers) start on a scratch save of a player who has just\n"
           "                              finished row N-1, to try a late row without the early ones\n"
           "  --help                      this text\n";
}

std::filesystem::path Options::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, as the base directory rules say.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "animal-quest";
    // Reached when XDG_DATA_HOME is unset, empty or relative: with it set to "data" and HOME to
    // "/home/u", the result is "/home/u/.local/share/animal-quest". Without a HOME the last resort
    // is relative to the directory the program runs in.
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "animal-quest";
    return std::filesystem::path("animal-quest-data");
}

bool Options::Parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    o = Options{};
    bool headless = false;
    bool sawFrames = false;
    size_t i = 0;
    // Fetches an option's value and moves i onto it, so the loop's ++i then goes to the next
    // option. The value is taken whatever it looks like, which lets "-" follow --script. When
    // nothing follows, error is set and i stays.
    auto value = [&](const std::string& opt, std::string& v) {
        if (i + 1 >= args.size()) {
            error = opt + " needs a value";
            return false;
        }
        v = args[++i];
        return true;
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            // Returns at once: what stands after --help is not read and no default dataDir is
            // filled in, but a mistake before it has already been reported.
            o.mode = Mode::Help;
            return true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--fresh") {
            o.fresh = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--seconds") {
            if (!value(a, v)) return false;
            double s = 0;
            if (!ParseSeconds(v, s))
                return error = "--seconds: \"" + v + "\" is not a number of seconds", false;
            o.seconds = s;
        } else if (a == "--seed") {
            if (!value(a, v)) return false;
            if (!ParseLong(v, n) || n < 0)
                return error = "--seed: \"" + v + "\" is not a whole number", false;
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--script") {
            if (!value(a, v)) return false;
            o.script = v;
        } else if (a == "--scene") {
            if (!value(a, v)) return false;
            o.scene = v;
        } else if (a == "--data-dir") {
            if (!value(a, v)) return false;
            if (v.empty()) return error = "--data-dir: empty directory name", false;
            o.dataDir = v;
        } else if (a == "--screenshot") {
            if (!value(a, v)) return false;
            o.screenshot = v;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--until-row") {
            if (!value(a, v)) return false;
            if (!ParseLong(v, n) || n < 0 || n > 1000)
                return error = "--until-row: \"" + v + "\" is not a row number", false;
            o.untilRow = static_cast<int>(n);
        } else if (a == "--from-row") {
            if (!value(a, v)) return false;
            // 0 is refused because a fromRow of 0 means the option was not given, which the test
            // for --from-row without --bot relies on.
            if (!ParseLong(v, n) || n < 1 || n > 1000)
                return error = "--from-row: \"" + v + "\" is not a row number from 1", false;
            o.fromRow = static_cast<int>(n);
        } else if (a == "--record" || a == "--replay") {
            if (!value(a, v)) return false;
            // An empty name would later read as the option not being given. a still refers to the
            // option itself, not to the value i has moved to, and so tells --record from --replay
            // below.
            if (v.empty()) return error = a + ": empty file name", false;
            (a == "--record" ? o.record : o.replay) = v;
        } else if (a == "--frames") {
            if (!value(a, v)) return false;
            if (!ParseLong(v, n) || n < 1 || n > 1000000)
                return error = "--frames: \"" + v + "\" is not a frame count", false;
            o.screenshotFrames = static_cast<int>(n);
            sawFrames = true;
        } else if (a == "--bench") {
            // i + 3 has to be a valid index, as N and T are read by position below without another
            // test of the size.
            if (i + 3 >= args.size()) return error = "--bench needs: wanderers N T", false;
            o.benchWorld = args[++i];
            if (o.benchWorld != "wanderers")
                return error = "--bench: unknown world \"" + o.benchWorld + "\" (known: wanderers)", false;
            long long t = 0;
            // The benchmark checks its own limits; here they only have to be counts.
            if (!ParseLong(args[i + 1], n) || n < 0 || n > INT32_MAX)
                return error = "--bench wanderers: N (animals) \"" + args[i + 1] + "\" is not a count", false;
            if (!ParseLong(args[i + 2], t) || t < 0 || t > INT32_MAX)
                return error = "--bench wanderers: T (triggers) \"" + args[i + 2] + "\" is not a count",
                       false;
            o.benchAnimals = static_cast<int>(n);
            o.benchTriggers = static_cast<int>(t);
            // i stands on the world's name, so this passes N and T. With "--bench wanderers 500
            // 20" from index 0, i is 1 after the name and 3 here, and the loop's ++i goes on at 4.
            i += 2;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }

    if (o.bot) {
        o.mode = Mode::Bot;
        // seconds is an optional, so the test is whether it was given: --seconds 0 is refused as
        // well.
        if (!o.replay.empty() || !o.script.empty() || !o.benchWorld.empty() || o.window || !o.scene.empty() ||
            !o.screenshot.empty() || o.seconds)
            return error =
                       "--bot goes with --until-row, --from-row, --seed, --record, --data-dir and --log "
                       "alone",
                   false;
        // Equal rows pass, so a single row can be asked for. untilRow is 29 unless given, so
        // --from-row 30 needs an --until-row of 30 or more.
        if (o.fromRow > o.untilRow)
            return error = "--from-row " + std::to_string(o.fromRow) + " is past --until-row " +
                           std::to_string(o.untilRow),
                   false;
        if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
        return true;
    }
    if (o.fromRow > 0) return error = "--from-row goes with --bot", false;
    if (!o.replay.empty()) {
        o.mode = Mode::Replay;
        if (!o.record.empty() || !o.script.empty() || !o.benchWorld.empty() || o.window || o.seed ||
            !o.scene.empty() || o.seconds || !o.screenshot.empty())
            return error =
                       "--replay takes the seed, scene and length from the recording; it goes with "
                       "--data-dir and --log alone",
                   false;
        if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
        return true;
    } else if (!o.benchWorld.empty()) {
        o.mode = Mode::Bench;
    } else if (!o.script.empty()) {
        o.mode = Mode::Script;
        // A script runs without a window unless --window is given, so --headless alone is accepted
        // here and only the pair is refused.
        if (headless && o.window) return error = "--headless and --window contradict each other", false;
    } else if (headless) {
        o.mode = Mode::Headless;
        if (o.window) return error = "--window goes with --script", false;
        if (o.fullscreen) return error = "--fullscreen needs a window", false;
    } else {
        o.mode = Mode::Window;
    }
    if (!o.screenshot.empty() && !sawFrames) return error = "--screenshot needs --frames N", false;
    if (sawFrames && o.screenshot.empty()) return error = "--frames goes with --screenshot", false;
    if (!o.screenshot.empty() && o.mode != Mode::Window)
        return error = "--screenshot goes with the window alone (a script has its screenshot command)", false;
    if (o.seconds && (o.mode == Mode::Script || o.mode == Mode::Bench))
        return error = "--seconds goes with --headless (a script steps its own frames)", false;
    // Bot and replay have returned by now, so what this refuses is a script or the benchmark.
    if (!o.record.empty() && o.mode != Mode::Headless && o.mode != Mode::Window && o.mode != Mode::Bot)
        return error = "--record goes with --headless or the window", false;
    if (!o.record.empty() && !o.screenshot.empty())
        return error = "--record goes without --screenshot", false;
    // Bot and replay fill the same default in their own branches, as they return before this;
    // another early return would have to do so too.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return true;
}

}  // namespace aq
