/*
 * Checks that progression events are kept in memory and appended to analytics.jsonl, one JSON
 * object per line. Each test works in its own temporary directory and reads the file back to see
 * what was written. Later runs must add to the file, even after a damaged last line, and a failed
 * write must not lose events from memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/DevLog.h"
#include "platform/services/Analytics.h"
#include "platform/services/TempDir.h"

namespace aq {
namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, bad input gives a discarded value, so the test reports the
        // line and goes on reading.
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << "not JSON: " << line;
        lines.push_back(parsed);
    }
    return lines;
}

TEST(Analytics, EachEventIsOneValidJsonLineAppendedToTheFile) {
    test::TempDir dir;
    DevLog log;
    {
        Analytics analytics(log, dir.path());
        analytics.ProgressionEvent(ProgressionStatus::Complete, "level 4", "Score 250", 250);
        // The quotes and the line break must be escaped or the record would break in two, and the
        // invalid UTF-8 bytes must not stop the write. No score is passed, so the key is left out.
        analytics.ProgressionEvent(ProgressionStatus::Fail, "level \"4\"\n", "Score ✓ \xff\xfe");
        // Flushed line by line: readable while the service is still open.
        EXPECT_EQ(ReadLines(dir / "analytics.jsonl").size(), 2u);
    }
    {
        Analytics again(log, dir.path());
        again.SetClock([] { return 12.5; });
        again.ProgressionEvent(ProgressionStatus::Undefined, "Exit 3", "Score 100");
        // Memory holds this run's event alone; the two older ones are only in the file.
        EXPECT_EQ(again.events().size(), 1u);
    }
    const auto lines = ReadLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u) << "a new run appends";
    EXPECT_EQ(lines[0]["status"], "complete");
    EXPECT_EQ(lines[0]["progression"], nlohmann::json({"level 4", "Score 250"}));
    EXPECT_EQ(lines[0]["score"], 250);
    EXPECT_EQ(lines[1]["status"], "fail");
    EXPECT_EQ(lines[1]["progression"][0], "level \"4\"\n");
    EXPECT_FALSE(lines[1].contains("score"));
    EXPECT_EQ(lines[2]["status"], "undefined");
    EXPECT_EQ(lines[2]["time"], 12.5);
    EXPECT_TRUE(log.entries().empty());
}

TEST(Analytics, ALastLineCutOffByACrashIsLeftAloneAndTheNextStartsOnANewLine) {
    test::TempDir dir;
    // The second record has no closing line break, so a plain append would join the new event to
    // it and leave two lines instead of three.
    test::WriteBytes(dir / "analytics.jsonl", "{\"seq\":1,\"event\":\"progression\"}\n{\"seq\":2,\"ev");
    DevLog log;
    // The temporary service is destroyed at the end of this statement, before the file is read.
    Analytics(log, dir.path()).ProgressionEvent(ProgressionStatus::Complete, "level 2", "Score 9");
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "{\"seq\":2,\"ev") << "the damaged line is kept as it was";
    EXPECT_EQ(nlohmann::json::parse(lines[2])["status"], "complete");
}

TEST(Analytics, AnUnwritableDirectoryIsLoggedOnceAndEventsStayInMemory) {
    test::TempDir dir;
    // A regular file stands where the directory should be, so opening a file inside it fails
    // whatever the user's rights.
    test::WriteBytes(dir / "blocker", "x");
    DevLog log;
    Analytics analytics(log, dir / "blocker");
    analytics.ProgressionEvent(ProgressionStatus::Complete, "level 1", "Score 1");
    analytics.ProgressionEvent(ProgressionStatus::Fail, "level 1", "Score 2");
    // Two events were sent but one message is logged, so a lasting failure does not flood the log.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].find("analytics.jsonl"), std::string::npos) << log.entries()[0];
    ASSERT_EQ(analytics.events().size(), 2u);
    EXPECT_EQ(analytics.events()[1].status, ProgressionStatus::Fail);
    EXPECT_EQ(analytics.events()[1].progression2, "Score 2");
    EXPECT_FALSE(analytics.writing());
}

}  // namespace
}  // namespace aq
