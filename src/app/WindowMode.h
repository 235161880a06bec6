#pragma once

#include <iosfwd>

namespace aq {

class World;
struct Options;

// Window mode: opens the game window on a world whose first scene is loaded, runs it in real
// time until the player closes the window or the game quits, with sound where there is a
// device. With --screenshot FILE --frames N it steps N frames of 1/60 s instead, writes what the
// window shows to FILE and returns. Returns the process exit code: 0, or 1 when no window can
// be opened or the screenshot cannot be written (with the reason on `err`).
//
// The console's --window runs use render/GameWindow directly: PumpEvents and Present after each
// frame the script steps, SaveScreenshot for its `screenshot FILE`.
int RunWindowMode(World& world, const Options& options, std::ostream& out, std::ostream& err);

}  // namespace aq
