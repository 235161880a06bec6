/*
 * Records runs of the App to files, replays them and compares the digests the runs print. Run
 * executes one command line in this process and leaves its output in out and err, from which
 * Digest and the tests read. Other tests save and load an InputRecording directly to check its
 * fields, or damage a recorded file and check that the replay is refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/InputRecording.h"
#include "app/Options.h"
#include "platform/services/TempDir.h"

namespace aq {
namespace {

class RecordReplay : public ::testing::Test {
  protected:
    // Adds the test's own data folder to the arguments, so the runs of one test share it. Options
    // that do not parse fail the test and return -1, before the streams are cleared.
    int Run(std::vector<std::string> args) {
        args.push_back("--data-dir");
        args.push_back((dir.path() / "data").string());
        Options o;
        std::string error;
        if (!Options::Parse(args, o, error)) {
            ADD_FAILURE() << error;
            return -1;
        }
        // The streams then hold only the latest run, so anything needed from an earlier one must
        // be copied out first.
        out.str("");
        err.str("");
        return App(std::move(o), out, err).Run();
    }
    // Skips the 8 characters of the label and takes the next 16. Gives an empty string when the
    // run printed no digest.
    std::string Digest() const {
        const std::string s = out.str();
        const size_t at = s.find("digest: ");
        return at == std::string::npos ? "" : s.substr(at + 8, 16);
    }
    std::filesystem::path File(const char* name) const { return dir.path() / name; }
    test::TempDir dir;
    std::ostringstream out, err;
};

TEST_F(RecordReplay, ARecordedDemoReplaysToTheSameDigestAndAShorterRunDoesNot) {
    ASSERT_EQ(Run({"--headless", "--seconds", "20", "--seed", "4", "--record", File("a.rec").string()}), 0)
        << err.str();
    const std::string recorded = Digest();
    // Two missing digests would compare equal as empty strings, so the length is checked before
    // the comparison below.
    ASSERT_EQ(recorded.size(), 16u) << out.str();
    // The demo finishes the first quest in those twenty seconds: the save and the events have changed.
    ASSERT_NE(out.str().find("quest complete"), std::string::npos) << out.str();

    ASSERT_EQ(Run({"--replay", File("a.rec").string()}), 0) << err.str();
    // Twenty seconds at sixty frames a second are 1200 frames.
    EXPECT_NE(out.str().find("1200 of 1200 frames"), std::string::npos) << out.str();
    EXPECT_EQ(Digest(), recorded) << out.str();

    // A digest that ignored the play would match anything.
    ASSERT_EQ(Run({"--headless", "--seconds", "3", "--seed", "4", "--record", File("b.rec").string()}), 0);
    EXPECT_NE(Digest(), recorded);
}

TEST_F(RecordReplay, NamesWithSpacesAndExactFloatsSurviveTheFile) {
    InputRecording rec;
    // The largest unsigned 64-bit value, which a signed integer or a double could not carry
    // exactly.
    rec.seed = 18446744073709551615ULL;
    rec.scene = "Main Menu";
    rec.newPlayer = true;
    // These steps and positions have no exact binary form, so the file must keep enough digits to
    // restore the same float; 1e-7 written with six decimals would come back as 0. The names cover
    // a space inside and no name at all.
    rec.frames.push_back({0.0173f,
                          {{InputFeed::Kind::Axis, "Mouse X", 0, -0.1f, 0},
                           {InputFeed::Kind::Key, "Left Ctrl", 1, 0, 0},
                           {InputFeed::Kind::TouchBegin, "", 9, 960.5f, 1e-7f}}});
    // A frame without input must still keep its place and its step.
    rec.frames.push_back({1.0f / 60.0f, {}});
    std::string error;
    ASSERT_TRUE(rec.Save(File("r.rec"), error)) << error;
    InputRecording back;
    ASSERT_TRUE(InputRecording::Load(File("r.rec"), back, error)) << error;
    EXPECT_EQ(back.seed, rec.seed);
    EXPECT_EQ(back.scene, rec.scene);
    EXPECT_TRUE(back.newPlayer);
    ASSERT_EQ(back.frames.size(), 2u);
    // Compared exactly, not within a tolerance, since a slightly different step could make a
    // replay drift from its recording.
    EXPECT_EQ(back.frames[0].step, 0.0173f);
    ASSERT_EQ(back.frames[0].feeds.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const InputFeed &a = rec.frames[0].feeds[i], &b = back.frames[0].feeds[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
    }
    EXPECT_TRUE(back.frames[1].feeds.empty());
}

TEST_F(RecordReplay, ARunFromALateRowSaysSoInItsFile) {
    InputRecording rec;
    rec.seed = 3;
    rec.scene = "MainMenu";
    rec.newPlayer = true;
    rec.fromRow = 17;
    rec.frames.push_back({1.0f / 60.0f, {}});
    std::string error;
    ASSERT_TRUE(rec.Save(File("late.rec"), error)) << error;
    InputRecording back;
    ASSERT_TRUE(InputRecording::Load(File("late.rec"), back, error)) << error;
    EXPECT_EQ(back.fromRow, 17);

    // A row the game cannot start from is told, and nothing is played.
    rec.fromRow = 999;
    // Save takes the row as it is; the refusal comes when the replay checks it against the quest
    // table, with exit code 2.
    ASSERT_TRUE(rec.Save(File("far.rec"), error)) << error;
    EXPECT_EQ(Run({"--replay", File("far.rec").string()}), 2);
    EXPECT_NE(err.str().find("--from-row 999: the quest table has rows 1 to"), std::string::npos)
        << err.str();
    EXPECT_EQ(out.str().find("digest"), std::string::npos);
}

TEST_F(RecordReplay, ABotRunFromALateRowReplaysFromTheSameSave) {
    // Starting and stopping at the same row makes the bot play row 7 alone.
    ASSERT_EQ(Run({"--bot", "--from-row", "7", "--until-row", "7", "--seed", "2", "--record",
                   File("row7.rec").string()}),
              0)
        << err.str() << out.str();
    EXPECT_NE(out.str().find("bot: row 7 completed in "), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("bot: row 6"), std::string::npos) << "it starts at the row asked for";
    const std::string recorded = Digest();
    InputRecording rec;
    std::string error;
    ASSERT_TRUE(InputRecording::Load(File("row7.rec"), rec, error)) << error;
    EXPECT_EQ(rec.fromRow, 7);
    // The command names neither row nor seed, so both have to come from the recording.
    ASSERT_EQ(Run({"--replay", File("row7.rec").string()}), 0) << err.str();
    EXPECT_EQ(Digest(), recorded);
}

TEST_F(RecordReplay, ADamagedRecordingIsRefusedWithWhatIsWrong) {
    ASSERT_EQ(Run({"--headless", "--seconds", "2", "--record", File("good.rec").string()}), 0) << err.str();
    std::ifstream in(File("good.rec"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string good = ss.str();
    std::string edited = good;
    // The offset 3 passes the newline, the F and the space to reach the first character of the
    // field. Flipping its lowest bit turns a '0' into a '1', for example, so the file keeps its
    // length and only its content differs.
    edited[good.find("\nF ") + 3] ^= 1;  // one frame's step changed
    struct Case {
        const char* name;
        std::string text;
        const char* said;
    };
    const Case cases[] = {
        {"cut.rec", good.substr(0, good.size() / 2), "cut off"},
        {"edited.rec", edited, "damaged"},
        {"other.rec", "seed 1\nscene MainMenu\nend 0 0\n", "not an animal-quest input recording"},
        {"empty.rec", "", "not an animal-quest input recording"},
    };
    for (const Case& c : cases) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Run opens it.
        std::ofstream(File(c.name), std::ios::binary) << c.text;
        EXPECT_EQ(Run({"--replay", File(c.name).string()}), 2) << c.name;
        EXPECT_NE(err.str().find(c.said), std::string::npos) << c.name << ": " << err.str();
        EXPECT_NE(err.str().find("nothing was played"), std::string::npos) << c.name;
        EXPECT_EQ(out.str().find("digest"), std::string::npos) << c.name;
    }
    // A file that cannot be opened gets the same exit code as a damaged one but its own message.
    EXPECT_EQ(Run({"--replay", File("missing.rec").string()}), 2);
    EXPECT_NE(err.str().find("cannot read the recording"), std::string::npos) << err.str();
}

TEST_F(RecordReplay, TheBotFinishesTheFirstRowAndItsRecordingReplays) {
    // Without --from-row the bot begins at row 0, and --until-row 0 ends the run once that row is
    // done.
    ASSERT_EQ(Run({"--bot", "--until-row", "0", "--seed", "2", "--record", File("bot.rec").string()}), 0)
        << err.str() << out.str();
    EXPECT_NE(out.str().find("bot: row 0 completed in "), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("bot: row 1"), std::string::npos) << "it stops at the row asked for";
    const std::string recorded = Digest();
    ASSERT_EQ(Run({"--replay", File("bot.rec").string()}), 0) << err.str();
    EXPECT_EQ(Digest(), recorded);
}

}  // namespace
}  // namespace aq
