/*
 * Tests the console's text-level parts without a world. ConsoleLine cuts a script line into
 * tokens, ConsoleTarget turns a target word into a head with steps, and ConsoleCompare decides an
 * expectation between two texts. Each is fed tables of good and bad input, and a refusal has to
 * come back as false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ConsoleCompare.h"
#include "app/ConsoleLine.h"
#include "app/ConsoleTarget.h"

namespace aq {
namespace {

// Quotes keep spaces and # inside one word, a backslash escapes a quote or another backslash, and
// an empty pair of quotes still yields a word. A line holding only a comment succeeds with no
// words.
TEST(ConsoleLine, SplitsWordsQuotesAndComments) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"frames 10", {"frames", "10"}},
        {"  key\tA  tap  ", {"key", "A", "tap"}},
        {"advance 2.5   # seconds", {"advance", "2.5"}},
        {"# only a comment", {}},
        {"expect text T \"0 - 5\"", {"expect", "text", "T", "0 - 5"}},
        {"echo \"a # not a comment\"", {"echo", "a # not a comment"}},
        {"echo \"say \\\"hi\\\" \\\\ done\"", {"echo", "say \"hi\" \\ done"}},
        {"echo \"\"", {"echo", ""}},
    };
    for (const Case& c : cases) {
        std::vector<ConsoleToken> tokens;
        std::string error;
        ASSERT_TRUE(ConsoleLine::Split(c.line, tokens, error)) << c.line << ": " << error;
        std::vector<std::string> words;
        for (const auto& t : tokens)
            words.push_back(t.text);
        EXPECT_EQ(words, c.words) << c.line;
    }
}

// Refuses an unclosed quote, an unknown escape, and a quote that touches other text on either
// side.
TEST(ConsoleLine, RejectsBrokenQuotes) {
    for (const char* line :
         {"echo \"open", "echo \"bad \\q escape\"", "echo \"glued\"word", "echo half\"quote"}) {
        std::vector<ConsoleToken> tokens;
        std::string error;
        EXPECT_FALSE(ConsoleLine::Split(line, tokens, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

// Join must bring back the quotes and escapes that Split removed, so the joined text equals the
// original line.
TEST(ConsoleLine, JoinQuotesWhatNeedsIt) {
    std::vector<ConsoleToken> tokens;
    std::string error;
    ASSERT_TRUE(ConsoleLine::Split("expect text T \"a \\\"b\\\"\"", tokens, error));
    EXPECT_EQ(ConsoleLine::Join(tokens), "expect text T \"a \\\"b\\\"\"");
}

TEST(ConsoleTarget, ParsesHeadsAndSteps) {
    ConsolePath p;
    std::string error;
    ASSERT_TRUE(ConsoleTarget::Parse("@Enemy[2]:Transform.position", p, error)) << error;
    EXPECT_EQ(p.head, ConsolePath::Head::Tag);
    EXPECT_EQ(p.name, "Enemy");
    EXPECT_EQ(p.index, 2);
    ASSERT_EQ(p.steps.size(), 2u);
    // A colon picks a component on the tagged object; the dot after it then names a member.
    EXPECT_EQ(p.steps[0].kind, ConsoleStep::Kind::Pick);
    EXPECT_EQ(p.steps[1].name, "position");

    ASSERT_TRUE(ConsoleTarget::Parse("Transform.child[3].list[0]", p, error)) << error;
    EXPECT_EQ(p.head, ConsolePath::Head::Type);
    // The same p is reused, so three steps here rather than five also shows that Parse drops the
    // earlier ones.
    ASSERT_EQ(p.steps.size(), 3u);
    EXPECT_EQ(p.steps[0].kind, ConsoleStep::Kind::Child);
    EXPECT_EQ(p.steps[0].index, 3);
    EXPECT_EQ(p.steps[1].kind, ConsoleStep::Kind::Member);
    EXPECT_EQ(p.steps[2].kind, ConsoleStep::Kind::Index);

    ASSERT_TRUE(ConsoleTarget::Parse("Canvas/Menu/PlayBtn", p, error)) << error;
    EXPECT_EQ(p.head, ConsolePath::Head::Path);
    ASSERT_TRUE(ConsoleTarget::Parse("/Transform", p, error)) << error;
    EXPECT_EQ(p.head, ConsolePath::Head::Path)
        << "a leading / names an object even when a class has the name";

    // Covers missing names, unbalanced brackets, a negative index, an unknown class and an index
    // too large for 64 bits.
    for (const char* bad : {"", "@", "@T[", "@T[-1]", "X.", "X:", "X[1", "X[1]]", "X]", "X:NoSuchClass",
                            ".field", "X[99999999999999999999]"}) {
        EXPECT_FALSE(ConsoleTarget::Parse(bad, p, error)) << bad;
    }
}

// Values that read as numbers or vectors compare as such with a small tolerance, so 0.3 equals
// 0.30000001. Truth values match across spellings, and other text must match exactly.
TEST(ConsoleCompare, ComparesNumbersVectorsTruthAndText) {
    using Op = ConsoleCompare::Op;
    struct Case {
        const char* found;
        Op op;
        const char* expected;
        bool result;
    };
    const Case cases[] = {
        {"5", Op::Eq, "5", true},
        {"5", Op::Eq, "5.0", true},
        {"0.3", Op::Eq, "0.30000001", true},
        {"30", Op::Ge, "30", true},
        {"29", Op::Ge, "30", false},
        {"-2", Op::Lt, "1", true},
        {"10", Op::Gt, "9", true},  // as numbers, not as text
        {"1 2 3", Op::Eq, "1 2 3.00001", true},
        {"1 2 3", Op::Ne, "1 2 4", true},
        {"true", Op::Eq, "true", true},
        {"true", Op::Eq, "1", true},
        {"false", Op::Ne, "True", true},
        {"Player", Op::Eq, "Player", true},
        {"Player", Op::Ne, "Enemy", true},
        {"0 - 5", Op::Contains, "- 5", true},
        {"0 - 5", Op::NotContains, "6", true},
        {"", Op::Eq, "", true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a Test that never writes its result
        // cannot pass.
        bool result = !c.result;
        std::string why;
        ASSERT_TRUE(ConsoleCompare::Test(c.found, c.op, c.expected, result, why)) << c.found << why;
        EXPECT_EQ(result, c.result) << c.found << " " << ConsoleCompare::Name(c.op) << " " << c.expected;
    }
    bool result = false;
    std::string why;
    // Ordering is refused outright for text and truth values: Test itself returns false instead of
    // reporting a comparison that did not hold.
    EXPECT_FALSE(ConsoleCompare::Test("Player", Op::Lt, "Q", result, why)) << "text has no order";
    EXPECT_FALSE(ConsoleCompare::Test("true", Op::Gt, "false", result, why));
}

}  // namespace
}  // namespace aq
