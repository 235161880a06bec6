/*
 * Finds the default of an integer key by name, trying the fixed names before the numbered attack
 * counts.
 */
#include "core/SaveKeys.h"

#include <cctype>

namespace aq::keys {

namespace {
// "prefix" followed by a decimal number with no leading zero.
bool IsNumbered(std::string_view key, std::string_view prefix) {
    if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return false;
    std::string_view digits = key.substr(prefix.size());
    // A lone "0" is accepted, so "AttackCount0" gives 2, while "AttackCount01" falls through to 0.
    if (digits.size() > 1 && digits[0] == '0') return false;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

int ReadDefault(std::string_view key) {
    for (const IntKey& k : kIntKeys)
        if (key == k.name) return k.readDefault;
    if (IsNumbered(key, AttackCountPrefix)) return AttackCountDefault;
    return 0;
}

}  // namespace aq::keys
