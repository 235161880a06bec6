/*
 * Converts between script text and words, and reads words as numbers. Split scans a line once from
 * left to right, removing quotes and escapes but recording in each token that it was quoted; Join
 * uses that flag to put them back. The two number readers accept a word only if it is consumed to
 * its last character.
 */
#include "app/ConsoleLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace aq {

// A blank or comment-only line succeeds with no words. On failure, out still holds the words read
// before the bad one. For example, echo "a \"b\"" # note gives echo and the quoted word a "b".
bool ConsoleLine::Split(std::string_view line, std::vector<ConsoleToken>& out, std::string& error) {
    out.clear();
    size_t i = 0;
    const size_t n = line.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < n) {
        while (i < n && blank(line[i]))
            ++i;
        if (i >= n || line[i] == '#') break;
        ConsoleToken t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // A backslash as the last character leaves closed false, so the line is
                    // reported as an unclosed string.
                    if (i >= n) break;
                    const char e = line[i++];
                    if (e == '"' || e == '\\')
                        t.text += e;
                    else if (e == 'n')
                        t.text += '\n';
                    else {
                        error =
                            std::string("unknown escape \\") + e + " in a quoted string (use \\\" or \\\\)";
                        return false;
                    }
                    continue;
                }
                t.text += c;
            }
            if (!closed) {
                error = "a quoted string is not closed";
                return false;
            }
            // Stops "abc"def from becoming two words; a comment may follow the closing quote
            // directly.
            if (i < n && !blank(line[i]) && line[i] != '#') {
                error = "a quoted string must be followed by a blank";
                return false;
            }
        } else {
            // Only blanks end an unquoted word, so a # in the middle, as in a#b, stays part of it.
            while (i < n && !blank(line[i])) {
                if (line[i] == '"') {
                    error = "a quote inside a word (put the whole word in quotes)";
                    return false;
                }
                t.text += line[i++];
            }
        }
        out.push_back(std::move(t));
    }
    return true;
}

std::string ConsoleLine::Join(const std::vector<ConsoleToken>& tokens, size_t from) {
    std::string s;
    for (size_t i = from; i < tokens.size(); ++i) {
        if (i > from) s += ' ';
        if (!tokens[i].quoted) {
            s += tokens[i].text;
            continue;
        }
        s += '"';
        for (char c : tokens[i].text) {
            // Escapes what Split would otherwise take as the end of the string or the start of an
            // escape.
            if (c == '"' || c == '\\') s += '\\';
            s += c;
        }
        s += '"';
    }
    return s;
}

bool ConsoleLine::ParseInt(std::string_view v, int64_t& out) {
    // std::from_chars does not accept a leading plus, so it is dropped first; a lone "+" then
    // becomes empty and fails.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // Comparing p with the end refuses "12x", and ec reports values too large for 64 bits.
    return !v.empty() && ec == std::errc() && p == v.data() + v.size();
}

bool ConsoleLine::ParseReal(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The finite check refuses "inf" and "nan", and also numbers that overflow, such as 1e999.
    return end == word.c_str() + word.size() && std::isfinite(out);
}

}  // namespace aq
