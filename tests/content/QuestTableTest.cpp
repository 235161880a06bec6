/*
 * Checks how the quest table is found, read and refused. Load takes a path and Parse takes text
 * plus the name to quote; both return something that tests false on failure and leave the reason
 * in the error string. The shipped table is spot-checked first, then deliberately broken tables go
 * through Parse and the tests look for the file name, the place and the offending value in the
 * message. The small JSON builders keep the rest of a table valid, so a refusal can be traced to
 * the one thing a case changed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ScopedEnv.h"
#include "content/QuestTable.h"

namespace aq {
namespace {

TEST(QuestTableFile, TheGamesTableLoadsWithItsThirtyOneRows) {
    std::string error;
    // The path lookup honours AQ_DATA_DIR, so a value set in the environment of the test run
    // decides which table is checked here.
    auto table = QuestTable::Load(GameDataFile(QuestTable::kFileName), error);
    ASSERT_TRUE(table) << error;
    // Fatal, because the lines below index rows up to 30 and would read past the end of a shorter
    // table.
    ASSERT_EQ(table->rows.size(), 31u);
    EXPECT_EQ(table->rows[1].SetAfterLevel, 2);
    EXPECT_EQ(table->rows[1].EnemyKillInLevel, 3);
    EXPECT_EQ(table->rows[5].SetAfterLevel, 12);  // "Unlocks at Level 12" before the first kid quest
    EXPECT_EQ(table->rows[11].SetAfterLevel, 17);
    EXPECT_EQ(table->rows[15].SetAfterLevel, 25);
    EXPECT_EQ(table->rows[19].SetAfterLevel, 35);
    EXPECT_EQ(table->rows[30].QuestObjective, "You are the guardian of the jungle.");
}

TEST(QuestTableFile, DataIsReadFromBesideTheProgramUnlessAqDataDirNamesAFolder) {
    // Built from the running executable's own location, so the expected path does not depend on
    // the working directory the tests are started from.
    const std::filesystem::path beside =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data" / "quests.json";
    struct Case {
        const char* env;
        std::filesystem::path expected;
    };
    // An empty variable counts as unset, giving the same path as the null case. The last case
    // compares the path only; the test does not open anything in that folder.
    const Case cases[] = {{nullptr, beside}, {"", beside}, {"/srv/aq", "/srv/aq/quests.json"}};
    for (const Case& c : cases) {
        // Declared inside the loop body, so one case's setting is destroyed before the next case
        // makes its own.
        test::ScopedEnv env("AQ_DATA_DIR", c.env);
        EXPECT_EQ(GameDataFile("quests.json"), c.expected) << (c.env ? c.env : "(unset)");
    }
}

// A complete row whose index is 0 and whose one check point meets its count of 1. Used twice in a
// row list, it makes the second copy wrong, since position 1 then still says index 0.
const char* kRow =
    R"({"index": 0, "SetAfterLevel": 1, "QuestObjective": "Go.", "EnemyKillInLevel": 0, "EatsInLevel": 0,
        "CheckPointsInLevel": 1, "start": [0, 0, 0], "checkPoints": [{"name": "Mark", "position": [1, 0, 1]}]})";

struct BadCase {
    const char* what;
    // Owns its text because most cases are built from the temporary string that Rows returns; a
    // plain pointer would be left dangling.
    std::string text;
    const char* message;  // part of the refusal
};
class QuestTableRefusal : public ::testing::TestWithParam<BadCase> {};

// Runs once for each BadCase listed below. The file name and the reason are searched for
// separately, so the wording between them may change without breaking the cases.
TEST_P(QuestTableRefusal, NamesTheFileTheRowAndTheReason) {
    const BadCase c = GetParam();
    std::string error;
    EXPECT_FALSE(QuestTable::Parse(c.text, "quests.json", error)) << c.what;
    EXPECT_NE(error.find("quests.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
}

std::string Rows(const std::string& rows) {
    return "{\"rows\": [" + rows + "]}";
}

// The first three cases concern the table as a whole, so their messages carry no row number; the
// others must name the row. The missing-field row lacks several fields, and the one expected is
// QuestObjective, the first absent in the usual order. In the case of levels going down, 3 and 2
// are each acceptable alone, and the refusal comes from comparing row 1 with row 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestTableRefusal,
    ::testing::Values(
        BadCase{"not json", "{rows: [", "not valid JSON"}, BadCase{"no rows", "{}", "\"rows\" is missing"},
        BadCase{"empty rows", Rows(""), "at least one row"},
        BadCase{"missing field", Rows(R"({"index": 0, "SetAfterLevel": 1})"),
                "row 0: \"QuestObjective\" is missing"},
        BadCase{"wrong index", Rows(std::string(kRow) + "," + kRow), "row 1: \"index\" is 0"},
        BadCase{"negative kills",
                Rows(R"({"index": 0, "SetAfterLevel": 1, "QuestObjective": "Go.", "EnemyKillInLevel": -2,
                         "EatsInLevel": 0, "CheckPointsInLevel": 0, "start": [0, 0, 0]})"),
                "row 0: \"EnemyKillInLevel\" is -2"},
        BadCase{"text for a number",
                Rows(R"({"index": 0, "SetAfterLevel": "one", "QuestObjective": "Go.", "EnemyKillInLevel": 0,
                         "EatsInLevel": 0, "CheckPointsInLevel": 0, "start": [0, 0, 0]})"),
                "row 0: \"SetAfterLevel\" must be a whole number"},
        BadCase{"bad start",
                Rows(R"({"index": 0, "SetAfterLevel": 1, "QuestObjective": "Go.", "EnemyKillInLevel": 0,
                         "EatsInLevel": 0, "CheckPointsInLevel": 0, "start": [0, 0]})"),
                "row 0: \"start\" must be three numbers"},
        BadCase{"too few check points",
                Rows(R"({"index": 0, "SetAfterLevel": 1, "QuestObjective": "Go.", "EnemyKillInLevel": 0,
                         "EatsInLevel": 0, "CheckPointsInLevel": 2, "start": [0, 0, 0],
                         "checkPoints": [{"name": "Mark", "position": [1, 0, 1]}]})"),
                "row 0: needs 2 check points but 1"},
        BadCase{"levels going down",
                Rows(R"({"index": 0, "SetAfterLevel": 3, "QuestObjective": "Go.", "EnemyKillInLevel": 0,
                         "EatsInLevel": 0, "CheckPointsInLevel": 0, "start": [0, 0, 0]},
                        {"index": 1, "SetAfterLevel": 2, "QuestObjective": "Go.", "EnemyKillInLevel": 0,
                         "EatsInLevel": 0, "CheckPointsInLevel": 0, "start": [0, 0, 0]})"),
                "row 1: \"SetAfterLevel\" 2 is below"},
        BadCase{"unknown counting",
                Rows(R"({"index": 0, "SetAfterLevel": 1, "QuestObjective": "Go.", "EnemyKillInLevel": 0,
                         "EatsInLevel": 0, "CheckPointsInLevel": 0, "start": [0, 0, 0], "countedBy": "Magic"})"),
                "row 0: \"countedBy\" is \"Magic\""}));

// One row with one field replaced by `value` as written ("" leaves the row as it is).
std::string RowWith(const std::string& field, const std::string& value) {
    std::string row = R"({"index": 0, "SetAfterLevel": 1, "QuestObjective": "Go.", "EnemyKillInLevel": 0,
        "EatsInLevel": 0, "CheckPointsInLevel": 1, "start": [0, 0, 0], "yaw": 0, "hares": 0,
        "checkPoints": [{"name": "Mark", "position": [1, 0, 1]}]})";
    if (field.empty()) return Rows(row);
    // Quotes, colon and one space are included so that the match is a whole key. The field must
    // occur in the row above, since the result of the search is used without a check.
    const std::string key = "\"" + field + "\": ";
    const auto at = row.find(key) + key.size();
    // Arrays contain commas, so their end is the closing bracket, taken in with the + 1; other
    // values stop before the next comma or brace. For "yaw" this replaces the single character 0,
    // while for "start" it replaces the nine characters of [0, 0, 0].
    const auto end =
        field == "start" || field == "position" ? row.find(']', at) + 1 : row.find_first_of(",}", at);
    return Rows(row.replace(at, end - at, value));
}

TEST(QuestTableFile, ValuesThatBreakTheLevelAreRefusedWithTheFieldAndTheValueAsWritten) {
    struct Case {
        const char* field;
        const char* value;
        const char* message;
    };
    // The values probe different number limits. 1e300 fits a double but not a float, 3e38 still
    // fits a float, and 1e999 fits neither, so it is refused while the text is being read and
    // reported by line and column. 4294967297 is 2^32 + 1, which cut to 32 bits would become 1 and
    // pass as a level; 18446744073709551615 is the largest unsigned 64-bit value, and the 23-digit
    // numbers go beyond that. Messages must repeat the number as written, not a rounded or wrapped
    // one.
    const Case cases[] = {
        {"start", "[0, 0, 1e300]", "row 0: \"start\" z is 1e300, outside -100.0 to 100.0"},
        {"start", "[3e38, 0, 0]", "row 0: \"start\" x is 3e38, outside"},
        {"start", "[0, 1e999, 0]", "at line 2, column 69: the number 1e999 is too large for any field"},
        {"start", "[0, -500, 0]", "row 0: \"start\" y is -500, outside -10.0 to 50.0"},
        {"position", "[1, 0, -1e39]", "row 0: check point 0: \"position\" z is -1e39, outside"},
        {"yaw", "1e300", "row 0: \"yaw\" is 1e300, outside -360.0 to 360.0"},
        {"yaw", "\"north\"", "row 0: \"yaw\" must be a number"},
        {"hares", "1000000", "row 0: \"hares\" is 1000000, outside 0 to 32"},
        {"EatsInLevel", "1000000", "row 0: \"EatsInLevel\" is 1000000, outside 0 to 20"},
        {"EnemyKillInLevel", "101", "row 0: \"EnemyKillInLevel\" is 101, outside 0 to 100"},
        {"CheckPointsInLevel", "65", "row 0: \"CheckPointsInLevel\" is 65, outside 0 to 64"},
        {"EnemyKillInLevel", "18446744073709551615", "\"EnemyKillInLevel\" is 18446744073709551615, outside"},
        {"EnemyKillInLevel", "99999999999999999999999",
         "\"EnemyKillInLevel\" is 99999999999999999999999, outside"},
        {"EnemyKillInLevel", "-99999999999999999999999", "\"EnemyKillInLevel\" is -99999999999999999999999"},
        {"SetAfterLevel", "4294967297", "row 0: \"SetAfterLevel\" is 4294967297, outside 1 to 1000"},
        {"EatsInLevel", "2.5", "row 0: \"EatsInLevel\" must be a whole number (it is 2.5)"},
    };
    for (const Case& c : cases) {
        const std::string text = RowWith(c.field, c.value);
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(QuestTable::Parse(text, "quests.json", error));
        EXPECT_NE(error.find(std::string("quests.json: ")), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // The control for the loop above: the unchanged row parses, so those refusals come from the
    // replaced value. It also shows that "countedBy" may be left out.
    std::string error;
    EXPECT_TRUE(QuestTable::Parse(RowWith("", ""), "quests.json", error))
        << "the base row is fine: " << error;
}

TEST(QuestTableFile, ASyntaxErrorGivesItsLineAndColumn) {
    struct Case {
        std::string text;
        const char* place;
    };
    // Lines and columns count from 1 and point at the first character that cannot continue the
    // text: the r of the unquoted key, the second comma, the 2 after the 1. When the text simply
    // ends, the place is one past its last character, so ten characters give column 11 and empty
    // text gives column 1.
    const Case cases[] = {
        {"{rows: [", "line 1, column 2"},
        {"{\"rows\": [\n  {\"index\": 0,,\n", "line 2, column 15"},
        {"{\"rows\": [\n\n   1 2]}", "line 3, column 6"},
        {"{\"rows\": [", "line 1, column 11"},
        {"", "line 1, column 1"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(QuestTable::Parse(c.text, "quests.json", error));
        EXPECT_NE(error.find(std::string("quests.json: not valid JSON at ") + c.place), std::string::npos)
            << c.text << " -> " << error;
    }
}

TEST(QuestTableFile, OnlyNamesWithTheRowsWordCountForButterfliesAndBalls) {
    std::string rows;
    // Six filler rows bring the row under test to position 6, since an index must equal its
    // position. Their levels are all 1, because a level may not fall below the one before it.
    for (int i = 0; i < 6; ++i)
        rows += R"({"index": )" + std::to_string(i) +
                R"(, "SetAfterLevel": 1, "QuestObjective": "Go.", "EnemyKillInLevel": 0, "EatsInLevel": 0,
                     "CheckPointsInLevel": 0, "start": [0, 0, 0]},)";
    // Two check points are listed and two are needed, so a plain count would accept the row.
    // Butterfly1 counts and Flower does not, which leaves 1 of 2.
    rows +=
        R"({"index": 6, "SetAfterLevel": 1, "QuestObjective": "Go.", "EnemyKillInLevel": 0, "EatsInLevel": 0,
                "CheckPointsInLevel": 2, "start": [0, 0, 0],
                "checkPoints": [{"name": "Butterfly1", "position": [0, 0, 0]}, {"name": "Flower", "position": [0, 0, 0]}]})";
    std::string error;
    EXPECT_FALSE(QuestTable::Parse(Rows(rows), "quests.json", error));
    EXPECT_NE(error.find("row 6: needs 2 check points but 1 that count"), std::string::npos) << error;
}

TEST(QuestTableFile, AMissingFileIsRefusedWithItsName) {
    std::string error;
    EXPECT_FALSE(QuestTable::Load("/nonexistent/quests.json", error));
    // Load quotes the path it was given, so the message shows where the file was looked for.
    EXPECT_NE(error.find("/nonexistent/quests.json: cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace aq
