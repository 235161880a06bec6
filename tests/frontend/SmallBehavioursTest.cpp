#include <gtest/gtest.h>

#include "frontend/MinimapOnOffC.h"
#include "frontend/SelfDestruct.h"
#include "frontend/SoundManager.h"
#include "frontend/UpDownObjectC.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace aq {
namespace {

void Step(World& w, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
        w.Step(1.0f / 60);
}

TEST(SoundManagerNames, TheFirstMatchingRulePicksTheClip) {
    World w;
    auto& m = w.CreateObject("Sounds").AddComponent<SoundManager>();
    struct Case {
        const char* name;
        const AudioClip* clip;
    };
    const Case cases[] = {
        {"Park_Bench_02", &m.WoodSound},
        {"Cube (3)", &m.WoodSound},
        {"StreetLight", &m.MetalSound},
        {"trash_can", &m.MetalSound},
        {"palm tree 4", &m.GrassSound},
        {"Maple", &m.GrassSound},
        {"Building_7", &m.BuildingHitSound},
        {"Vehicle_Taxi", &m.CarHitSound},
        // Earlier rules win: a table standing in a flowerbed is wood.
        {"flowerbed table", &m.WoodSound},
        {"Tree", nullptr},  // the words are case-sensitive
        {"Rock", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.ClipFor(c.name), c.clip) << c.name;
    EXPECT_NE(m.ClipFor("tree"), &m.TreeSound);
}

TEST(SoundManagerNames, WithoutASourceNothingHappens) {
    World w;
    auto& m = w.CreateObject("Sounds").AddComponent<SoundManager>();
    m.GrassSound = AudioClip::Tone("grass", 440, 0.1f);
    Step(w, 0.05);
    EXPECT_FALSE(m.AS);
    m.PlaySound("tree");  // no source on the object: skipped
}

TEST(UpDown, ABobOfDurationOneAndSpeedFiveGoesFiveUpThenFiveDown) {
    World w;
    GameObject& o = w.CreateObject("Bob");
    o.AddComponent<UpDownObjectC>();
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        w.Step(1.0f / 60);
        top = std::max(top, o.transform().position().y);
    }
    EXPECT_NEAR(top, 5, 0.35f);  // a frame either way at each turn
    Step(w, 1.02);
    EXPECT_NEAR(o.transform().position().y, 0, 0.35f);
    Step(w, 1);
    EXPECT_NEAR(o.transform().position().y, 5, 0.5f) << "and up again";
}

TEST(SelfDestructTime, ZeroKeepsTheObjectOtherwiseItGoesOnTime) {
    World w;
    GameObject& kept = w.CreateObject("Kept");
    kept.AddComponent<SelfDestruct>().selfdestruct_in = 0;
    GameObject& gone = w.CreateObject("Gone");
    gone.AddComponent<SelfDestruct>().selfdestruct_in = 1;
    Step(w, 0.9);
    EXPECT_NE(w.Find("Gone"), nullptr);
    Step(w, 0.2);
    EXPECT_EQ(w.Find("Gone"), nullptr);
    Step(w, 30);
    EXPECT_NE(w.Find("Kept"), nullptr);
}

TEST(MinimapToggle, MSwitchesTheMinimapEachPress) {
    World w;
    GameObject& map = w.CreateObject("Map");
    w.CreateObject("Toggle").AddComponent<MinimapOnOffC>().minimapCam = &map;
    for (bool shown : {false, true}) {
        w.input().SetKey("M", true);
        w.Step(1.0f / 60);
        w.input().SetKey("M", false);
        w.Step(1.0f / 60);
        EXPECT_EQ(map.activeSelf(), shown);
    }
}

}  // namespace
}  // namespace aq
