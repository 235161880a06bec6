#include "app/ConsoleCompare.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace aq {
namespace {

bool Number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool Numbers(const std::string& s, std::vector<double>& out) {
    std::istringstream in(s);
    std::string word;
    out.clear();
    while (in >> word) {
        double d = 0;
        if (!Number(word, d)) return false;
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

}  // namespace

bool ConsoleCompare::ParseOp(std::string_view t, Op& out) {
    if (t == "==")
        out = Op::Eq;
    else if (t == "!=")
        out = Op::Ne;
    else if (t == "<")
        out = Op::Lt;
    else if (t == "<=")
        out = Op::Le;
    else if (t == ">")
        out = Op::Gt;
    else if (t == ">=")
        out = Op::Ge;
    else if (t == "contains")
        out = Op::Contains;
    else if (t == "!contains")
        out = Op::NotContains;
    else
        return false;
    return true;
}

const char* ConsoleCompare::Name(Op op) {
    switch (op) {
        case Op::Eq:
            return "==";
        case Op::Ne:
            return "!=";
        case Op::Lt:
            return "<";
        case Op::Le:
            return "<=";
        case Op::Gt:
            return ">";
        case Op::Ge:
            return ">=";
        case Op::Contains:
            return "contains";
        case Op::NotContains:
            return "!contains";
    }
    return "?";
}

bool ConsoleCompare::Test(const std::string& found, Op op, const std::string& expected, bool& result,
                          std::string& why) {
    if (op == Op::Contains || op == Op::NotContains) {
        const bool has = found.find(expected) != std::string::npos;
        result = op == Op::Contains ? has : !has;
        return true;
    }
    double a = 0, b = 0;
    if (Number(found, a) && Number(expected, b)) {
        const int sign = Close(a, b) ? 0 : (a < b ? -1 : 1);
        result = Order(sign, op);
        return true;
    }
    bool ta = false, tb = false;
    if (Truth(found, ta) && Truth(expected, tb)) {
        if (op != Op::Eq && op != Op::Ne) return why = "true and false cannot be ordered", false;
        result = (ta == tb) == (op == Op::Eq);
        return true;
    }
    std::vector<double> va, vb;
    if (Numbers(found, va) && Numbers(expected, vb)) {
        if (op != Op::Eq && op != Op::Ne) return why = "vectors cannot be ordered", false;
        bool same = va.size() == vb.size();
        for (size_t i = 0; same && i < va.size(); ++i)
            same = Close(va[i], vb[i]);
        result = same == (op == Op::Eq);
        return true;
    }
    if (op != Op::Eq && op != Op::Ne)
        return why = "\"" + found + "\" is not a number, so it cannot be ordered", false;
    result = (found == expected) == (op == Op::Eq);
    return true;
}

}  // namespace aq
