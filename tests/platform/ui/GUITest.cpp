/*
 * Exercises the immediate-mode GUI with a behaviour that draws from OnGUI. Each World::Step runs
 * OnGUI, and the calls collect in the GUIFrame system as a list of commands, which the first test
 * reads after every step. The second test moves and presses the mouse through Input and counts the
 * clicks the button reports.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/GUI.h"
#include "platform/ui/GUIFrame.h"

namespace aq {
namespace {

class Overlay : public Behaviour {
    AQ_CLASS(Overlay, Behaviour)
  public:
    int bars = 2;
    int clicks = 0;
    void OnGUI() override {
        GUI::DrawTexture({20, 20, 310, 115}, "frame");
        for (int i = 0; i < bars; ++i)
            GUI::DrawTexture({152, 48.0f + 23 * i, 160, 19}, "bar", {1, 0, 0, 1});
        GUI::Label({24, 86, 50, 50}, "3", 20, {1, 1, 0, 1});
        if (GUI::Button({500, 500, 100, 40}, "Go")) ++clicks;
    }
};

}  // namespace

AQ_REGISTER(Overlay) {}

namespace {

TEST(GUITest, CallsAreRecordedPerFrameAndCleared) {
    World w;
    auto& o = w.CreateObject("HUD").AddComponent<Overlay>();
    w.Step(1.0f / 60);
    const auto& cmds = w.system<GUIFrame>().commands();
    // Commands keep the order of the calls: the frame is 0, the two bars are 1 and 2, the label is
    // 3 and the button is 4.
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].kind, GUICommand::Kind::Texture);
    EXPECT_EQ(cmds[0].texture, "frame");
    EXPECT_EQ(cmds[0].rect, (Rect{20, 20, 310, 115}));
    EXPECT_EQ(cmds[3].kind, GUICommand::Kind::Label);
    EXPECT_EQ(cmds[3].text, "3");
    EXPECT_EQ(cmds[3].style.fontSize, 20);
    EXPECT_EQ(cmds[4].kind, GUICommand::Kind::Button);

    o.bars = 0;
    w.Step(1.0f / 60);
    // The list starts afresh with each step, so without bars it holds frame, label and button, not
    // 5 + 3 commands.
    EXPECT_EQ(w.system<GUIFrame>().commands().size(), 3u);
    o.setEnabled(false);
    w.Step(1.0f / 60);
    EXPECT_TRUE(w.system<GUIFrame>().commands().empty());
}

TEST(GUITest, ButtonClicksOnReleaseInside) {
    World w;
    auto& o = w.CreateObject("HUD").AddComponent<Overlay>();
    // Buttons have to answer even while game time stands still.
    w.time.timeScale = 0;
    Input& in = w.input();
    in.SetMousePosition(550, 520);
    in.SetMouseButton(0, true);
    w.Step(1.0f / 60);
    // (550, 520) lies inside the button's 500..600 by 500..540, yet the press alone counts
    // nothing.
    EXPECT_EQ(o.clicks, 0);
    in.SetMouseButton(0, false);
    w.Step(1.0f / 60);
    EXPECT_EQ(o.clicks, 1);
    // Pressed inside, released outside: no click.
    in.SetMouseButton(0, true);
    w.Step(1.0f / 60);
    in.SetMousePosition(900, 900);
    in.SetMouseButton(0, false);
    w.Step(1.0f / 60);
    EXPECT_EQ(o.clicks, 1);
}

}  // namespace
}  // namespace aq
