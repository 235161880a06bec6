#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace aq {

// One word of a console line. Quoted words ("...") keep their spaces and are always strings.
struct ConsoleToken {
    std::string text;
    bool quoted = false;
};

// Splits a console line into words: blanks separate, `#` outside quotes starts a comment,
// double quotes make one word with \" and \\ as escapes.
class ConsoleLine {
  public:
    // False with a reason for a line that cannot be split (an unterminated quote, a bad escape).
    static bool Split(std::string_view line, std::vector<ConsoleToken>& out, std::string& error);
    // The words joined again the way a reader would type them (for messages).
    static std::string Join(const std::vector<ConsoleToken>& tokens, size_t from = 0);
    // A whole word as a number: an optional '+', no trailing characters, finite.
    static bool ParseInt(std::string_view word, int64_t& out);
    static bool ParseReal(const std::string& word, double& out);
};

}  // namespace aq
