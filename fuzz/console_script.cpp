// The console's reading of a script, and its comparisons, on any bytes. The first line of the
// input is also taken as a found value, the second as an operator and the rest as the expected
// value, so the comparisons see every kind of text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/Console.h"
#include "app/ConsoleCompare.h"
#include "app/ConsoleLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<aq::ConsoleCommand> commands;
    std::string error;
    aq::Console::Load(text, commands, error);

    const auto first = text.find('\n');
    const auto second = first == std::string_view::npos ? first : text.find('\n', first + 1);
    const std::string found(text.substr(0, first));
    const std::string op(first == std::string_view::npos ? "" : text.substr(first + 1, second - first - 1));
    const std::string expected(second == std::string_view::npos ? "" : text.substr(second + 1));
    aq::ConsoleCompare::Op parsed;
    bool result = false;
    std::string why;
    if (aq::ConsoleCompare::ParseOp(op, parsed))
        aq::ConsoleCompare::Test(found, parsed, expected, result, why);
    for (auto each :
         {aq::ConsoleCompare::Op::Eq, aq::ConsoleCompare::Op::Lt, aq::ConsoleCompare::Op::Contains})
        aq::ConsoleCompare::Test(found, each, expected, result, why);

    int64_t n = 0;
    double d = 0;
    aq::ConsoleLine::ParseInt(found, n);
    aq::ConsoleLine::ParseReal(found, d);
    return 0;
}
