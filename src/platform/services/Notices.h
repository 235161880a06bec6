#pragma once

#include <functional>
#include <string>
#include <vector>

namespace aq {

// What the player must be told about their files: a damaged save moved aside, progress kept in
// memory only, a data file refused, a full disk. The game shows them on screen; runs without a
// window print them on standard error (onPost).
class Notices {
  public:
    // Keeps the text once however often it is posted (a failing write posts on every try).
    void Post(const std::string& text);
    const std::vector<std::string>& all() const { return texts_; }
    bool empty() const { return texts_.empty(); }
    // Grows with every new notice, so a display can tell that it has something new to show.
    int version() const { return static_cast<int>(texts_.size()); }

    // How many of them the player has closed; they stay closed in the scenes that follow.
    int seen() const { return seen_; }
    void MarkSeen(int count) { seen_ = count > seen_ ? count : seen_; }

    // Called once for each new notice.
    std::function<void(const std::string&)> onPost;

  private:
    std::vector<std::string> texts_;
    int seen_ = 0;
};

}  // namespace aq
