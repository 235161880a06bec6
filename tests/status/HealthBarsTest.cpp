/*
 * Covers two health displays that both read a StatusC. HealthBarC turns the status into bar widths
 * and texts, checked first through its layout alone and then through the GUI commands a stepped
 * frame leaves behind. HealthBar1 sits on a creature, picks its level at creation, writes the
 * resulting health and attack back into the status, and then moves an Image's fill a little each
 * frame. The fixtures build the status before the display that reads it.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/GUIFrame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "status/HealthBar1.h"
#include "status/HealthBarC.h"
#include "status/StatusC.h"

namespace aq {
namespace {

// One row: the status values to set, then the widths and texts expected from them.
struct OverlayCase {
    int health, maxHealth;
    float mana;
    int maxMana, exp, maxExp, level;
    float hpWidth, mpWidth, expWidth;
    const char* hpLabel;
    const char* mpLabel;
    const char* levelText;
};

// A width is 160 times value over maximum, held between 0 and 160: 30 of 75 exp gives 64, and 130
// of 100 stays at 160. A maximum of 0 gives an empty bar. The texts are not clamped, so 90 of 75
// still reads "90/75".
TEST(HealthBarCLayout, BarWidthsAndTextsFollowTheStatus) {
    const OverlayCase cases[] = {
        {75, 75, 50, 50, 0, 75, 1, 160, 160, 0, "75/75", "50/50", "1"},
        {50, 100, 25, 50, 30, 75, 2, 80, 80, 64, "50/100", "25/50", "2"},
        {60, 75, 47.5f, 50, 75, 75, 3, 128, 152, 160, "60/75", "47.5/50", "3"},
        // Over the maximum: full bars that stay inside the frame.
        {90, 75, 0.25f, 53, 1, 100, 12, 160, 0.25f * 100 / 53 * 1.6f, 1.6f, "90/75", "0.25/53", "12"},
        {75, 75, 60, 50, 130, 100, 4, 160, 160, 160, "75/75", "60/50", "4"},
        {-5, 75, -1, 50, -3, 100, 4, 0, 0, 0, "-5/75", "-1/50", "4"},
        {5, 0, 5, 0, 2000000000, 0, 1, 0, 0, 0, "5/0", "5/0", "1"},
    };
    World w;
    auto& s = w.CreateObject("Hero").AddComponent<StatusC>();
    auto& bar = w.CreateObject("Overlay").AddComponent<HealthBarC>();
    // The same status serves all rows, so each row must set every field or it would inherit values
    // from the one before.
    for (const OverlayCase& c : cases) {
        s.health = c.health;
        s.maxHealth = c.maxHealth;
        s.mana = c.mana;
        s.maxMana = c.maxMana;
        s.exp = c.exp;
        s.maxExp = c.maxExp;
        s.level = c.level;
        const HealthBarC::Layout l = HealthBarC::Arrange(bar, s);
        EXPECT_FLOAT_EQ(l.hp.width, c.hpWidth) << c.hpLabel;
        EXPECT_FLOAT_EQ(l.mp.width, c.mpWidth) << c.mpLabel;
        EXPECT_FLOAT_EQ(l.exp.width, c.expWidth) << c.hpLabel;
        EXPECT_EQ(l.hpLabel, c.hpLabel);
        EXPECT_EQ(l.mpLabel, c.mpLabel);
        EXPECT_EQ(l.levelText, c.levelText);
    }
}

// Seven significant digits are kept and trailing zeros dropped. 9999999 just fits; 12345678 needs
// eight digits, so it is rounded and switches to exponent form. Negative zero keeps its sign.
TEST(HealthBarCLayout, FloatsAreWrittenWithUpToSevenDigits) {
    EXPECT_EQ(HealthBarC::Number(75), "75");
    EXPECT_EQ(HealthBarC::Number(47.5f), "47.5");
    EXPECT_EQ(HealthBarC::Number(1.0f / 3), "0.3333333");
    EXPECT_EQ(HealthBarC::Number(12345678), "1.234568e+07");
    EXPECT_EQ(HealthBarC::Number(9999999), "9999999");
    EXPECT_EQ(HealthBarC::Number(-40), "-40");
    EXPECT_EQ(HealthBarC::Number(-0.0f), "-0");
    EXPECT_EQ(HealthBarC::Number(0), "0");
}

struct OverlayDrawing : ::testing::Test {
    // Members are initialised in declaration order, and each of these needs the one above it, so
    // the order must stay.
    World w;
    GameObject& hero = w.CreateObject("Hero");
    StatusC& s = hero.AddComponent<StatusC>();
    void SetUp() override {
        hero.setTag("Player");
        s.maxHealth = s.health = 75;
        s.maxMana = 50;
        s.mana = 50;
        s.maxExp = 75;
    }
    // Finish reading the returned list before calling this again, as the next step draws a new
    // frame.
    const std::vector<GUICommand>& Frame() {
        w.Step(1.0f / 60);
        return w.system<GUIFrame>().commands();
    }
};

// The order is frame, health, mana and exp bars, then level, health and mana texts. With no exp
// the third bar is still issued, at width 0, so the count stays at seven.
TEST_F(OverlayDrawing, DrawsInOrderAtItsPlacesOnTheReferenceScreenAndScalesWithTheWindow) {
    auto& bar = w.CreateObject("Overlay").AddComponent<HealthBarC>();
    bar.maxHpBar = "frame";
    bar.hpBar = "hpBar";
    EXPECT_EQ(bar.player.get(), &hero) << "the player is found by its tag";
    EXPECT_FLOAT_EQ(bar.hptext, 160);
    w.input().SetScreenSize(1280, 720);
    const auto& cmds = Frame();
    ASSERT_EQ(cmds.size(), 7u);
    EXPECT_EQ(cmds[0].texture, "frame");
    EXPECT_EQ(cmds[0].rect, (Rect{20, 20, 310, 115}));
    EXPECT_EQ(cmds[1].texture, "hpBar");
    EXPECT_EQ(cmds[1].rect, (Rect{152, 48, 160, 19}));
    EXPECT_EQ(cmds[2].rect, (Rect{152, 71, 160, 19}));
    EXPECT_EQ(cmds[3].rect, (Rect{152, 94, 0, 8}));
    EXPECT_EQ(cmds[4].kind, GUICommand::Kind::Label);
    EXPECT_EQ(cmds[4].text, "1");
    EXPECT_EQ(cmds[4].rect, (Rect{24, 86, 50, 50}));
    EXPECT_EQ(cmds[5].text, "75/75");
    EXPECT_EQ(cmds[5].rect, (Rect{152, 48, 160, 19}));
    EXPECT_EQ(cmds[6].text, "50/50");

    // The scale is now 1920 / 1280 = 1.5 for positions and sizes alike: x 152 becomes 228 and
    // height 19 becomes 28.5.
    w.input().SetScreenSize(1920, 1080);
    const auto& big = Frame();
    ASSERT_EQ(big.size(), 7u);
    EXPECT_EQ(big[0].rect, (Rect{30, 30, 465, 172.5f}));
    EXPECT_EQ(big[1].rect, (Rect{228, 72, 240, 28.5f}));
    EXPECT_EQ(big[5].style.fontSize, bar.hpTextStyle.fontSize * 3 / 2);
}

TEST_F(OverlayDrawing, ShowsWhoeverIsPlayedOnceItsCharacterIsHidden) {
    auto& bar = w.CreateObject("Overlay").AddComponent<HealthBarC>();
    Frame();
    EXPECT_EQ(bar.shownHealth(), "75/75");
    GameObject& cub = w.CreateObject("Cub");
    auto& cubStatus = cub.AddComponent<StatusC>();
    cubStatus.maxHealth = 40;
    cubStatus.health = 30;
    cubStatus.level = 4;
    hero.setTag("Untagged");  // held out of play: still shown
    Frame();
    EXPECT_EQ(bar.shownHealth(), "75/75");
    // Losing the tag was not enough to drop the hero. Once it is inactive, the bar turns to the
    // object now tagged Player, so the cub must have its tag before the next frame.
    hero.SetActive(false);
    cub.setTag("Player");
    Frame();
    EXPECT_EQ(bar.shownHealth(), "30/40");
    EXPECT_EQ(bar.shownLevel(), "4");
}

TEST_F(OverlayDrawing, NothingIsDrawnWithoutAPlayer) {
    // The tag goes before the overlay is created, so the overlay has no earlier player to hold on
    // to. Even the frame texture is left out.
    hero.setTag("Untagged");
    w.CreateObject("Overlay").AddComponent<HealthBarC>();
    EXPECT_TRUE(Frame().empty());
}

// ---- bars over creatures ----------------------------------------------------------------------

struct CreatureBar : ::testing::Test {
    World w;
    // Both point at the parts of the creature made last; another Make replaces them.
    Text* label = nullptr;
    Image* fill = nullptr;
    // A creature whose bar is made at creation, as a template would make it.
    StatusC& Make(int maxHealth, int maxLevel) {
        // HealthBar1 is added before its level limit, text and image are assigned. The build
        // bracket holds back its start until EndBuild, when all of them are in place; the level
        // and health are then settled without a step.
        w.BeginBuild();
        GameObject& o = w.CreateObject("Wolf");
        auto& s = o.AddComponent<StatusC>();
        s.maxHealth = s.health = maxHealth;
        GameObject& canvas = w.CreateObject("Bar", &o.transform());
        label = &canvas.AddComponent<Text>();
        fill = &w.CreateObject("Fill", &canvas.transform()).AddComponent<Image>();
        auto& bar = o.AddComponent<HealthBar1>();
        bar.MaxLevel = maxLevel;
        bar.LevelText = label;
        bar._healthSlider = fill;
        w.EndBuild();
        return s;
    }
};

TEST_F(CreatureBar, ALevelBelowTheMaximumWithItsHealthAndAttack) {
    // Levels run from 1 to one below MaxLevel, so a limit of 5 gives 1 to 4. Many creatures are
    // made so that each level turns up. Level 3, for example, gives 50 + 10 * 3 = 80 health and 3
    // attack.
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        StatusC& s = Make(50, 5);
        const int level = s.GetComponent<HealthBar1>()->level;
        seen.insert(level);
        EXPECT_EQ(s.level, level);
        EXPECT_EQ(s.maxHealth, 50 + 10 * level);
        EXPECT_EQ(s.health, s.maxHealth);
        EXPECT_EQ(s.atk, level);
        EXPECT_EQ(label->text, std::to_string(level));
        EXPECT_FLOAT_EQ(s.GetComponent<HealthBar1>()->_maxHealth, static_cast<float>(s.maxHealth));
        w.Destroy(&s.gameObject());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    // Limits that leave no level below them still give level 1, hence 60 health.
    for (int maxLevel : {1, 0, -3}) {
        StatusC& s = Make(50, maxLevel);
        EXPECT_EQ(s.level, 1) << maxLevel;
        EXPECT_EQ(s.maxHealth, 60) << maxLevel;
    }
}

TEST_F(CreatureBar, TheFillMovesTowardTheHealthAStepEachFrameAndHoldsAtFull) {
    StatusC& s = Make(90, 1);  // level 1: 100 health
    w.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
    // The target is 50 / 100 = 0.5. One step covers a twentieth of the gap: 1 - 0.5 * 0.05 =
    // 0.975, and the next would give 0.95125.
    s.health = 50;
    w.Step(1.0f / 60);
    // 2.5 times the fixed step of 0.02 s: a twentieth of the way each frame.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.975f);
    EXPECT_EQ(s.GetComponent<HealthBar1>()->_currentHealth, 50);
    float last = fill->fillAmount;
    // Each step shrinks with the gap, so the fill keeps falling yet stays above 0.5, at about 0.52
    // after these frames.
    for (int i = 0; i < 60; ++i) {
        w.Step(1.0f / 60);
        EXPECT_LT(fill->fillAmount, last);
        EXPECT_GT(fill->fillAmount, 0.5f);
        last = fill->fillAmount;
    }
    s.health = s.maxHealth;  // healed to full: the fill stays where it was
    w.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(fill->fillAmount, last);
    w.Destroy(&s.gameObject());
    w.Step(1.0f / 60);
}

TEST_F(CreatureBar, WithoutAStatusItSaysSoAndDoesNothing) {
    GameObject& o = w.CreateObject("Stone");
    o.AddComponent<HealthBar1>();
    // The message is logged as soon as the component is added, before any step. The step after it
    // has no check of its own; it must simply get through without a status, text or image.
    EXPECT_TRUE(w.log.Contains("HealthBar1"));
    w.Step(1.0f / 60);
}

}  // namespace
}  // namespace aq
