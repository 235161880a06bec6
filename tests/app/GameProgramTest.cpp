/*
 * Starts the built game as a child process through the shell and checks its exit code and printed
 * text. Each test writes its scripts and data into a temporary folder, passes their paths to
 * RunGame and reads the verdict from the returned Result.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/services/TempDir.h"

namespace aq {
namespace {

// The game program itself, beside the test programs' folder in the build tree.
std::filesystem::path GameProgram() {
    std::error_code ec;
    // A test at build/tests/x gives build/animal-quest. With the error code overload an unreadable
    // link yields an empty path instead of throwing.
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "animal-quest";
}

struct Result {
    // Stays -1 when the pipe cannot open or the child did not exit normally; a real exit code is
    // never negative.
    int code = -1;
    std::string output;  // standard output and error together
};

// Both strings go into the shell command as they are, so callers quote their own paths.
Result RunGame(const std::string& arguments, const std::string& environment = "") {
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + environment + " '" +
                                GameProgram().string() + "' " + arguments + " 2>&1";
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    // Reads to end of file before pclose, so the child cannot stall on a full pipe while the
    // parent waits for it.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        r.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, and the exit code can be taken from it only after a normal
    // exit.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class GameProgram_ : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(GameProgram())) GTEST_SKIP() << "no game program at " << GameProgram();
    }
    test::TempDir dir;
};

TEST_F(GameProgram_, AWindowScriptExitsWithItsOwnVerdict) {
    test::WriteBytes(dir / "pass.aqs", "frames 20\nexpect count @Props == 2\n");
    test::WriteBytes(dir / "fail.aqs", "frames 20\nexpect count @Props == 3\n");
    const std::string common = " --scene Sandbox --window --data-dir '" + (dir / "data").string() + "'";
    const Result pass = RunGame("--script '" + (dir / "pass.aqs").string() + "'" + common);
    // Without a display the exit code says nothing about the script, so the test is skipped before
    // any verdict is checked.
    if (pass.output.find("no display for --window") != std::string::npos) GTEST_SKIP() << pass.output;
    EXPECT_EQ(pass.code, 0) << pass.output;
    EXPECT_EQ(pass.output.find("LeakSanitizer"), std::string::npos) << pass.output;
    const Result fail = RunGame("--script '" + (dir / "fail.aqs").string() + "'" + common);
    EXPECT_EQ(fail.code, 1) << fail.output;
    // The failing expect is the second line of the script, hence the 2.
    EXPECT_NE(fail.output.find("fail.aqs:2: failed"), std::string::npos) << fail.output;
}

TEST_F(GameProgram_, ARefusedQuestTableIsToldOnStandardErrorAndInTheLevel) {
    test::WriteBytes(dir / "quests.json", "{\"rows\": [\n  {\"index\": 0,,}\n]}\n");
    test::WriteBytes(
        dir / "level.aqs",
        "scene GamePlay\nframes 2\nexpect text QuestManager.TargetText \"0 - 0\"\n"
        "expect active FileNoticeCanvas/FileNotice true\n"
        "expect text FileNoticeCanvas/FileNotice/Message contains \"so this level has no quests\"\n");
    const Result r = RunGame(
        "--script '" + (dir / "level.aqs").string() + "' --data-dir '" + (dir / "data").string() + "'",
        "AQ_DATA_DIR='" + dir.path().string() + "'");
    // The script's expectations hold, so a refused table alone does not make the program fail.
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("animal-quest: The quest table was refused, so this level has no quests: " +
                            (dir / "quests.json").string() + ": not valid JSON at line 2, column 15"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("The file is kept as it is."), std::string::npos) << r.output;
}

}  // namespace
}  // namespace aq
