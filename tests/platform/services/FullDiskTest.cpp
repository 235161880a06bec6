/*
 * Checks that analytics and the save cope with a disk that is full or has turned read-only. Each
 * test hands OnSmallDisk a callback, which gets a directory on the small disk and a fill function,
 * does its work there and returns its findings as one string. The checks run afterwards on that
 * string, so labels such as "play: " are what lets them find their part. An empty result or a
 * refused remount skips the test. Removing the file "filler" gives the disk room again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/DevLog.h"
#include "platform/services/Analytics.h"
#include "platform/services/FullDisk.h"
#include "platform/services/Services.h"
#include "platform/services/TempDir.h"

namespace aq {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines)
        all += line + "\n";
    return all;
}

TEST(FullDisk, AnalyticsWritesWholeLinesOrNone) {
    test::TempDir dir;
    // The seed line takes 9 + 3980 + 7 = 3996 bytes, which leaves 100 of a 4096-byte page.
    auto report = test::OnSmallDisk(dir.path(), [](const std::filesystem::path& d, const auto& fill) {
        // The file's last page has about a hundred bytes free: a longer line does not fit whole.
        test::WriteBytes(d / Analytics::kFileName, "{\"seq\":0," + std::string(3980, ' ') + "\"x\":1}\n");
        // The disk is filled after the seed file is written, so that new lines can use only what
        // is still free in the file's last page.
        fill();
        DevLog log;
        {
            Analytics analytics(log, d);
            // 300 letters cannot go into the 100 bytes left, while the next event is short enough
            // to fit.
            analytics.ProgressionEvent(ProgressionStatus::Complete, std::string(300, 'a'), "Score 1");
            analytics.ProgressionEvent(ProgressionStatus::Complete, "short", "Score 2");
        }
        std::filesystem::remove(d / "filler");
        // With room again, a second Analytics appends to the same file. A torn remainder of the
        // long line would run into this event and show up as bad JSON.
        Analytics again(log, d);
        again.ProgressionEvent(ProgressionStatus::Fail, "after", "Score 3");
        return Joined(log.entries()) + "----\n" + test::ReadBytes(d / Analytics::kFileName);
    });
    if (!report) GTEST_SKIP() << "no private mount namespaces here";
    // The marker is 5 characters long with its newline, so the file's content starts 5 after it.
    const std::string file = report->substr(report->find("----\n") + 5);
    EXPECT_NE(report->find("No space left on device"), std::string::npos) << *report;
    std::istringstream lines(file);
    std::vector<std::string> statuses;
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, bad JSON gives a discarded value, so a torn line fails the test
        // with its text instead of throwing.
        const auto parsed = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << "a torn line: " << line.substr(0, 80);
        // The seed line has no status, so the list gets one entry from "short" and one from
        // "after".
        if (parsed.contains("status")) statuses.push_back(parsed["status"]);
    }
    EXPECT_EQ(file.back(), '\n');
    // The line that fitted only in part is not there; the short one that fitted whole is.
    EXPECT_EQ(file.find(std::string(300, 'a')), std::string::npos);
    EXPECT_NE(file.find("short"), std::string::npos);
    EXPECT_EQ(statuses, (std::vector<std::string>{"complete", "fail"}));
}

TEST(FullDisk, TheSaveSaysTheDiskIsFullAtStartAndDuringPlay) {
    test::TempDir dir;
    auto report = test::OnSmallDisk(dir.path(), [](const std::filesystem::path& d, const auto& fill) {
        DevLog log;
        std::string out;
        Services::OpenOnDisk(d / "data", log)->settings().SetInt("Level", 7);
        fill();
        {
            auto full = Services::OpenOnDisk(d / "data", log);
            out += "start: " + Joined(full->notices().all()) + "start level " +
                   std::to_string(full->settings().GetInt("Level")) + "\n";
        }
        std::filesystem::remove(d / "filler");
        auto services = Services::OpenOnDisk(d / "data", log);
        out += "level " + std::to_string(services->settings().GetInt("Level")) + "\n";
        fill();
        // A large value needs pages the disk no longer has.
        services->settings().SetString("PlayerName", std::string(64 * 1024, 'n'));
        out += "play: " + Joined(services->notices().all());
        return out;
    });
    if (!report) GTEST_SKIP() << "no private mount namespaces here";
    // The first "level " after the notices is the one inside "start level 7", so this part ends
    // before anything the later run reports.
    const auto start = report->substr(0, report->find("level "));
    const auto play = report->substr(report->find("play: "));
    EXPECT_NE(report->find("start level 7"), std::string::npos) << "loaded from the full disk: " << *report;
    // The newline tells this line from "start level 7", which was read while the disk was full.
    EXPECT_NE(report->find("\nlevel 7"), std::string::npos) << *report;
    EXPECT_NE(play.find("failed (the disk is full)"), std::string::npos) << *report;
    EXPECT_NE(play.find("What was saved before is kept"), std::string::npos) << *report;
    EXPECT_NE(start.find("cannot be written (the disk is full): your progress is loaded"), std::string::npos)
        << *report;
    EXPECT_NE(start.find("The file is kept as it is"), std::string::npos) << *report;
    EXPECT_EQ(start.find("disk I/O error"), std::string::npos) << *report;
}

TEST(FullDisk, ASaveOnAReadOnlyDiskIsToldAndKeptAsItIs) {
    test::TempDir dir;
    auto report = test::OnSmallDisk(dir.path(), [](const std::filesystem::path& d, const auto&) {
        DevLog log;
        Services::OpenOnDisk(d / "data", log)->settings().SetInt("Level", 7);
        const std::string before = test::ReadBytes(d / "data" / "save.db");
        // Linux refuses to make a mount read-only while a file on it is open for writing, so the
        // save must be closed by now.
        if (mount(nullptr, d.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return std::string("no remount");
        auto services = Services::OpenOnDisk(d / "data", log);
        const std::string loaded = "loaded " + std::to_string(services->settings().GetInt("Level")) + "\n";
        // This write changes only what the run reads back: Level becomes 8 in memory while the
        // file's bytes stay the same.
        services->settings().SetInt("Level", 8);
        return Joined(services->notices().all()) + loaded + "level " +
               std::to_string(services->settings().GetInt("Level")) +
               (test::ReadBytes(d / "data" / "save.db") == before ? " unchanged" : " changed");
    });
    if (!report || *report == "no remount") GTEST_SKIP() << "no private mount namespaces here";
    EXPECT_NE(report->find("your progress is loaded, but nothing you do in this run is saved"),
              std::string::npos)
        << *report;
    EXPECT_NE(report->find("The file is kept as it is."), std::string::npos) << *report;
    EXPECT_NE(report->find("loaded 7"), std::string::npos) << *report;
    EXPECT_NE(report->find("level 8 unchanged"), std::string::npos)
        << "the run goes on in memory: " << *report;
}

}  // namespace
}  // namespace aq
