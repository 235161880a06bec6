/*
 * Decides whether a found value satisfies an operator and an expected value, both given as text.
 * Test tries the readings from strictest to loosest: numbers, truth values, vectors, then plain
 * text, and uses the first that fits both sides. ParseOp and Name translate operators through one
 * shared table. A false return from Test means the comparison makes no sense, which is different
 * from a comparison that was made and came out false in result.
 */
#include "app/ConsoleCompare.h"
#include "app/ConsoleLine.h"

#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

namespace aq {
namespace {

// Needs at least two numbers separated by whitespace, so a single number is not a vector, and one
// word that is not a number rejects the whole text.
bool Numbers(const std::string& s, std::vector<double>& out) {
    std::istringstream in(s);
    std::string word;
    out.clear();
    while (in >> word) {
        double d = 0;
        if (!ConsoleLine::ParseReal(word, d)) return false;
        out.push_back(d);
    }
    return out.size() > 1;
}

// "true"/"false" and, to meet a truth value, 1 and 0.
bool Truth(const std::string& s, bool& out) {
    if (s == "true" || s == "True" || s == "1") return out = true, true;
    if (s == "false" || s == "False" || s == "0") return out = false, true;
    return false;
}

bool Close(double a, double b) {
    // Floats are stored in single precision and printed with six digits.
    return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// Takes the sign of found minus expected. The contains operators have no meaning here and give
// false; Test handles them before it gets this far.
bool Order(int sign, ConsoleCompare::Op op) {
    switch (op) {
        case ConsoleCompare::Op::Eq:
            return sign == 0;
        case ConsoleCompare::Op::Ne:
            return sign != 0;
        case ConsoleCompare::Op::Lt:
            return sign < 0;
        case ConsoleCompare::Op::Le:
            return sign <= 0;
        case ConsoleCompare::Op::Gt:
            return sign > 0;
        case ConsoleCompare::Op::Ge:
            return sign >= 0;
        default:
            return false;
    }
}

// One table for reading and naming the operators, so the two cannot drift apart.
constexpr std::pair<ConsoleCompare::Op, const char*> kOps[] = {
    {ConsoleCompare::Op::Eq, "=="},
    {ConsoleCompare::Op::Ne, "!="},
    {ConsoleCompare::Op::Lt, "<"},
    {ConsoleCompare::Op::Le, "<="},
    {ConsoleCompare::Op::Gt, ">"},
    {ConsoleCompare::Op::Ge, ">="},
    {ConsoleCompare::Op::Contains, "contains"},
    {ConsoleCompare::Op::NotContains, "!contains"},
};

}  // namespace

bool ConsoleCompare::ParseOp(std::string_view t, Op& out) {
    for (const auto& [op, name] : kOps)
        if (t == name) return out = op, true;
    return false;
}

const char* ConsoleCompare::Name(Op op) {
    for (const auto& [o, name] : kOps)
        if (o == op) return name;
    return "?";
}

bool ConsoleCompare::Test(const std::string& found, Op op, const std::string& expected, bool& result,
                          std::string& why) {
    // Substring search comes first and works on the raw text, so "contains 1" finds the digit in
    // "210" without any numeric reading.
    if (op == Op::Contains || op == Op::NotContains) {
        const bool has = found.find(expected) != std::string::npos;
        result = op == Op::Contains ? has : !has;
        return true;
    }
    double a = 0, b = 0;
    if (ConsoleLine::ParseReal(found, a) && ConsoleLine::ParseReal(expected, b)) {
        // Near-equal numbers count as sign 0, so they satisfy <= and >= but not < or >.
        const int sign = Close(a, b) ? 0 : (a < b ? -1 : 1);
        result = Order(sign, op);
        return true;
    }
    bool ta = false, tb = false;
    // Reached only when at least one side is not a number. That is how "1" meets "true", while "1"
    // against "0" was already compared numerically.
    if (Truth(found, ta) && Truth(expected, tb)) {
        if (op != Op::Eq && op != Op::Ne) return why = "true and false cannot be ordered", false;
        // Equality compared with "the operator is Eq" flips the answer for Ne: true != false gives
        // false == false, which is true. The vector and text cases below do the same.
        result = (ta == tb) == (op == Op::Eq);
        return true;
    }
    std::vector<double> va, vb;
    if (Numbers(found, va) && Numbers(expected, vb)) {
        if (op != Op::Eq && op != Op::Ne) return why = "vectors cannot be ordered", false;
        // Vectors of different lengths are unequal; the loop then does not run, so it cannot index
        // past the shorter one.
        bool same = va.size() == vb.size();
        for (size_t i = 0; same && i < va.size(); ++i)
            same = Close(va[i], vb[i]);
        result = same == (op == Op::Eq);
        return true;
    }
    // Plain text has no order here, so < and the like are reported as an error rather than
    // answered.
    if (op != Op::Eq && op != Op::Ne)
        return why = "\"" + found + "\" is not a number, so it cannot be ordered", false;
    result = (found == expected) == (op == Op::Eq);
    return true;
}

}  // namespace aq
