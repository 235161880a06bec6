/*
 * Turns the words of one split line into a ConsoleCommand: the first word picks a branch in Parse,
 * and that branch pulls its operands in order through a Reader, which holds the position and
 * writes the reason for a failure. Targets go through ConsoleTarget::Parse, numbers through
 * ConsoleLine and operators through ConsoleCompare, so syntax, ranges and scene names are settled
 * here while nothing is executed. Branches finish with End to refuse leftover words, except call
 * and echo, which take the rest of the line. Parse fills the command without resetting it, so it
 * expects a freshly constructed one.
 */
#include "app/ConsoleCommand.h"
#include "app/ConsoleLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/engine/Scenes.h"

namespace aq {
namespace {

bool Int(const std::string& s, int64_t& out) {
    return ConsoleLine::ParseInt(s, out);
}
bool Real(const std::string& s, double& out) {
    return ConsoleLine::ParseReal(s, out);
}

// Builds the list for the unknown-scene message; with no scenes registered it reads "none" rather
// than leaving a gap in the sentence.
std::string SceneList() {
    std::string s;
    for (const auto& n : Scenes::Names())
        s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "none" : s;
}

// Reads words one by one and says what was missing.
struct Reader {
    // Held by reference, as is the error text, so both must outlive the Reader.
    const std::vector<ConsoleToken>& w;
    // Index of the next unread word. It starts at 1 because word 0 is the verb.
    size_t i = 1;
    std::string& error;

