/*
 * Game scenes run on a silent audio backend that records what is played, and the tests compare
 * counts of named clips before and after an action. One fixture owns the world and in-memory
 * services, whose settings outlive a world and so stand in for a save between sessions. A second
 * fixture builds on it, starting a quest level and moving the player by hand. Counts are taken as
 * differences from a baseline, because the running scene makes sounds of its own. Settings are
 * written before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "frontend/Footsteps.h"
#include "frontend/SoundBank.h"
#include "kit/BulletDamage.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"
#include "survival/GamePlay.h"

namespace aq {
namespace {

// Every sound the game plays for a moment of play is a clip the bank makes.
TEST(SoundEvents, EachMomentOfPlayHasAClip) {
    const char* moments[] = {"Bite",    "Hit",     "Whoosh",        "Splash",      "Click",     "LevelUp",
                             "Success", "Failure", "AmbientJungle", "AmbientCity", "MusicMenu", "MusicLevel"};
    for (const char* event : moments)
        EXPECT_TRUE(SoundBank::Get(event)) << event;
    // Each ground has a step of its own.
    using G = Footsteps::Ground;
    // One slot for each of the five grounds listed below; a ground added to that list needs a
    // larger array.
    std::string_view seen[5];
    int n = 0;
    for (G g : {G::Grass, G::Sand, G::Dirt, G::City, G::Water}) {
        const std::string_view step = Footsteps::StepOf(g);
        EXPECT_TRUE(SoundBank::Get(step)) << step;
        // Comparing each step with those already seen makes all pairs distinct without a second
        // pass.
        for (int i = 0; i < n; ++i)
            EXPECT_NE(seen[i], step);
        seen[n++] = step;
    }
    // Every species of the quests calls, and not all with one voice.
    for (const char* animal : {"Deer",    "Boar",   "Squirrel", "Snake", "Duck",      "Wolf",     "Crocodile",
                               "Jaguar",  "Cougar", "Leopard",  "Tiger", "Komodo",    "Elephant", "Rhino",
                               "Gorilla", "Bear",   "Cheetah",  "Hare",  "Butterfly", "Cub"})
        EXPECT_TRUE(SoundBank::Get(SoundBank::CallOf(animal))) << animal;
    EXPECT_NE(SoundBank::CallOf("Elephant"), SoundBank::CallOf("Wolf"));
}

// The world is declared before the services because their initializer uses its log. Members are
// destroyed in reverse order, so TearDown detaches the services first and the world is not left
// pointing at them while it is destroyed.
struct Sounds : ::testing::Test {
    std::unique_ptr<World> w = std::make_unique<World>();
    std::unique_ptr<Services> services = Services::InMemory(w->log);
    void SetUp() override { w->setServices(services.get()); }
    void TearDown() override { w->setServices(nullptr); }
    // The next session: a new world on the same save.
    void Restart() {
        // The old world lets go of the services before it is replaced; the settings stay in the
        // services, which is what carries the save over.
        w->setServices(nullptr);
        w = std::make_unique<World>();
        w->setServices(services.get());
    }
    SilentAudioBackend& heard() {
        // The cast to a reference throws if the world runs on any other backend, so a wrong setup
        // fails at once rather than giving empty counts.
        return dynamic_cast<SilentAudioBackend&>(w->system<AudioSystem>().backend());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            w->Step(1.0f / 60);
    }
    Button& button(const char* path) {
        GameObject* o = w->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<Button>();
    }
    // The volume the menu's tune is heard at now.
    float tune() {
        auto* music = w->Find("Music")->GetComponent<AudioSource>();
        EXPECT_TRUE(music->isPlaying());
        // Takes the first clip played in this world to be the music, so it holds only for scenes
        // whose tune starts before any other sound.
        return heard().HeardVolume(heard().played().front().voice);
    }
};

TEST_F(Sounds, TheMenusSwitchSilencesEverythingAndIsKeptForTheNextSession) {
    services->settings().SetInt("Started", 1);
    ASSERT_TRUE(w->LoadSceneNow("MainMenu"));
    Frames(2);
    // The tune must be audible first, or the zero expected after the click would prove nothing.
    ASSERT_GT(tune(), 0);
    Button& sound = button("Canvas/Menu/MainPanel/SoundBtn");
    EXPECT_EQ(sound.GetComponent<Image>()->sprite, "SoundOn");
    ASSERT_TRUE(sound.Click());
    Frames(1);
    EXPECT_EQ(tune(), 0);
    EXPECT_EQ(heard().masterVolume(), 0);
    // The fallback of -1 tells a stored 0 apart from a setting that was never written.
    EXPECT_EQ(services->settings().GetInt("Sound", -1), 0);
    EXPECT_EQ(sound.GetComponent<Image>()->sprite, "SoundOff");
    // The customisation screen shows the same switch.
    button("Canvas/Menu/MainPanel/PlayBtn").Click();
    button("Canvas/Menu/ChoosePlayerPnl/Player1Btn").Click();
    Frames(2);
    // Nothing is clicked on this screen's own switch: its picture has to come from the state the
    // menu's switch left behind.
    EXPECT_EQ(button("Canvas/InApp/SoundBtn").GetComponent<Image>()->sprite, "SoundOff");

    Restart();
    ASSERT_TRUE(w->LoadSceneNow("MainMenu"));
    Frames(1);
    // Checked after a single frame, so the stored choice must be applied as the scene starts and
    // not on some later update.
    EXPECT_EQ(AudioListener::volume(), 0) << "silent from the first frame of the next session";
    EXPECT_EQ(tune(), 0);
    Button& again = button("Canvas/Menu/MainPanel/SoundBtn");
    EXPECT_EQ(again.GetComponent<Image>()->sprite, "SoundOff");
    again.Click();
    Frames(1);
    EXPECT_GT(tune(), 0);
    EXPECT_EQ(services->settings().GetInt("Sound", -1), 1);
}

TEST_F(Sounds, EveryPressedButtonClicksAndOnlyThose) {
    services->settings().SetInt("Started", 1);
    ASSERT_TRUE(w->LoadSceneNow("MainMenu"));
    Frames(2);
    // The baseline is read after the scene has settled, so clicks are counted from here only.
    const int before = heard().CountPlayed("Click");
    button("Canvas/Menu/MainPanel/RateBtn").Click();
    Button& later = button("Canvas/Menu/Rate/LaterBtn");
    later.Click();
    // Two clicks were accepted, one on the menu and one on the panel that it opened.
    EXPECT_EQ(heard().CountPlayed("Click"), before + 2);
    EXPECT_FALSE(later.Click()) << "the panel is closed";
    Button& play = button("Canvas/Menu/MainPanel/PlayBtn");
    play.interactable = false;
    EXPECT_FALSE(play.Click());
    // Neither the button on the closed panel nor the one made non-interactable adds to the count,
    // which stays at the same two.
    EXPECT_EQ(heard().CountPlayed("Click"), before + 2);
}

TEST_F(Sounds, ACutSceneOpensWithItsAnimalsCall) {
    services->settings().SetInt("Tutorial", 1);
    ASSERT_TRUE(w->LoadSceneNow("GamePlay"));
    Frames(60);
    ASSERT_TRUE(w->Find("FamilyCutScene")) << "row 0 opens with the family";
    EXPECT_EQ(heard().CountPlayed("Roar"), 1) << "once, as the set appears";
}

// Row 1 of the level, playing, with the player's animal moved by hand.
struct LevelSounds : Sounds {
    GameObject* player = nullptr;
    void SetUp() override {
        Sounds::SetUp();
        services->settings().SetInt("Tutorial", 1);
        services->settings().SetInt("CurrentQuest", 1);
        services->settings().SetInt("Level", 2);
        services->settings().SetInt("info0", 1);
        ASSERT_TRUE(w->LoadSceneNow("GamePlay"));
        Frames(2);
        QuestManager::ins->StartGame();
        Frames(2);
        player = w->FindWithTag("Player");
        ASSERT_NE(player, nullptr);
    }
    // Walks the player in a straight line at 5 m/s.
    void Walk(Vec3 from, Vec3 to) {
        player->transform().setPosition(from);
        Frames(1);
        auto* cc = player->GetComponent<CharacterController>();
        const Vec3 d = to - from;
        const int frames = static_cast<int>(glm::length(d) / 5 * 60);
        for (int i = 0; i < frames; ++i) {
            cc->Move(d / static_cast<float>(frames));
            w->Step(1.0f / 60);
        }
    }
    int played(const char* clip) { return heard().CountPlayed(clip); }
};

TEST_F(LevelSounds, StepsFollowTheGroundAndTheWaterSplashes) {
    // The pond lies about 20 x 12 around (-30, 30), deep in its west half; the field east of the
    // middle is grass.
    const int grass = played("Footstep"), sand = played("FootstepSand"), splash = played("Splash");
    // Ten metres of grass take about two seconds; at least five steps must sound, and no splash.
    Walk({30, 0, -40}, {30, 0, -30});
    EXPECT_GE(played("Footstep") - grass, 5);
    EXPECT_EQ(played("Splash"), splash);
    Walk({-28, 0, 37}, {-35, 0, 37});  // along the north shore
    // Seven metres along the shore is a shorter walk, so fewer steps are asked for, and being near
    // the water must not splash.
    EXPECT_GE(played("FootstepSand") - sand, 3);
    EXPECT_EQ(played("Splash"), splash);
    Walk({-30, 0, 40}, {-30, 0, 30});  // into the water and through it
    // A lower bound, because the number of strides in the water depends on where the walk crosses
    // the edge.
    EXPECT_GE(played("Splash") - splash, 2) << "one on the way in, then one a stride";
}

TEST_F(LevelSounds, ADrinkLapsAsItsButtonFills) {
    Walk({-16, 0, 30}, {-24, 0, 30});  // into the shallows from the east
    GameObject* drink = GamePlay::ins->DrinkBtn.get();
    // The button is expected to be showing only because the walk ended in the water; without that
    // there is nothing to click.
    ASSERT_TRUE(drink && drink->activeInHierarchy());
    const int laps = played("Drink");
    ASSERT_TRUE(drink->GetComponent<Button>()->Click());
    // Five seconds at 60 frames a second; the drink must have lapped exactly four times by then.
    Frames(5 * 60);
    EXPECT_EQ(played("Drink"), laps + 4);
}

TEST_F(LevelSounds, ASwipeBitesWhatItReachesAndWhooshesThroughAir) {
    const Prefab* swipe = Prefab::Find("ClawSwipe");
    ASSERT_NE(swipe, nullptr);
    // Creates a swipe at a point, gives it an attack value of 10 on the player's behalf and runs
    // half a second, enough for it to hit or miss and make its sound.
    auto strike = [&](Vec3 at) {
        GameObject& o = w->Instantiate(*swipe, at, Quat(1, 0, 0, 0));
        o.GetComponent<BulletDamage>()->Setting(10, 0, "Player", player);
        Frames(30);
    };
    const int bite = played("Bite"), whoosh = played("Whoosh");
    // Thirty metres along z from the player there is nothing for the swipe to reach, so it must
    // whoosh and not bite.
    strike(player->transform().position() + Vec3(0, 0.5f, 30));
    EXPECT_EQ(played("Whoosh"), whoosh + 1);
    EXPECT_EQ(played("Bite"), bite);

    GameObject* prey = w->FindWithTag("Enemy");
    ASSERT_NE(prey, nullptr);
    // The name of the call is copied into a string of its own, since the prey may be destroyed
    // before the last count is read.
    const std::string call(SoundBank::CallOf(prey->name));
    const int calls = played(call.c_str());
    strike(prey->transform().position() + Vec3(0, 0.5f, 0));
    EXPECT_EQ(played("Bite"), bite + 1);
    EXPECT_EQ(played("Whoosh"), whoosh + 1);
    // The prey has to survive this bite, otherwise the check that it stays silent would not be
    // about a wound.
    ASSERT_FALSE(prey->GetComponent<StatusC>()->dead);
    EXPECT_EQ(played(call.c_str()), calls) << "a wound is no death";
    // The killing blow draws the animal's last call.
    Ref<StatusC> status(prey->GetComponent<StatusC>());
    // With one point left the next bite is fatal. The Ref tests false once the component is gone,
    // so the check below can cover both a dead animal and a removed one.
    status->health = 1;
    strike(prey->transform().position() + Vec3(0, 0.5f, 0));
    EXPECT_TRUE(!status || status->dead) << "killed (its body may be gone already)";
    EXPECT_EQ(played(call.c_str()), calls + 1);
}

TEST_F(LevelSounds, AReusedSwipeIsHeardAfreshInEachLife) {
    // The player's swipes are kept and taken again: a life that bites after one that missed, and
    // a miss after a bite, each sound as a new swipe would.
    const Prefab* swipe = Prefab::Find("ClawSwipe");
    ASSERT_NE(swipe, nullptr);
    GameObject* prey = w->FindWithTag("Enemy");
    ASSERT_NE(prey, nullptr);
    // Health this high keeps the prey alive through both bites, so no death call or removal
    // disturbs the later lives.
    prey->GetComponent<StatusC>()->maxHealth = prey->GetComponent<StatusC>()->health = 100000;
    const struct {
        bool atPrey;
        // Misses and bites alternate, so that each kind follows the other and a flag left from the
        // life before would give a wrong count.
        int bites, whooshes;
    } lives[] = {{false, 0, 1}, {true, 1, 0}, {false, 0, 1}, {true, 1, 0}};
    GameObject* first = nullptr;
    for (const auto& life : lives) {
        SCOPED_TRACE(life.atPrey ? "at the prey" : "through the air");
        const Vec3 at = life.atPrey ? prey->transform().position() + Vec3(0, 0.5f, 0)
                                    : player->transform().position() + Vec3(0, 0.5f, 30);
        const int bite = played("Bite"), whoosh = played("Whoosh");
        GameObject& o = w->InstantiatePooled(*swipe, at, Quat(1, 0, 0, 0));
        if (!first) first = &o;
        // Getting the same object back shows that the previous life ended within its 30 frames and
        // that the pool is really being tested.
        EXPECT_EQ(&o, first);
        o.GetComponent<BulletDamage>()->Setting(10, 0, "Player", player);
        // The counts are compared per life, so a sound that came late would be charged to the
        // wrong one.
        Frames(30);
        EXPECT_EQ(played("Bite") - bite, life.bites);
        EXPECT_EQ(played("Whoosh") - whoosh, life.whooshes);
    }
}

TEST_F(LevelSounds, ALevelUpAndTheQuestsEndsHaveTheirJingles) {
    const int success = played("Success"), failure = played("Failure"), up = played("LevelUp");
    // The level is raised directly, so the jingle must come from noticing the change during the
    // next frames.
    player->GetComponent<StatusC>()->level += 1;
    Frames(2);
    EXPECT_EQ(played("LevelUp"), up + 1);
    // The row's three kills complete it.
    QuestManager& q = *QuestManager::ins;
    // The kill count is set by hand in place of three fights, and the progress check then acts on
    // it.
    q.enemyDead = 3;
    q.CheckQuestProgress();
    // The panel does not have to open at once: up to 600 frames, or 10 s, are allowed, and the
    // wait stops when it shows.
    for (int i = 0; i < 600 && !q.SuccessPanel->activeInHierarchy(); ++i)
        Frames(1);
    ASSERT_TRUE(q.SuccessPanel->activeInHierarchy());
    Frames(1);
    EXPECT_EQ(played("Success"), success + 1);
    // Half a second more with the panel still open must not repeat the jingle.
    Frames(30);
    EXPECT_EQ(played("Success"), success + 1) << "once per showing";
    // The failure panel is shown directly, without losing a quest, so its jingle depends on the
    // panel appearing and not on the quest's outcome.
    q.SuccessPanel->SetActive(false);
    q.FailurePanel->SetActive(true);
    Frames(2);
    EXPECT_EQ(played("Failure"), failure + 1);
}

}  // namespace
}  // namespace aq
