#include <gtest/gtest.h>

#include <filesystem>

#include "ScopedEnv.h"
#include "content/QuestTable.h"

namespace aq {
namespace {

TEST(QuestTableFile, TheGamesTableLoadsWithItsThirtyOneRows) {
    std::string error;
    auto table = QuestTable::Load(GameDataFile(QuestTable::kFileName), error);
    ASSERT_TRUE(table) << error;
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
    const std::filesystem::path beside =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data" / "quests.json";
    struct Case {
        const char* env;
        std::filesystem::path expected;
    };
    const Case cases[] = {{nullptr, beside}, {"", beside}, {"/srv/aq", "/srv/aq/quests.json"}};
    for (const Case& c : cases) {
        test::ScopedEnv env("AQ_DATA_DIR", c.env);
        EXPECT_EQ(GameDataFile("quests.json"), c.expected) << (c.env ? c.env : "(unset)");
    }
}

const char* kRow =
    R"({"index": 0, "SetAfterLevel": 1, "QuestObjective": "Go.", "EnemyKillInLevel": 0, "EatsInLevel": 0,
        "CheckPointsInLevel": 1, "start": [0, 0, 0], "checkPoints": [{"name": "Mark", "position": [1, 0, 1]}]})";

struct BadCase {
    const char* what;
    std::string text;
    const char* message;  // part of the refusal
};
class QuestTableRefusal : public ::testing::TestWithParam<BadCase> {};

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

TEST(QuestTableFile, OnlyNamesWithTheRowsWordCountForButterfliesAndBalls) {
    std::string rows;
    for (int i = 0; i < 6; ++i)
        rows += R"({"index": )" + std::to_string(i) +
                R"(, "SetAfterLevel": 1, "QuestObjective": "Go.", "EnemyKillInLevel": 0, "EatsInLevel": 0,
                     "CheckPointsInLevel": 0, "start": [0, 0, 0]},)";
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
    EXPECT_NE(error.find("/nonexistent/quests.json: cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace aq
