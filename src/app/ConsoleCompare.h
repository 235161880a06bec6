#pragma once

#include <string>
#include <string_view>

namespace aq {

// The comparisons of `expect`: == != < <= > >= and `contains`. Two numbers compare as numbers
// (floats within a small tolerance, so 0.1 + 0.2 == 0.3), two vectors ("x y z") component-wise,
// two truth values ("true", "1", "True") as truth values, anything else as text.
class ConsoleCompare {
  public:
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Contains, NotContains };

    static bool ParseOp(std::string_view text, Op& out);
    static const char* Name(Op op);
    // False with `why` set when the two cannot be ordered (text with < or >).
    static bool Test(const std::string& found, Op op, const std::string& expected, bool& result,
                     std::string& why);
};

}  // namespace aq
