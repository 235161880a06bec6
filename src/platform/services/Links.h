#pragma once

#include <string>
#include <vector>

namespace aq {

class DevLog;

// Opens links from the menus. Every request is recorded and logged; a browser is started only when
// launchEnabled is set (a desktop run asked for it), and only for http and https links.
class Links {
  public:
    explicit Links(DevLog& log) : log_(log) {}

    void OpenURL(const std::string& url);

    // True for an http:// or https:// link with no spaces or control characters.
    static bool IsWebLink(const std::string& url);

    const std::vector<std::string>& opened() const { return opened_; }

    bool launchEnabled = false;

  private:
    bool Launch(const std::string& url);

    DevLog& log_;
    std::vector<std::string> opened_;
};

}  // namespace aq
