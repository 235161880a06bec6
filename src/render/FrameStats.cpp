#include "render/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "render/Batch2D.h"
#include "render/TextCache.h"

namespace aq {

void FrameStats::Record(double frameSeconds, double stepSeconds, double drawSeconds) {
    frame_[static_cast<size_t>(next_)] = frameSeconds * 1000.0;
    step_[static_cast<size_t>(next_)] = stepSeconds * 1000.0;
    draw_[static_cast<size_t>(next_)] = drawSeconds * 1000.0;
    next_ = (next_ + 1) % kWindow;
    count_ = std::min(count_ + 1, kWindow);
    ++frames_;
    total_ += frameSeconds;
}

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

void FrameStats::Draw(Batch2D& batch, TextCache& text, int drawCalls, size_t objects, float scale) const {
    if (!visible) return;
    const int px = std::max(10, static_cast<int>(std::lround(26 * scale)));
    const TextCache::Entry* e = text.Get(Summary(drawCalls, objects), px);
    const float pad = 8 * scale;
    const float w = e ? static_cast<float>(e->width) : 300 * scale,
                h = e ? static_cast<float>(e->height) : 30 * scale;
    batch.Rect(pad, pad, w + 2 * pad, h + 2 * pad, Color{0, 0, 0, 0.6f});
    if (e) batch.Rect(2 * pad, 2 * pad, w, h, Color{0.7f, 1, 0.7f, 1}, e->texture);
    // A bar per recent frame, 16.7 ms marked: spikes stand out at a glance.
    const float barTop = 3 * pad + h, graphH = 60 * scale, unit = graphH / 33.3f;
    batch.Rect(pad, barTop, static_cast<float>(kWindow) * 3 * scale + 2 * pad, graphH + pad,
               Color{0, 0, 0, 0.45f});
    for (int i = 0; i < count_; ++i) {
        const int slot = (next_ - count_ + i + kWindow) % kWindow;
        const float v = static_cast<float>(std::min(frame_[static_cast<size_t>(slot)], 33.3));
        const bool slow = frame_[static_cast<size_t>(slot)] > 17.5;
        batch.Rect(2 * pad + static_cast<float>(i) * 3 * scale, barTop + graphH - v * unit, 2 * scale,
                   v * unit, slow ? Color{1, 0.4f, 0.3f, 0.9f} : Color{0.4f, 1, 0.5f, 0.9f});
    }
    batch.Rect(pad, barTop + graphH - 16.7f * unit, static_cast<float>(kWindow) * 3 * scale + 2 * pad, 1,
               Color{1, 1, 1, 0.7f});
}

}  // namespace aq
