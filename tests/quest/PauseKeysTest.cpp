/*
 * Runs a table of cases through a full quest scene to check when Escape or a lost window focus
 * changes the pause. Each case brings the scene into its starting state, applies one input, and
 * compares the pause panel, the time scale and the play controls with the expected result. The
 * input is then left as it is for one more frame, which must not toggle the pause back.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "quest/QuestRig.h"

namespace aq {
namespace {

using testing::QuestRig;

// Escape and a lost window focus pause only play the pause button could pause.
struct PauseKeyCase {
    const char* name;
    bool started;  // play has begun
    bool dead;     // the revive screen is up
    bool pausedBefore;
    bool escape;  // else the window loses its focus
    bool pausedAfter;
};
class PauseByKeyOrFocus : public ::testing::TestWithParam<PauseKeyCase> {};

TEST_P(PauseByKeyOrFocus, OnlyInPlay) {
    const PauseKeyCase c = GetParam();
    QuestRig r;
    if (c.started) {
        r.Play({{1, 3}}, 0, 1);
    } else {
        // Saved and Build without the StartGame call that Play makes leave the scene waiting
        // before play.
        r.Saved(0, 1);
        r.Build({{1, 3}});
    }
    if (c.dead) r.status->OnDamage(9999, 0);
    if (c.pausedBefore) r.q->Pause();
    // One frame runs in the starting state, so the input below changes between two frames.
    r.w.Step(1.0f / 60);
    if (c.escape)
        r.w.input().SetKey("Escape", true);
    else
        r.w.input().focused = false;
    r.w.Step(1.0f / 60);
    EXPECT_EQ(Widgets::Shown(r.q->pausePanel), c.pausedAfter);
    // The panel and the stopped clock must agree, so a pause that changes only one of them fails.
    EXPECT_EQ(r.w.time.timeScale == 0, c.pausedAfter);
    if (c.dead) {
        EXPECT_TRUE(Widgets::Shown(r.q->RevivePanel));
    }
    EXPECT_EQ(r.w.input().playControls, c.started && !c.dead && !c.pausedAfter)
        << "the pads and key hints show only in play";
    // Held or lost for longer, nothing changes again.
    r.w.Step(1.0f / 60);
    EXPECT_EQ(Widgets::Shown(r.q->pausePanel), c.pausedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PauseByKeyOrFocus,
    ::testing::Values(PauseKeyCase{"EscapeInPlay", true, false, false, true, true},
                      PauseKeyCase{"FocusLostInPlay", true, false, false, false, true},
                      PauseKeyCase{"EscapeResumes", true, false, true, true, false},
                      PauseKeyCase{"FocusLostWhilePausedStaysPaused", true, false, true, false, true},
                      PauseKeyCase{"EscapeOverTheReviveScreen", true, true, false, true, false},
                      PauseKeyCase{"FocusLostOverTheReviveScreen", true, true, false, false, false},
                      PauseKeyCase{"EscapeBeforePlay", false, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace aq
