#pragma once

#include <iosfwd>

namespace aq {

class App;
class World;
struct Options;

// Window mode: opens the game window on the app's world (after App::Start loads the first
// scene) and runs it in real time until the player closes the window or the game quits. With
// --screenshot FILE --frames N it steps N frames of 1/60 s instead, writes what the window shows
// to FILE and returns. With --script --window the console drives the frames and the window shows
// each one and answers the console's `screenshot FILE`.
//
// Returns the process exit code: 0, 1 when the screenshot cannot be written, 2 when the app does
// not start, the console's own code for a script, or App::kNoDisplay when no window can be opened
// (the reason is on the app's error stream; the run then goes on headless).
int RunWindowMode(App& app, const Options& options);

// The same on a bare world (no console), for builds and tools without the App.
int RunWindowMode(World& world, const Options& options, std::ostream& out, std::ostream& err);

}  // namespace aq
