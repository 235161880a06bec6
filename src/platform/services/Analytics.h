#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace aq {

class DevLog;

// Undefined is neither complete nor fail (the game reports leaving it that way).
enum class ProgressionStatus { Undefined, Start, Complete, Fail };

const char* ProgressionStatusName(ProgressionStatus status);

struct AnalyticsEvent {
    ProgressionStatus status = ProgressionStatus::Undefined;
    std::string progression1;
    std::string progression2;
    std::optional<int> score;
};

// The analytics service: progression events kept in memory and, with a directory, appended to
// "analytics.jsonl" there as one JSON object a line. Each line is written whole or not at all (a
// full disk leaves no half line), and a file whose last line was cut off goes on on a new line.
class Analytics {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Memory only.
    explicit Analytics(DevLog& log);
    // Also appends to kFileName in the directory; a directory that cannot be written is logged once.
    Analytics(DevLog& log, const std::filesystem::path& directory);
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    void Initialize() { initialized_ = true; }
    bool initialized() const { return initialized_; }

    void ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                          const std::string& progression2 = "", std::optional<int> score = std::nullopt);

    // Each line gets "time" from this clock when one is set (e.g. the game's time, which keeps runs
    // with the same seed identical).
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // Empty when memory only.
    const std::filesystem::path& file() const { return file_; }
    bool writing() const { return fd_ >= 0 && !failing_; }

  private:
    void WriteLine(const AnalyticsEvent& event);
    void Fail(const std::string& why);

    DevLog& log_;
    std::filesystem::path file_;
    int fd_ = -1;
    // The file does not end with a line break (a line was cut off): the next line starts one.
    bool needBreak_ = false;
    // Logged once per streak of failed writes.
    bool failing_ = false;
    bool initialized_ = false;
    long long sequence_ = 0;
    std::function<double()> clock_;
    std::vector<AnalyticsEvent> events_;
};

// The name the game's rules use for it.
using AnalyticsService = Analytics;

}  // namespace aq
