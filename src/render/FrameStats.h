#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace aq {

class Batch2D;
class TextCache;

// Frame timing for the F3 overlay and the window's closing summary: the time between shown
// frames and the part of it spent on the game's frame and on drawing.
class FrameStats {
  public:
    bool visible = false;

    void Record(double frameSeconds, double stepSeconds, double drawSeconds);
    // Averages over the last kWindow frames.
    double averageFrameMs() const;
    double averageStepMs() const;
    double averageDrawMs() const;
    double worstFrameMs() const;
    int64_t frames() const { return frames_; }
    double totalSeconds() const { return total_; }

    std::string Summary(int drawCalls, size_t objects) const;
    // Drawn with its top-right corner at (right, top), clear of the minimap and the score.
    void Draw(Batch2D& batch, TextCache& text, int drawCalls, size_t objects, float scale, float right,
              float top) const;

    static constexpr int kWindow = 120;

  private:
    static double Average(const std::array<double, kWindow>& a, int count);
    std::array<double, kWindow> frame_{}, step_{}, draw_{};
    int next_ = 0, count_ = 0;
    int64_t frames_ = 0;
    double total_ = 0;
};

}  // namespace aq
