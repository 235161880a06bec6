#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace aq {

// The developer log: every message is kept in memory (tests and the console read it) and,
// when echo is on (--log), also written to stderr.
class DevLog {
  public:
    void Write(std::string message);
    bool Contains(std::string_view text) const;
    const std::vector<std::string>& entries() const { return entries_; }
    void Clear() { entries_.clear(); }

    bool echo = false;

  private:
    std::vector<std::string> entries_;
};

}  // namespace aq
