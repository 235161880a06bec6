#include "platform/services/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/engine/DevLog.h"
#include "platform/services/BrowserStorage.h"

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
    // Read as well: the last byte tells whether the file ends on a whole line.
    fd_ = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        Fail(std::strerror(errno));
        return;
    }
    struct stat st {};
    char last = '\n';
    if (::fstat(fd_, &st) == 0 && st.st_size > 0 && ::pread(fd_, &last, 1, st.st_size - 1) == 1)
        needBreak_ = last != '\n';
}

Analytics::~Analytics() {
    if (fd_ >= 0) ::close(fd_);
}

void Analytics::Fail(const std::string& why) {
    if (failing_) return;
    failing_ = true;
    log_.Write("Analytics: cannot write " + file_.string() + " (" + why +
               "); events are kept in memory only until writing works again");
}

void Analytics::ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                 const std::string& progression2, std::optional<int> score) {
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    events_.push_back({status, progression1, progression2, score});
    ++sequence_;
    if (fd_ >= 0) WriteLine(events_.back());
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
    const std::string text =
        (needBreak_ ? "\n" : "") + line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return Fail(std::strerror(errno));
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        const int error = n < 0 ? errno : ENOSPC;
        // Take back the part that fit, so the file never holds half a line; when even that fails,
        // the next line starts on a new one.
        if (done > 0) needBreak_ = needBreak_ || ::ftruncate(fd_, st.st_size) != 0;
        return Fail(std::strerror(error));
    }
    needBreak_ = false;
    if (failing_) log_.Write("Analytics: writing " + file_.string() + " works again");
    failing_ = false;
    BrowserStorage::Changed();
}

}  // namespace aq
