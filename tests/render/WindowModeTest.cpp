/*
 * Runs the whole program in window mode from command-line words and checks its exit code and the
 * screenshots it leaves. Run parses the words and gives the App string streams to write to, and
 * the PNG files are then loaded back. The error text is searched before the exit code is asserted,
 * so a machine without a GL context skips the test and does not fail it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "app/App.h"
#include "app/Options.h"
#include "platform/services/TempDir.h"
#include "render/Screenshot.h"

namespace aq {
namespace {

// The program's window mode as a player or a script starts it, on SDL's offscreen driver.
class WindowModeRun : public ::testing::Test {
  protected:
    // Set unless the run already chose its drivers; put back after each test.
    test::ScopedEnv video_{"SDL_VIDEODRIVER", "offscreen", test::ScopedEnv::Mode::KeepExisting};
    test::ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy", test::ScopedEnv::Mode::KeepExisting};

    int Run(std::vector<std::string> args) {
        // Data goes to the test's own temporary folder, so runs share no saves with each other or
        // with a player.
        args.insert(args.end(), {"--data-dir", (dir_ / "data").string(), "--fresh"});
        Options options;
        std::string error;
        EXPECT_TRUE(Options::Parse(args, options, error)) << error;
        App app(options, out_, err_);
        return app.Run();
    }
    bool NoDisplay() const { return err_.str().find("needs a display") != std::string::npos; }

    // Must stay above dir_, which refers to the path inside it.
    test::TempDir tmp_;
    const std::filesystem::path& dir_ = tmp_.path();
    std::ostringstream out_, err_;
};

TEST_F(WindowModeRun, ScreenshotAfterNFramesWritesWhatTheWindowShows) {
    const std::string file = (dir_ / "shot.png").string();
    const int code = Run({"--scene", "Sandbox", "--screenshot", file, "--frames", "3"});
    if (NoDisplay()) GTEST_SKIP() << "no GL context on this machine: " << err_.str();
    ASSERT_EQ(code, 0) << err_.str();
    Screenshot shot;
    std::string error;
    ASSERT_TRUE(Screenshot::LoadPng(file, shot, &error)) << error;
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 720);
}

TEST_F(WindowModeRun, TheConsoleTakesScreenshotsThroughTheWindow) {
    const std::string file = (dir_ / "console.png").string();
    const std::string script = (dir_ / "shot.aqs").string();
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before Run reads it.
    std::ofstream(script) << "frames 2\nscreenshot " << file << "\nexpect SandboxCounter.count == 0\n";
    const int code = Run({"--script", script, "--window", "--scene", "Sandbox"});
    // A script with --window words its complaint differently, so NoDisplay would not catch it.
    if (err_.str().find("no display for --window") != std::string::npos)
        GTEST_SKIP() << "no GL context on this machine: " << err_.str();
    ASSERT_EQ(code, 0) << err_.str() << out_.str();
    Screenshot shot;
    std::string error;
    ASSERT_TRUE(Screenshot::LoadPng(file, shot, &error)) << error;
    EXPECT_EQ(shot.width, 1280);
}

TEST_F(WindowModeRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // The folder "missing" is never made, so the picture has nowhere to go.
    const int code =
        Run({"--scene", "Sandbox", "--screenshot", (dir_ / "missing" / "x.png").string(), "--frames", "1"});
    if (NoDisplay()) GTEST_SKIP() << "no GL context on this machine: " << err_.str();
    EXPECT_EQ(code, 1);
}

}  // namespace
}  // namespace aq
