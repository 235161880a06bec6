#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace aq::test {

// Sets (or, with a null value, clears) an environment variable and puts back what was there
// when it goes out of scope, so one test's SDL driver or data folder never leaks into the next.
class ScopedEnv {
  public:
    enum class Mode { Replace, KeepExisting };

    ScopedEnv(const char* name, const char* value, Mode mode = Mode::Replace) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (!value)
            ::unsetenv(name);
        else
            ::setenv(name, value, mode == Mode::Replace ? 1 : 0);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace aq::test