    bool more() const { return i < w.size(); }
    // Takes the next word whether or not it was quoted, which is how a name or value with spaces
    // gets through. The position moves only on success.
    bool Word(std::string& out, const char* what) {
        // The comma operator assigns the message and then returns false; the other failures here
        // use the same form.
        if (!more()) return error = std::string("missing ") + what, false;
        out = w[i++].text;
        return true;
    }
    // Consumes the word only when it matches, so callers can try several keywords in turn at the
    // same position. A quoted word never matches, which lets a script quote a name that happens to
    // equal a keyword.
    bool Keyword(const char* kw) {
        if (more() && !w[i].quoted && w[i].text == kw) return ++i, true;
        return false;
    }
    // A target is a single word, so one with spaces has to be quoted in the script. The parser's
    // own reason is appended to what was being read.
    bool Target(ConsolePath& out, const char* what) {
        std::string t;
        if (!Word(t, what)) return false;
        std::string why;
        if (!ConsoleTarget::Parse(t, out, why))
            return error = std::string(what) + " \"" + t + "\": " + why, false;
        return true;
    }
    // Both bounds are inclusive. The number is stored before the range check, so after a failure
    // the output may hold the refused value.
    bool Count(int64_t& out, const char* what, int64_t lo, int64_t hi) {
        std::string t;
        if (!Word(t, what)) return false;
        if (!Int(t, out) || out < lo || out > hi)
            return error = std::string(what) + " \"" + t + "\" is not a whole number from " +
                           std::to_string(lo) + " to " + std::to_string(hi),
                   false;
        return true;
    }
    bool Number(double& out, const char* what) {
        std::string t;
        if (!Word(t, what)) return false;
        if (!Real(t, out)) return error = std::string(what) + " \"" + t + "\" is not a number", false;
        return true;
    }
    bool Op(ConsoleCompare::Op& out) {
        std::string t;
        if (!Word(t, "a comparison (== != < <= > >=)")) return false;
        // Word has already moved past the operator, hence i - 1. A quoted "==" is refused because
        // quoted words are plain strings.
        if (w[i - 1].quoted || !ConsoleCompare::ParseOp(t, out))
            return error = "\"" + t + "\" is not a comparison (== != < <= > >= contains !contains)", false;
        return true;
    }
    // Catches leftover words, so "frames 10 20" fails instead of silently dropping the 20.
    bool End() {
        if (more()) return error = "unexpected \"" + w[i].text + "\" at the end", false;
        return true;
    }
};

}  // namespace

// Kept by hand beside the branches of Parse: a new verb needs adding in both places, or the
// unknown-command message will not offer it.
const char* ConsoleCommand::Verbs() {
    return "seed, scene, frames, advance, call, click, key, axis, touch, ad, save, wallet, get, set, place, "
           "screenshot, echo, expect";
}

// Tests the verb against one branch after another, and each branch returns. In the && chains the
// operands are read left to right and reading stops at the first failure, so the error describes
// the earliest bad word.
bool ConsoleCommand::Parse(const std::vector<ConsoleToken>& words, ConsoleCommand& c, std::string& error) {
    // Must come before words[0] is touched; a blank or comment-only line splits into no words.
    if (words.empty()) return error = "an empty command", false;
    c.text = ConsoleLine::Join(words);
    Reader r{words, 1, error};
    const std::string& verb = words[0].text;
    if (words[0].quoted) return error = "a command cannot start with a quoted word", false;

    if (verb == "seed") {
        c.verb = Verb::Seed;
        return r.Count(c.count, "seed", 0, INT64_MAX) && r.End();
    }
    if (verb == "scene") {
        c.verb = Verb::Scene;
        if (!r.Word(c.name, "a scene name")) return false;
        // Looked up while parsing, so a misspelt scene name stops the script before any command
        // has run.
        if (!Scenes::Find(c.name))
            return error = "no scene named \"" + c.name + "\" (scenes: " + SceneList() + ")", false;
        return r.End();
    }
    if (verb == "frames") {
        c.verb = Verb::Frames;
        return r.Count(c.count, "frame count", 0, 100'000'000) && r.End();
    }
    if (verb == "advance") {
        c.verb = Verb::Advance;
        if (!r.Number(c.amount, "seconds")) return false;
        // NaN and infinity never get this far, since Real accepts only finite numbers; the two
        // comparisons therefore cover every bad value.
        if (c.amount < 0 || c.amount > 1e6) return error = "advance takes seconds from 0 to 1000000", false;
        return r.End();
    }
    if (verb == "call") {
        c.verb = Verb::Call;
        if (!r.Target(c.target, "an operation (Target.Operation)")) return false;
        // The last step has to be a member, because it becomes the operation's name below.
        if (c.target.steps.empty() || c.target.steps.back().kind != ConsoleStep::Kind::Member)
            return error = "call needs Target.Operation, e.g. call QuestManager.StartGame", false;
        // Splits the path in two: for QuestManager.StartGame the name becomes StartGame, and the
        // target keeps what comes before it.
        c.name = c.target.steps.back().name;
        c.target.steps.pop_back();
        // Words 0 and 1 are the verb and the path, so the arguments start at 2, and there may be
        // none. They are kept as tokens so the quoted flag survives until they are converted.
        // There is no End check because any number is accepted here.
        c.args.assign(words.begin() + 2, words.end());
        return true;
    }
    if (verb == "click") {
        c.verb = Verb::Click;
        return r.Target(c.target, "a button") && r.End();
    }
    if (verb == "key") {
        c.verb = Verb::Key;
        if (!r.Word(c.name, "a key name")) return false;
        if (!r.Word(c.value, "down, up or tap")) return false;
        if (c.value != "down" && c.value != "up" && c.value != "tap")
            return error = "key " + c.name + " takes down, up or tap, not \"" + c.value + "\"", false;
        return r.End();
    }
    if (verb == "axis") {
        c.verb = Verb::Axis;
        return r.Word(c.name, "an axis name") && r.Number(c.amount, "axis value") && r.End();
    }
    if (verb == "touch") {
        c.verb = Verb::Touch;
        double x = 0, y = 0;
        // "touch @Enemy[2]": where the main camera shows that object.
        if (r.more() && !Real(words[r.i].text, x)) {
            if (!r.Target(c.target, "an object or X Y")) return false;
        } else {
            if (!r.Number(x, "x") || !r.Number(y, "y")) return false;
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        }
        // The phase is optional: "touch 100 200" is a tap, while "touch 100 200 down" replaces the
        // default.
        c.name = "tap";
        if (r.more() && !r.Word(c.name, "phase")) return false;
        if (c.name != "tap" && c.name != "down" && c.name != "move" && c.name != "up")
            return error = "touch takes tap, down, move or up, not \"" + c.name + "\"", false;
        return r.End();
    }
    if (verb == "ad") {
        c.verb = Verb::Ad;
        if (r.Keyword("complete"))
            c.name = "complete";
        else if (r.Keyword("close"))
            c.name = "close";
        else if (r.Keyword("manual"))
            c.name = "manual";
        else if (r.Keyword("auto")) {
            // The second keyword is folded into one name, so "ad auto close" is stored as "auto
            // close", distinct from plain "close".
            if (r.Keyword("complete"))
                c.name = "auto complete";
            else if (r.Keyword("close"))
                c.name = "auto close";
            else
                return error = "ad auto takes complete or close", false;
        } else {
            return error = "ad takes complete, close, auto complete, auto close or manual", false;
        }
        return r.End();
    }
    if (verb == "save") {
        if (r.Keyword("set")) {
            c.verb = Verb::SaveSet;
            if (!r.Word(c.name, "a key") || !r.Word(c.value, "a type (int, float or string)")) return false;
            // The value field holds the type word for a moment; it is copied out here because the
            // next read overwrites it.
            const std::string type = c.value;
            if (!r.Word(c.value, "a value")) return false;
            int64_t n = 0;
            double d = 0;
            if (type == "int") {
                // The value is only checked, and stays as text. For int the limits are those of 32
                // bits, so 2147483647 passes and 2147483648 is refused.
                if (!Int(c.value, n) || n < INT32_MIN || n > INT32_MAX)
                    return error = "\"" + c.value + "\" is not a 32-bit whole number", false;
            } else if (type == "float") {
                if (!Real(c.value, d)) return error = "\"" + c.value + "\" is not a number", false;
            } else if (type != "string") {
                return error = "save set KEY takes int, float or string, not \"" + type + "\"", false;
            }
            // The type travels as the only argument: "save set coins int 5" gives name "coins",
            // value "5" and args holding "int".
            c.args = {ConsoleToken{type, false}};
            return r.End();
        }
        return error = "save takes set KEY TYPE VALUE", false;
    }
    if (verb == "wallet") {
        c.verb = Verb::WalletAdd;
        if (!r.Keyword("add")) return error = "wallet takes add AMOUNT", false;
        // The amount may be negative, so "wallet add -50" is accepted.
        return r.Count(c.count, "amount", INT32_MIN, INT32_MAX) && r.End();
    }
    if (verb == "get") {
        c.verb = Verb::Get;
        return r.Target(c.target, "a target") && r.End();
    }
    if (verb == "set") {
        c.verb = Verb::Set;
        return r.Target(c.target, "a target") && r.Word(c.value, "a value") && r.End();
    }
    if (verb == "place") {
        c.verb = Verb::Place;
        if (!r.Target(c.target, "the object to move")) return false;
        // The bare word "at" separates the two targets, each of which is one word.
        if (!r.Keyword("at")) return error = "place takes A at B", false;
        return r.Target(c.other, "the place to move to") && r.End();
    }
    if (verb == "screenshot") {
        c.verb = Verb::Screenshot;
        return r.Word(c.name, "a file name") && r.End();
    }
    if (verb == "echo") {
        c.verb = Verb::Echo;
        // Rebuilt from the tokens, so runs of blanks outside quotes shrink to one space, and
        // quoted words get their quotes back.
        c.value = ConsoleLine::Join(words, 1);
        return true;
    }
    if (verb == "expect") {
        // The keyword forms are tried first, and anything else falls through to the general
        // comparison at the end. A target spelled like one of these keywords reaches that
        // comparison if it is quoted.
        if (r.Keyword("active")) {
            c.verb = Verb::ExpectActive;
            if (!r.Target(c.target, "a target") || !r.Word(c.value, "true or false")) return false;
            if (c.value != "true" && c.value != "false")
                return error = "expect active takes true or false, not \"" + c.value + "\"", false;
            return r.End();
        }
        if (r.Keyword("text")) {
            c.verb = Verb::ExpectText;
            if (!r.Target(c.target, "a target")) return false;
            // The operator may be left out. With one word remaining, as in expect text Title
            // "Hello", that word is the text and op keeps its default Eq; with two or more, the
            // next one must be an operator.
            if (words.size() - r.i >= 2 && !r.Op(c.op)) return false;
            if (c.op != ConsoleCompare::Op::Eq && c.op != ConsoleCompare::Op::Ne &&
                c.op != ConsoleCompare::Op::Contains && c.op != ConsoleCompare::Op::NotContains)
                return error = "expect text compares with ==, !=, contains or !contains", false;
            return r.Word(c.value, "the expected text") && r.End();
        }
        if (r.Keyword("log")) {
            c.verb = Verb::ExpectLog;
            if (!r.Op(c.op)) return false;
            if (c.op != ConsoleCompare::Op::Contains && c.op != ConsoleCompare::Op::NotContains)
                return error = "expect log takes contains or !contains", false;
            return r.Word(c.value, "the text to look for") && r.End();
        }
        if (r.Keyword("count")) {
            c.verb = Verb::ExpectCount;
            if (!r.Target(c.target, "what to count (@Tag, Type or @Tag:Type)")) return false;
            // Allows at most one step, and it must be a Pick, so a path that goes on to a member
            // is refused.
            for (const auto& s : c.target.steps)
                if (s.kind != ConsoleStep::Kind::Pick || c.target.steps.size() > 1)
                    return error = "expect count counts @Tag, Type or @Tag:Type", false;
            // A bare path with no steps names neither a tag nor a component class, so there is
            // nothing to count.
            if (c.target.head == ConsolePath::Head::Path && c.target.steps.empty())
                return error = "expect count counts @Tag, Type or @Tag:Type; \"" + c.target.name +
                               "\" is not a component class",
                       false;
            if (!r.Op(c.op)) return false;
            return r.Count(c.count, "count", 0, INT32_MAX) && r.End();
        }
        if (r.Keyword("wallet")) {
            c.verb = Verb::ExpectWallet;
            return r.Op(c.op) && r.Count(c.count, "amount", INT32_MIN, INT32_MAX) && r.End();
        }
        if (r.Keyword("save")) {
            c.verb = Verb::ExpectSave;
            return r.Word(c.name, "a key") && r.Op(c.op) && r.Word(c.value, "a value") && r.End();
        }
        // No keyword matched, so nothing after "expect" has been consumed and the target is read
        // from there.
        c.verb = Verb::ExpectValue;
        return r.Target(c.target, "a target") && r.Op(c.op) && r.Word(c.value, "a value") && r.End();
    }
    error = "unknown command \"" + verb + "\" (commands: " + Verbs() + ")";
    return false;
}

}  // namespace aq
