#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/ConsoleCommand.h"
#include "app/ConsoleTarget.h"

namespace aq {

class FrameLoop;
class World;

// The automation console: runs a script of commands against a running world, one command a
// line, `#` to the end of a line is a comment. Every line is read first, so a script with a line
// it cannot parse exits 2 (line and reason) before anything runs; then the commands run in
// order, and the first failed `expect` prints the line, the command and what it found and
// exits 1. `frames` and `advance` step the frame loop at its fixed 1/60 s of unscaled time.
class Console {
  public:
    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;
    static constexpr int kBadScript = 2;

    // Saves a picture of the current frame to the file; false with the reason. Set by the
    // window; without one, `screenshot` answers "window mode only" and the script goes on.
    using ScreenshotHandler = std::function<bool(const std::string& file, std::string& error)>;

    Console(World& world, FrameLoop& loop, std::ostream& out, std::ostream& err);

    void SetScreenshotHandler(ScreenshotHandler handler) { screenshot_ = std::move(handler); }

    // `source` names the script in messages ("sandbox.aqs", "-"). The first run sets rewarded
    // videos to wait for `ad complete` or `ad close`.
    int Run(std::string_view script, const std::string& source);
    int Run(std::istream& in, const std::string& source);

    // Reads a whole script; false with "LINE: cannot parse `...`: reason" for the first line it
    // cannot parse.
    static bool Load(std::string_view script, std::vector<ConsoleCommand>& out, std::string& error);

  private:
    enum class Outcome { Ok, Failed, BadScript };
    Outcome Execute(const ConsoleCommand& c, std::string& why);
    Outcome Expect(const ConsoleCommand& c, std::string& why);
    Outcome Call(const ConsoleCommand& c, std::string& why);
    Outcome Click(const ConsoleCommand& c, std::string& why);
    Outcome Set(const ConsoleCommand& c, std::string& why);
    Outcome Place(const ConsoleCommand& c, std::string& why);
    // Where the main camera shows the object, in input pixels; false with the reason.
    bool ScreenPointOf(const ConsolePath& path, Vec2& out, std::string& why);
    Outcome Ad(const ConsoleCommand& c, std::string& why);
    Outcome RunFrames(int64_t frames, std::string& why);
    Outcome FromError(const ConsoleError& e, std::string& why) const;
    // The text an `expect text` reads: the object's own text or its first child's.
    bool TextOf(const ConsolePath& path, std::string& out, std::string& why, Outcome& outcome) const;

    World& world_;
    FrameLoop& loop_;
    ConsoleTarget targets_;
    std::ostream& out_;
    std::ostream& err_;
    ScreenshotHandler screenshot_;
    bool quitNoted_ = false;
    bool started_ = false;
};

}  // namespace aq
