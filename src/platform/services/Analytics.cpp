#include "platform/services/Analytics.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/engine/DevLog.h"

namespace aq {

namespace {
// Bounded like the developer log, so a long automated run cannot grow it without end.
constexpr size_t kMaxEvents = 10000;
}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
        case ProgressionStatus::Undefined:
            break;
    }
    return "undefined";
}

Analytics::Analytics(DevLog& log) : log_(log) {}

Analytics::Analytics(DevLog& log, const std::filesystem::path& directory)
    : log_(log), file_(directory / kFileName) {
    out_.open(file_, std::ios::app | std::ios::binary);
    if (!out_) Fail(std::strerror(errno));
}

void Analytics::Fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    log_.Write("Analytics: cannot write " + file_.string() + " (" + why +
               "); events are kept in memory only");
}

void Analytics::ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                 const std::string& progression2, std::optional<int> score) {
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    events_.push_back({status, progression1, progression2, score});
    ++sequence_;
    if (out_.is_open() && !failed_) WriteLine(events_.back());
}

void Analytics::WriteLine(const AnalyticsEvent& event) {
    nlohmann::json line = {
        {"seq", sequence_},
        {"event", "progression"},
        {"status", ProgressionStatusName(event.status)},
        {"progression", {event.progression1, event.progression2}},
    };
    if (event.score) line["score"] = *event.score;
    if (clock_) line["time"] = clock_();
    // Bytes that are not UTF-8 become U+FFFD instead of throwing: the line must stay valid JSON.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) Fail(std::strerror(errno));
}

}  // namespace aq
