/*
 * Checks the program from its command line down to the files it leaves behind. The Options tests
 * call the parser directly, while the AppRun tests build a real App and judge it by exit code,
 * captured output and the contents of a temporary data directory. Several tests run the App more
 * than once on the same directory, so the order of their runs matters: a later run reads the save,
 * log or backup that an earlier one left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "app/App.h"
#include "app/Options.h"
#include "platform/engine/DevLog.h"
#include "platform/services/Services.h"
#include "platform/services/SqliteSettingsStore.h"
#include "platform/services/TempDir.h"

namespace aq {
namespace {

// The build copies the console scripts beside the test program.
const std::filesystem::path kScenarios =
    std::filesystem::read_symlink("/proc/self/exe").parent_path() / "scenarios";

using test::ScopedEnv;

// Table of argument lists, with the mode each accepted one selects and the complaint each refused
// one earns. It covers missing values, values of the wrong kind and options that are valid alone
// but clash together.
TEST(Options, ParsesModesAndRejectsMistakes) {
    using M = Options::Mode;
    struct Case {
        std::vector<std::string> args;
        bool ok;
        // Compared only when ok is true; in the refused rows it is just a filler.
        M mode;
        // A fragment that must occur somewhere in the message, so the full wording can change
        // around it. Accepted rows leave it empty and it is not looked at.
        const char* error;
    };
    const Case cases[] = {
        {{}, true, M::Window, ""},
        {{"--headless", "--seconds", "2.5", "--seed", "7"}, true, M::Headless, ""},
        {{"--script", "a.aqs", "--fresh", "--data-dir", "/tmp/x"}, true, M::Script, ""},
        {{"--script", "-", "--window"}, true, M::Script, ""},
        {{"--bench", "wanderers", "1000", "10"}, true, M::Bench, ""},
        {{"--help"}, true, M::Help, ""},
        {{"--seconds"}, false, M::Window, "--seconds needs a value"},
        {{"--headless", "--seconds", "soon"}, false, M::Window, "not a number of seconds"},
        {{"--seed", "-3"}, false, M::Window, "not a whole number"},
        {{"--bench", "crowds", "1", "1"}, false, M::Window, "unknown world"},
        {{"--bench", "wanderers", "-1", "1"}, false, M::Window, "not a count"},
        {{"--bench", "wanderers", "100", "many"}, false, M::Window, "T (triggers)"},
        {{"--bench", "wanderers"}, false, M::Window, "--bench needs"},
        {{"--script", "a.aqs", "--headless", "--window"}, false, M::Window, "contradict"},
        {{"--script", "a.aqs", "--seconds", "3"}, false, M::Window, "--seconds goes with --headless"},
        {{"--window"}, true, M::Window, ""},
        {{"--fullscreen"}, true, M::Window, ""},
        {{"--headless", "--fullscreen"}, false, M::Window, "--fullscreen needs a window"},
        {{"--headless", "--window"}, false, M::Window, "--window goes with --script"},
        {{"--data-dir", ""}, false, M::Window, "empty directory"},
        {{"--frobnicate"}, false, M::Window, "unknown option \"--frobnicate\""},
        {{"--headless", "--record", "r.rec"}, true, M::Headless, ""},
        {{"--replay", "r.rec", "--data-dir", "/tmp/x"}, true, M::Replay, ""},
        {{"--replay", "r.rec", "--seed", "3"}, false, M::Window, "--replay takes the seed"},
        {{"--script", "a.aqs", "--record", "r.rec"}, false, M::Window, "--record goes with"},
        {{"--record"}, false, M::Window, "--record needs a value"},
        {{"--bot", "--until-row", "3", "--seed", "2"}, true, M::Bot, ""},
        {{"--bot", "--until-row", "last"}, false, M::Window, "not a row number"},
        {{"--bot", "--scene", "Sandbox"}, false, M::Window, "--bot goes with"},
        {{"--bot", "--from-row", "15", "--until-row", "16"}, true, M::Bot, ""},
        {{"--bot", "--from-row", "0"}, false, M::Window, "not a row number from 1"},
        {{"--bot", "--from-row", "20", "--until-row", "19"}, false, M::Window, "is past --until-row 19"},
        {{"--headless", "--from-row", "3"}, false, M::Window, "--from-row goes with --bot"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        // Names the failing row by its arguments, since all rows share the same assertions.
        SCOPED_TRACE(joined);
        Options o;
        std::string error;
        EXPECT_EQ(Options::Parse(c.args, o, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(o.mode, c.mode);
            // Help is exempt because it is not required to have a data directory; every other
            // accepted row must end up with one, given or default.
            if (c.mode != M::Help) {
                EXPECT_FALSE(o.dataDir.empty());
            }
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

// An absolute XDG_DATA_HOME is used as the base directly. A relative one is passed over, as the
// XDG convention asks, and the path is built from HOME with .local/share instead. Each block has
// its own ScopedEnv, so the real environment is back before the next one.
TEST(Options, DataDirFollowsXdgDataHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(Options::DefaultDataDir(), std::filesystem::path("/srv/data/animal-quest"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/fox");
        EXPECT_EQ(Options::DefaultDataDir(), std::filesystem::path("/home/fox/.local/share/animal-quest"));
    }
}

// Runs the App inside the test process with its two output streams captured. The fixture is built
// anew for each test, so runs share a data directory within a test but not between tests.
class AppRun : public ::testing::Test {
  protected:
    // Runs in the Sandbox unless `plain` (the start scene, as a player's run).
    int Run(std::vector<std::string> args, bool plain = false) {
        // The empty check must come first, because args[0] does not exist for an empty list. A
        // --bench run names its own world and therefore gets no --scene.
        if (!plain && (args.empty() || args[0] != "--bench")) {
            args.push_back("--scene");
            args.push_back("Sandbox");
        }
        // Added after the caller's arguments, so a test never has to name the directory itself and
        // cannot write to the player's real one by leaving it out.
        args.push_back("--data-dir");
        args.push_back(dir.path().string());
        Options o;
        std::string error;
        if (!Options::Parse(args, o, error)) {
            // Reports arguments the parser refuses as a test failure and returns -1, a code no
            // test here expects from a run.
            ADD_FAILURE() << error;
            return -1;
        }
        // Clears what an earlier run printed, so assertions after a Run see that run's output
        // alone.
        out.str("");
        err.str("");
        // The App is local, so it is destroyed before Run returns and the tests can then open the
        // save and logs it was using.
        App app(std::move(o), out, err);
        return app.Run();
    }
    test::TempDir dir;
    std::ostringstream out, err;
};

// Covers the three exit codes of a script run: 0 when it passes, 1 when an expectation fails, and
// 2 when the script cannot be read at all.
TEST_F(AppRun, TheSandboxScenarioPassesAndTheFailingOneExitsOneWithItsLine) {
    EXPECT_EQ(Run({"--script", (kScenarios / "sandbox.aqs").string(), "--fresh"}), 0) << err.str();
    EXPECT_NE(out.str().find("passed"), std::string::npos);
    EXPECT_EQ(Run({"--script", (kScenarios / "sandbox_expect.fail.aqs").string(), "--fresh"}), 1);
    // The message must carry the script's file name, the line number and the failed command
    // itself.
    EXPECT_NE(err.str().find("sandbox_expect.fail.aqs:6: failed: `expect SandboxCounter.count == 2`"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(Run({"--script", (dir / "missing.aqs").string()}), 2);
    EXPECT_NE(err.str().find("cannot read the script"), std::string::npos);
}

TEST_F(AppRun, AScriptCanComeFromStandardInput) {
    std::istringstream script("frames 1\ncall SandboxCounter.Add 2\nexpect save SandboxCount == 3\n");
    // Points std::cin at the local script. The old buffer goes back before any assertion, because
    // std::cin must not keep a pointer to a buffer that ends with this test.
    std::streambuf* saved = std::cin.rdbuf(script.rdbuf());
    const int code = Run({"--script", "-", "--fresh"});
    std::cin.rdbuf(saved);
    // Add 2 from a fresh save gives a count of 2, so expecting 3 on the third line fails. A script
    // from standard input is named "-" in the message.
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.str().find("-:3: failed: `expect save SandboxCount == 3`"), std::string::npos) << err.str();
}

// Three runs on one directory: the first saves a count of 3, the second reads it back without
// --fresh, and the third passes --fresh and must see 0 while the old save survives under another
// name.
TEST_F(AppRun, FreshStartsFromAnEmptySaveAndKeepsTheOldOneAside) {
    test::WriteBytes(dir / "save.aqs", "frames 1\ncall SandboxCounter.Add 3\n");
    ASSERT_EQ(Run({"--script", (dir / "save.aqs").string()}), 0) << err.str();
    test::WriteBytes(dir / "check.aqs", "frames 1\nexpect SandboxCounter.count == 3\n");
    ASSERT_EQ(Run({"--script", (dir / "check.aqs").string()}), 0) << "kept without --fresh: " << err.str();
    test::WriteBytes(dir / "empty.aqs", "frames 1\nexpect save SandboxCount == 0\n");
    ASSERT_EQ(Run({"--script", (dir / "empty.aqs").string(), "--fresh"}), 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(dir / "save.db.before-fresh"));
}

// An existing backup must never be overwritten. A file already sits under the plain backup name,
// so later backups have to take longer names that start the same way.
TEST_F(AppRun, FreshTwiceKeepsEveryBackup) {
    test::WriteBytes(dir / "save.db.before-fresh", "the first backup");
    test::WriteBytes(dir / "save.aqs", "frames 1\ncall SandboxCounter.Add 3\n");
    // The first run has no save.db to set aside. The second keeps the first run's save and the
    // third keeps the second's, which with the planted file makes three backups.
    for (int run = 0; run < 3; ++run)
        ASSERT_EQ(Run({"--script", (dir / "save.aqs").string(), "--fresh"}), 0) << err.str();
    EXPECT_EQ(test::ReadBytes(dir / "save.db.before-fresh"), "the first backup");
    std::vector<std::string> backups;
    // SQLite may leave -wal and -shm files beside a database; they belong to a backup and are not
    // counted as backups themselves.
    for (const auto& f : dir.FilesStartingWith("save.db.before-fresh"))
        if (f.string().find("-wal") == std::string::npos && f.string().find("-shm") == std::string::npos)
            backups.push_back(f.filename().string());
    EXPECT_EQ(backups.size(), 3u) << "the first backup and one from each later --fresh";
    // Each later backup is a whole save with the count the run before it left.
    DevLog log;
    for (const auto& name : backups) {
        // The planted file is plain text and not a database, so it is not opened.
        if (name == "save.db.before-fresh") continue;
        auto store = SqliteSettingsStore::Open(dir / name, log);
        EXPECT_EQ(store->GetInt("SandboxCount"), 3) << name;
    }
    EXPECT_NE(err.str().find("the old save is kept as " + (dir / "save.db.before-fresh-").string()),
              std::string::npos)
        << err.str();
}

TEST_F(AppRun, TheFilesProblemsArePrintedForThePlayerAndThePreviousRunLogIsKept) {
    // Plants a save that SQLite cannot read and a log from an earlier run, so one start has to
    // deal with both.
    test::WriteBytes(dir / "save.db", "not a save at all, just some text that is long enough");
    test::WriteBytes(dir / "last-run.log", "the run before\n");
    // The menu tells the player too, and OK closes the notice.
    test::WriteBytes(dir / "a.aqs",
                     "scene MainMenu\nframes 2\nexpect active FileNoticeCanvas/FileNotice true\n"
                     "expect text FileNoticeCanvas/FileNotice/Message contains \"The old file is kept as\"\n"
                     "click FileNoticeCanvas/FileNotice/OkBtn\nframes 1\nexpect active "
                     "FileNoticeCanvas/FileNotice false\n");
    ASSERT_EQ(Run({"--script", (dir / "a.aqs").string()}), 0) << err.str();
    EXPECT_NE(err.str().find("animal-quest: Your save file was damaged"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("The old file is kept as " + (dir / "save.db.damaged-").string()),
              std::string::npos)
        << err.str();
    // The earlier last-run.log was moved to previous-run.log before the new run began its own,
    // which now records the damage.
    EXPECT_EQ(test::ReadBytes(dir / "previous-run.log"), "the run before\n");
    EXPECT_NE(test::ReadBytes(dir / "last-run.log").find("is damaged"), std::string::npos);
    // A save in good order says nothing.
    ASSERT_EQ(Run({"--headless", "--seconds", "0.1"}), 0) << err.str();
    EXPECT_EQ(err.str(), "");
}

// One simulated second is 60 frames. The second half asks for a scene that does not exist and
// expects exit code 2.
TEST_F(AppRun, HeadlessRunsSimulatedSecondsAndKeepsTheLog) {
    EXPECT_EQ(Run({"--headless", "--seconds", "1", "--seed", "3"}), 0) << err.str();
    EXPECT_NE(out.str().find("60 frames"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("demo ["), std::string::npos) << "a named scene is only run: " << out.str();
    EXPECT_TRUE(std::filesystem::exists(dir / "last-run.log"));
    out.str("");
    // Builds the App by hand because Run would add a second --scene for the Sandbox.
    Options o;
    std::string error;
    ASSERT_TRUE(
        Options::Parse({"--headless", "--scene", "Nowhere", "--data-dir", dir.path().string()}, o, error));
    EXPECT_EQ(App(std::move(o), out, err).Run(), 2);
    EXPECT_NE(err.str().find("no scene named \"Nowhere\""), std::string::npos);
}

// Passing true keeps Run from naming a scene, which is what lets the demo start at the menu and
// press its way into the level. Eight seconds at 60 frames each give the 480 in the summary.
TEST_F(AppRun, TheHeadlessDemoPlaysFromTheMenuIntoAStartedQuest) {
    EXPECT_EQ(Run({"--headless", "--seconds", "8", "--seed", "5", "--fresh"}, true), 0) << err.str();
    // Copied because the next Run clears the stream, and the two outputs are compared below.
    const std::string text = out.str();
    for (const char* step : {"pressing Play", "scene Loading", "scene GamePlay", "pressing Start",
                             "target 0 - 3", "headless: scene MainMenu -> GamePlay, 480 frames"})
        EXPECT_NE(text.find(step), std::string::npos) << step << " in:\n" << text;
    // The menu is pressed before the level is reached, and the quest is started in it.
    EXPECT_LT(text.find("pressing Play"), text.find("scene GamePlay"));
    EXPECT_LT(text.find("scene GamePlay"), text.find("pressing Start"));
    // The same seed plays the same game: only the wall-clock summary may differ.
    // The second run starts from the menu's tutorial again: the demo plays on a scratch save.
    ASSERT_EQ(Run({"--headless", "--seconds", "8", "--seed", "5"}, true), 0) << err.str();
    // Cuts both outputs at the "headless:" summary and compares what comes before it.
    EXPECT_EQ(out.str().substr(0, out.str().find("headless:")), text.substr(0, text.find("headless:")));
    DevLog log;
    auto save = SqliteSettingsStore::Open(dir.path() / Services::kDatabaseName, log);
    EXPECT_FALSE(save->HasKey("Tutorial")) << "the player's own save is left as it was";
}

TEST_F(AppRun, BenchWanderersPrintsOneJsonLine) {
    EXPECT_EQ(Run({"--bench", "wanderers", "20", "4"}), 0) << err.str();
    const std::string line = out.str();
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. The counts in it echo the arguments 20 and 4.
    EXPECT_EQ(line.rfind("{\"engine\":\"animal-quest\",\"N\":20,\"T\":4,", 0), 0u) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
}

TEST_F(AppRun, WithoutADisplayThePlainRunFallsBackToTheHeadlessDemo) {
    // A null value clears each variable, so the run finds no display even on a desktop machine.
    // All three are put back when the test ends.
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", nullptr);
    EXPECT_FALSE(App::DisplayAvailable());
    EXPECT_EQ(Run({}), 0) << err.str();
    EXPECT_NE(err.str().find("running the headless demo instead"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("headless: scene"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace aq
