/*
 * Wires a status display to images and texts and checks what they show as the status changes. The
 * saved-stat loader is called once by the first frame; after that health is followed from frame to
 * frame, while experience waits for a message. After a death the display stays blank until the
 * status is alive again.
 */
#include <gtest/gtest.h>

#include "kit/StatusCanvas.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "status/StatusC.h"

namespace aq {
namespace {

// Stands in for the player's saved-stat loader, which the display calls when it is set up.
class StatLoader : public Behaviour {
    AQ_CLASS(StatLoader, Behaviour)
  public:
    int calls = 0;
    // Starts as the opposite of the expected false, so the check proves that the argument was
    // passed.
    bool lastArg = true;
    void setStatus(bool c) {
        ++calls;
        lastArg = c;
        // The fixture leaves exp unset, so a bar at 30 / 120 = 0.25 comes from this load.
        if (auto* st = GetComponent<StatusC>()) st->exp = 30;
    }
};

}  // namespace

// The method is registered by name so that the display can call it without knowing this type.
AQ_REGISTER(StatLoader) {
    r.method("setStatus", &StatLoader::setStatus);
}

namespace {

struct Display {
    World w;
    GameObject& player = w.CreateObject("Player");
    StatusC& st = player.AddComponent<StatusC>();
    StatLoader& loader = player.AddComponent<StatLoader>();
    StatusCanvas& canvas = player.AddComponent<StatusCanvas>();
    Image& hp = w.CreateObject("Hp").AddComponent<Image>();
    Image& mp = w.CreateObject("Mp").AddComponent<Image>();
    Image& xp = w.CreateObject("Exp").AddComponent<Image>();
    Text& hpText = w.CreateObject("HpText").AddComponent<Text>();
    Text& level = w.CreateObject("Level").AddComponent<Text>();

    Display() {
        st.maxHealth = 80;
        st.health = 60;
        st.maxMana = 50;
        st.mana = 25;
        st.maxExp = 120;
        st.level = 3;
        canvas.hpBar = &hp;
        canvas.mpBar = &mp;
        canvas.expBar = &xp;
        canvas.hpText = &hpText;
        canvas.lvText = &level;
    }
};

TEST(StatusCanvas, LoadsTheSavedStatsAtSetUpAndShowsTheStatus) {
    Display d;
    d.w.Step(1.0f / 60);
    EXPECT_EQ(d.loader.calls, 1);
    EXPECT_FALSE(d.loader.lastArg) << "set up with the needs refilled";
    // 60 / 80 for health, and 25 / 50 for mana below.
    EXPECT_FLOAT_EQ(d.hp.fillAmount, 0.75f);
    EXPECT_FLOAT_EQ(d.mp.fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(d.xp.fillAmount, 0.25f);
    EXPECT_EQ(d.hpText.text, "60/80");
    EXPECT_EQ(d.level.text, "3");
}

TEST(StatusCanvas, FollowsHealthAndRefreshesExperienceOnRequest) {
    Display d;
    d.w.Step(1.0f / 60);
    d.st.health = 20;
    d.st.exp = 60;
    d.w.Step(1.0f / 60);
    EXPECT_EQ(d.hpText.text, "20/80");
    EXPECT_FLOAT_EQ(d.xp.fillAmount, 0.25f) << "experience waits for its refresh";
    // The bar moves to 60 / 120 = 0.5 during the message itself, with no frame stepped.
    d.player.SendMessage("RefreshExp");
    EXPECT_FLOAT_EQ(d.xp.fillAmount, 0.5f);
}

TEST(StatusCanvas, StaysClearedAfterDeathUntilRevived) {
    Display d;
    d.w.Step(1.0f / 60);
    d.st.health = 0;
    d.st.dead = true;
    d.player.SendMessage("ClearHealth");
    // A frame after clearing shows that the regular update does not write "0/80" back while the
    // status is dead.
    d.w.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(d.hp.fillAmount, 0);
    EXPECT_EQ(d.hpText.text, "");
    d.st.dead = false;
    d.st.health = 80;
    d.w.Step(1.0f / 60);
    EXPECT_EQ(d.hpText.text, "80/80");
    EXPECT_FLOAT_EQ(d.hp.fillAmount, 1);
}

}  // namespace
}  // namespace aq
