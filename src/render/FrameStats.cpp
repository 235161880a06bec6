/*
 * Keeps the timings of the last kWindow frames, in milliseconds, in three rings that share one
 * write index, and shows them as text and as a graph. Record fills the rings, and the averages and
 * the worst frame are worked out from the filled slots on each call. Summary puts them in one
 * line, which Draw cuts up again at each " | ", so the format string and the cutting have to
 * change together.
 */
#include "render/FrameStats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "render/Batch2D.h"
#include "render/TextCache.h"

namespace aq {

void FrameStats::Record(double frameSeconds, double stepSeconds, double drawSeconds) {
    frame_[static_cast<size_t>(next_)] = frameSeconds * 1000.0;
    step_[static_cast<size_t>(next_)] = stepSeconds * 1000.0;
    draw_[static_cast<size_t>(next_)] = drawSeconds * 1000.0;
    // After slot 119 the index returns to 0 and the oldest frame is overwritten; count_ grows to
    // 120 and stays there.
    next_ = (next_ + 1) % kWindow;
    count_ = std::min(count_ + 1, kWindow);
    ++frames_;
    total_ += frameSeconds;
}

// The rings fill from slot 0, so the first `count` slots are the used ones, and their order
// doesn't matter to a sum.
double FrameStats::Average(const std::array<double, kWindow>& a, int count) {
    if (count == 0) return 0;
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += a[static_cast<size_t>(i)];
    return sum / count;
}

double FrameStats::averageFrameMs() const {
    return Average(frame_, count_);
}
double FrameStats::averageStepMs() const {
    return Average(step_, count_);
}
double FrameStats::averageDrawMs() const {
    return Average(draw_, count_);
}

double FrameStats::worstFrameMs() const {
    double worst = 0;
    for (int i = 0; i < count_; ++i)
        worst = std::max(worst, frame_[static_cast<size_t>(i)]);
    return worst;
}

std::string FrameStats::Summary(int drawCalls, size_t objects) const {
    const double ms = averageFrameMs();
    char line[200];
    std::snprintf(line, sizeof line,
                  "%.2f ms (%.0f fps), worst %.1f ms | game %.2f ms, draw %.2f ms | %d draws, %zu objects",
                  ms, ms > 0 ? 1000.0 / ms : 0.0, worstFrameMs(), averageStepMs(), averageDrawMs(), drawCalls,
                  objects);
    return line;
}

void FrameStats::Draw(Batch2D& batch, TextCache& text, int drawCalls, size_t objects, float scale,
                      float right, float top) const {
    if (!visible) return;
    const int px = std::max(10, static_cast<int>(std::lround(22 * scale)));
    const float pad = 8 * scale;
    // The summary's parts on lines of their own, so the block stays narrow.
    const std::string summary = Summary(drawCalls, objects);
    // Summary yields three parts, one fewer than there is room for; a fifth would not be drawn.
    std::array<const TextCache::Entry*, 4> lines{};
    size_t count = 0, from = 0;
    // The block is at least as wide as the graph: 120 bars, 3 units apart, make 360 at scale 1.
    float w = static_cast<float>(kWindow) * 3 * scale, h = 0;
    while (count < lines.size() && from <= summary.size()) {
        const size_t bar = summary.find(" | ", from);
        const std::string part =
            summary.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        if (const TextCache::Entry* e = text.Get(part, px)) {
            lines[count++] = e;
            w = std::max(w, static_cast<float>(e->width));
            h += static_cast<float>(e->height);
        }
        if (bar == std::string::npos) break;
        from = bar + 3;
    }
    const float left = right - w - 2 * pad;
    batch.Rect(left, top, w + 2 * pad, h + 2 * pad, Color{0, 0, 0, 0.6f});
    float y = top + pad;
    for (size_t i = 0; i < count; ++i) {
        batch.Rect(left + pad, y, static_cast<float>(lines[i]->width), static_cast<float>(lines[i]->height),
                   Color{0.7f, 1, 0.7f, 1}, lines[i]->texture);
        y += static_cast<float>(lines[i]->height);
    }
    // A bar per recent frame, 16.7 ms marked: spikes stand out at a glance.
    const float barTop = top + h + 3 * pad, graphH = 40 * scale, unit = graphH / 33.3f;
    batch.Rect(left, barTop, w + 2 * pad, graphH + pad, Color{0, 0, 0, 0.45f});
    for (int i = 0; i < count_; ++i) {
        // Oldest frame first. With a full ring and next_ at 5, i = 0 gives slot 5, the next to be
        // overwritten; adding kWindow keeps the left side of % from going negative.
        const int slot = (next_ - count_ + i + kWindow) % kWindow;
        // Bars stop at the graph's full height, 33.3 ms.
        const float v = static_cast<float>(std::min(frame_[static_cast<size_t>(slot)], 33.3));
        const bool slow = frame_[static_cast<size_t>(slot)] > 17.5;
        batch.Rect(left + pad + static_cast<float>(i) * 3 * scale, barTop + graphH - v * unit, 2 * scale,
                   v * unit, slow ? Color{1, 0.4f, 0.3f, 0.9f} : Color{0.4f, 1, 0.5f, 0.9f});
    }
    batch.Rect(left, barTop + graphH - 16.7f * unit, w + 2 * pad, 1, Color{1, 1, 1, 0.7f});
}

}  // namespace aq
