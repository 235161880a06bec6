#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace aq {

// A session's input: the seed, the first scene, and per frame the step it ran and every feeding
// call made before it. Fed again frame by frame into a fresh world with the same seed, it plays
// the same session. The file is text, one call a line, with a checksum on its last line so a cut
// or edited file is refused instead of replaying something else.
class InputRecording {
  public:
    struct Frame {
        float step = 0;
        std::vector<InputFeed> feeds;
    };

    uint64_t seed = 0;
    std::string scene;
    // Played from an empty save, as a new player (the bot), not from a returning player's.
    bool newPlayer = false;
    // Played from a developer's save of a player who had just finished the row before this (0: none).
    int fromRow = 0;
    std::vector<Frame> frames;

    // Starts keeping `input`'s feeding calls; each frame is closed by EndFrame.
    void Capture(Input& input);
    // Stops keeping; the calls since the last frame are dropped.
    void StopCapture(Input& input);
    // Closes the frame about to run with its step, and holds the calls the frame itself makes
    // (the game's own) until Resume, since they are made again when it replays.
    void EndFrame(float step);
    void Resume() { paused_ = false; }

    bool Save(const std::filesystem::path& file, std::string& error) const;
    // False, with what is wrong, for a file that is missing, cut off, damaged or of another kind.
    static bool Load(const std::filesystem::path& file, InputRecording& out, std::string& error);

  private:
    std::vector<InputFeed> pending_;
    bool paused_ = false;
};

}  // namespace aq
