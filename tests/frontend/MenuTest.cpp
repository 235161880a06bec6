/*
 * Plays the main menu scene on a save in memory: first start, name, privacy notice, shop, videos,
 * collections, and the ways out to other scenes. The tests call the handlers or click the buttons,
 * run frames, and read the result from the panels, the save, the wallet and the scene name. The
 * menu and the customisation screen are reached through static pointers, so a scene has to be open
 * first. Frames matter too: the scene name is read after a further step, and a chosen texture
 * appears only after a delay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "frontend/MainMenu.h"
#include "frontend/gameStartPoint.h"
#include "frontend/inappurchase.h"
#include "frontend/privacy.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace aq {
namespace {

// The real menu scene on a save in memory.
struct Menu : ::testing::Test {
    World w;
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    void SetUp() override { w.setServices(services.get()); }
    void TearDown() override { w.setServices(nullptr); }

    // A new empty save, as a fresh install has.
    void Fresh() {
        // Detached first, because the assignment below destroys the old services while the world
        // would still point to them.
        w.setServices(nullptr);
        services = Services::InMemory(w.log);
        w.setServices(services.get());
    }
    SettingsStore& save() { return services->settings(); }
    int coins() { return services->wallet().GetBalance("coins"); }
    void Open() {
        ASSERT_TRUE(w.LoadSceneNow("MainMenu"));
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            w.Step(1.0f / 60);
    }
    // Needs an open menu scene: instance is used without a check.
    MainMenu& menu() { return *MainMenu::instance; }
    // A path that finds no object counts as hidden, the same as an inactive one.
    bool Shown(const char* path) {
        GameObject* o = w.Find(path);
        return o && o->activeInHierarchy();
    }
    // Opens the customisation screen the way a first launch does.
    inappurchase& Shop() {
        // Needs the menu scene open, since both the start point and inappurchase::ins come from
        // it.
        w.FindObjectOfType<gameStartPoint>()->gotoInApp();
        Frames(2);
        return *inappurchase::ins;
    }
};

TEST_F(Menu, ASecondMenuLeavesTheRunsStateAlone) {
    Open();
    MainMenu* first = MainMenu::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(save().GetInt("demo", -1), 0) << "the first menu clears the demo flag";
    // The test puts its own values into the flag, the time scale and the orientation, so a second
    // menu that ran the set-up again would be caught changing them.
    save().SetInt("demo", 1);
    w.time.timeScale = 0.5f;
    w.system<Screen>().orientation = ScreenOrientation::Portrait;
    w.CreateObject("SecondMenu").AddComponent<MainMenu>();
    EXPECT_EQ(MainMenu::instance.get(), first);
    EXPECT_EQ(save().GetInt("demo", -1), 1);
    EXPECT_FLOAT_EQ(w.time.timeScale, 0.5f);
    EXPECT_EQ(w.system<Screen>().orientation, ScreenOrientation::Portrait);
}

TEST_F(Menu, TheCityLoadsOnlyOnceUnlocked) {
    struct Case {
        int unlock;  // -1: never written
        bool city;
        const char* scene;
        bool message;
    };
    for (const Case c :
         {Case{-1, true, "MainMenu", true}, Case{2, true, "MainMenu", true},
          Case{1, true, "CityLevelSelection", false}, Case{-1, false, "JungleLevelSelection", false}}) {
        SCOPED_TRACE(std::to_string(c.unlock) + (c.city ? " city" : " jungle"));
        // Neither choice writes 7: the city writes 1 and the jungle 0. Finding 7 afterwards means
        // nothing was written.
        save().SetInt("Scene", 7);
        // Unlock is left out for -1, which differs from a stored value. The 2 shows that being
        // non-zero is not enough; of the values tried, just 1 opens the city.
        if (c.unlock >= 0) save().SetInt("Unlock", c.unlock);
        Open();
        menu().PlayInCity(c.city);
        EXPECT_EQ(Widgets::Shown(menu().MsgPnl), c.message);
        Frames(1);
        EXPECT_EQ(w.sceneName(), c.scene);
        EXPECT_EQ(save().GetInt("Scene", -1), c.message ? 7 : (c.city ? 1 : 0))
            << "a locked city writes nothing";
        // Without a new save, the Unlock of one case would still be there in the next, and the
        // last case needs it unwritten.
        Fresh();
    }
}

TEST_F(Menu, SavingANameMarksStartedAndOnlyTheFirstLeadsToCustomisation) {
    Open();
    EXPECT_TRUE(Widgets::Shown(menu().NamePnl)) << "a fresh save asks for a name";
    Widgets::SetText(menu().PlayerName, "");
    menu().SaveName();
    EXPECT_TRUE(save().HasKey("PlayerName"));
    // The default "x" would come back if the name had not been stored.
    EXPECT_EQ(save().GetString("PlayerName", "x"), "");
    EXPECT_EQ(save().GetInt("Started", 0), 1);
    EXPECT_TRUE(Shown("Canvas/InApp"));
    EXPECT_FALSE(Shown("Canvas/Menu"));

    // Started is 1 from here on, so the second SaveName() takes the other path and stays on the
    // menu.
    w.FindObjectOfType<gameStartPoint>()->gotoMainMenu();
    menu().ChangeName();
    Widgets::SetText(menu().PlayerName, "Rex");
    menu().SaveName();
    EXPECT_EQ(save().GetString("PlayerName", ""), "Rex");
    EXPECT_FALSE(Widgets::Shown(menu().NamePnl));
    EXPECT_TRUE(Shown("Canvas/Menu")) << "a later name stays on the menu";
    EXPECT_EQ(Widgets::GetText(menu().PlayerNameInApp), "Rex");
}

TEST_F(Menu, CharacterZeroIsDressedFirstTheOthersGoStraightToLoading) {
    for (int x : {0, 1, 2}) {
        SCOPED_TRACE(x);
        // Opened again for each character, since the ones before may have left for another scene.
        Open();
        menu().ChoosePlayerAndPlay(x);
        Frames(1);
        EXPECT_EQ(save().GetInt("Player", -1), x);
        EXPECT_EQ(w.sceneName(), x == 0 ? "MainMenu" : "Loading");
        if (x == 0) {
            EXPECT_TRUE(Shown("Canvas/InApp"));
        }
    }
}

TEST_F(Menu, TheNoticeShowsUntilAgreedAndQuittingLeavesItForNextTime) {
    Open();
    EXPECT_TRUE(Shown("Canvas/Privacy/priv_Policy"));
    w.FindObjectOfType<privacy>()->Exit();
    EXPECT_TRUE(services->app().quitRequested());
    // Takes the request back so that the same services can serve the next visit.
    services->app().ClearQuit();
    // Quitting is no answer: the key still reads 1, and the notice is up again after the next
    // Open(). Agreeing moves it to 2.
    EXPECT_EQ(save().GetInt("Policy", 1), 1);
    Open();
    ASSERT_TRUE(Shown("Canvas/Privacy/priv_Policy"));
    w.FindObjectOfType<privacy>()->Agree();
    EXPECT_FALSE(Shown("Canvas/Privacy/priv_Policy"));
    EXPECT_EQ(save().GetInt("Policy", 1), 2);
    // Two visits, to show that agreeing lasts and does not merely skip the next showing.
    for (int visit = 0; visit < 2; ++visit) {
        Open();
        EXPECT_FALSE(Shown("Canvas/Privacy/priv_Policy"));
    }
}

TEST_F(Menu, LinksAreSettingsAndEmptyOpensNothing) {
    Open();
    menu().rateUrl();
    EXPECT_TRUE(services->links().opened().empty());
    save().SetString("RateLink", "https://example.org/rate");
    save().SetString("PrivacyLink", "https://example.org/privacy");
    menu().rateUrl();
    w.FindObjectOfType<privacy>()->link();
    // Exactly two: the first rateUrl(), made before a link was set, has left no entry.
    ASSERT_EQ(services->links().opened().size(), 2u);
    EXPECT_EQ(services->links().opened()[1], "https://example.org/privacy");
}

TEST_F(Menu, BuyingWithExactlyThePriceLeavesNothing) {
    Open();
    inappurchase& s = Shop();
    const int price = s.playerData[0].texturePrices[2];
    ASSERT_GT(price, 0);
    // The balance equals the price, so this is the edge where buying must still be allowed and end
    // at 0.
    services->wallet().Add("coins", price);
    Frames(1);
    s.ChooseTexture(2);
    EXPECT_TRUE(Widgets::Shown(s.buyy)) << "an unowned texture offers the buy button";
    // Choosing is not owning: the save keeps the old texture until the purchase goes through, and
    // only then reads 2.
    EXPECT_EQ(save().GetInt("setTexture", -1), 0);
    Frames(40);  // the timed change has put texture 2 on
    // The purchase below is for the texture that is on, so the test must not go on before the
    // change has happened.
    ASSERT_EQ(s.textureNo, 2);
    s.openBuyPnl();
    s.openbuyy();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(s.scorecount, 0);
    EXPECT_EQ(save().GetInt(s.playerData[0].textureNames[2], 0), 1);
    EXPECT_EQ(save().GetInt("setTexture", -1), 2);
    EXPECT_TRUE(Widgets::Shown(s.playbtn));
    EXPECT_FALSE(Widgets::Shown(s.buyy));
}

TEST_F(Menu, ATextureDearerThanTheBalanceOffersTheVideo) {
    Open();
    inappurchase& s = Shop();
    const int price = s.playerData[0].texturePrices[3];
    // One coin short of the price, the nearest balance that must be refused. Nothing is taken and
    // the video is offered in place of the purchase.
    services->wallet().Add("coins", price - 1);
    Frames(40);
    s.ChooseTexture(3);
    Frames(40);
    s.openBuyPnl();
    s.openbuyy();
    EXPECT_TRUE(Widgets::Shown(s.watchVideoPanel));
    EXPECT_FALSE(Widgets::Shown(s.BuyPnl));
    EXPECT_EQ(coins(), price - 1);
    EXPECT_EQ(save().GetInt(s.playerData[0].textureNames[3], 0), 0);
}

TEST_F(Menu, TheTextureChangesAfterTheTurntablesWhirl) {
    Open();
    inappurchase& s = Shop();
    // body is a reference and follows the change, while before is a copy that keeps the old colour
    // for comparison.
    Visual& body = *s.playerData[0].PlayerBody;
    const Color before = body.color;
    s.ChooseTexture(4);
    Frames(20);  // a third of a second: still the old one
    EXPECT_EQ(body.color.r, before.r);
    EXPECT_EQ(s.textureNo, 0);
    // With these 10 frames half a second has passed, so the change falls between 20 and 30 frames
    // after the choice.
    Frames(10);
    EXPECT_EQ(s.textureNo, 4);
    EXPECT_EQ(body.color.r, s.playerData[0].P_BodyTexture[4].color.r);
}

TEST_F(Menu, AnyFinishedVideoOnCustomisationPays) {
    Open();
    inappurchase& s = Shop();
    // Manual leaves a video pending until the test completes or closes it, so both endings can be
    // tried.
    services->ads().SetOutcome(AdOutcome::Manual);
    // Nobody on this screen asked: another screen's video still pays here.
    ASSERT_FALSE(s.ad);
    ASSERT_TRUE(services->ads().ShowRewardedVideo(AdService::kRewardedPlacement));
    services->ads().Complete();
    EXPECT_EQ(coins(), 1000);
    s.watchVideo();
    // The flag marks a video this screen asked for. It was not set for the one above, which paid
    // all the same.
    EXPECT_TRUE(s.ad);
    services->ads().Close();
    EXPECT_EQ(coins(), 1000) << "a video closed early pays nothing";
    s.watchVideo();
    services->ads().Complete();
    EXPECT_EQ(coins(), 2000);
    EXPECT_FALSE(s.ad);
    // Leaving the screen is what stops the payment: the video below finishes like the first one,
    // but the balance stays at 2000.
    w.FindObjectOfType<gameStartPoint>()->gotoMainMenu();
    ASSERT_TRUE(services->ads().ShowRewardedVideo(AdService::kRewardedPlacement));
    services->ads().Complete();
    EXPECT_EQ(coins(), 2000) << "a hidden screen is not listening";
}

// The animal on the turntable turns slowly by itself, follows a drag with the secondary button,
// and never tips over.
TEST_F(Menu, TheTurntableTurnsAndFollowsADrag) {
    save().SetInt("Started", 1);
    Open();
    Transform& table = w.Find("Turntable")->transform();
    const float start = table.eulerAngles().y;
    Frames(60);
    // Adding 360 before fmod keeps the turn positive past the full circle: from 350 to 2.5 degrees
    // gives -347.5 + 360 = 12.5.
    const float idle = std::fmod(table.eulerAngles().y - start + 360.0f, 360.0f);
    // 60 frames are one second, and 12.5 degrees at a quarter degree a step are 50 physics steps;
    // the tolerance allows six steps either way.
    EXPECT_NEAR(idle, 12.5f, 1.5f) << "a quarter degree a physics step";
    Input& in = w.input();
    in.SetMousePosition(900, 500);
    in.SetMouseButton(1, true);
    // One frame with the button down and the mouse at rest gives the drag its starting point.
    Frames(1);
    const float before = table.eulerAngles().y;
    for (int i = 0; i < 10; ++i) {
        // Each frame moves 20 across and 5 along the other axis. The second part is there to try
        // to tip the table, which the checks of x and z below rule out.
        in.SetMousePosition(900 + 20.0f * static_cast<float>(i + 1), 500 + 5.0f * static_cast<float>(i + 1));
        Frames(1);
    }
    in.SetMouseButton(1, false);
    Frames(1);
    // The operands are the other way round than for idle, because the drag turns the table
    // backwards.
    const float dragged = std::fmod(before - table.eulerAngles().y + 360.0f, 360.0f);
    EXPECT_GT(dragged, 30) << "dragging right turns it the other way round";
    // The upper limit catches a turn in the wrong direction: 10 degrees the wrong way would wrap
    // to 350 and pass the check above.
    EXPECT_LT(dragged, 180);
    EXPECT_NEAR(table.eulerAngles().x, 0, 0.01f);
    EXPECT_NEAR(table.eulerAngles().z, 0, 0.01f);
}

// The collections open from the main menu as well: a finished video there counts for the pack
// asked for, and no coins are paid by the hidden customisation screen.
TEST_F(Menu, TheMainMenuOpensTheCollections) {
    save().SetInt("Started", 1);
    Open();
    services->ads().SetOutcome(AdOutcome::Manual);
    // Click() runs the button's own binding, so the test covers the wiring as well as the handler,
    // and its result tells whether the click was taken.
    ASSERT_TRUE(w.Find("Canvas/Menu/MainPanel/CollectionsBtn")->GetComponent<Button>()->Click());
    EXPECT_TRUE(Shown("Canvas/Menu/CollectionsPanel"));
    EXPECT_FALSE(Shown("Canvas/Menu/MainPanel"));
    ASSERT_TRUE(w.Find("Canvas/Menu/CollectionsPanel/Pack1/WatchButton")->GetComponent<Button>()->Click());
    services->ads().Complete();
    // One finished video counts as one view; the text below shows it as 1 of 3.
    EXPECT_EQ(save().GetInt("Pack1", 0), 1);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(Widgets::GetText(w.Find("Canvas/Menu/CollectionsPanel/Pack1/Info")),
              "View 1 / 3 Ads to Unlock.");
    ASSERT_TRUE(w.Find("Canvas/Menu/CollectionsPanel/BackButton")->GetComponent<Button>()->Click());
    EXPECT_FALSE(Shown("Canvas/Menu/CollectionsPanel"));
    EXPECT_TRUE(Shown("Canvas/Menu/MainPanel"));
}

// What a pack gives is what reads its key: the shop owns the coats, and the city world opens.
TEST_F(Menu, TheWholeCollectionOwnsItsCoatsAndOpensTheCity) {
    save().SetInt("Started", 1);
    // Five views are already in, so the single video below completes the pack. Pack1 then reads
    // "Unlocked" although no video was watched for it.
    save().SetInt("Pack3", 5);
    Open();
    services->ads().SetOutcome(AdOutcome::Manual);
    ASSERT_TRUE(w.Find("Canvas/Menu/MainPanel/CollectionsBtn")->GetComponent<Button>()->Click());
    ASSERT_TRUE(w.Find("Canvas/Menu/CollectionsPanel/Pack3/WatchButton")->GetComponent<Button>()->Click());
    services->ads().Complete();
    EXPECT_EQ(Widgets::GetText(w.Find("Canvas/Menu/CollectionsPanel/Pack1/Info")), "Unlocked");
    inappurchase& s = Shop();
    const std::vector<std::string>& coats = s.playerData[0].textureNames;
    for (const char* coat : {"Leopard", "SnowTiger", "RoyalTiger"}) {
        const auto at = std::find(coats.begin(), coats.end(), coat);
        // Ends the test if the coat is missing, because the distance from begin() to end() would
        // be an index past the list.
        ASSERT_NE(at, coats.end()) << coat;
        s.ChooseTexture(static_cast<int>(at - coats.begin()));
        EXPECT_FALSE(Widgets::Shown(s.buyy)) << coat << " is owned";
    }
    // Still no coins: the coats come from the pack and were not bought.
    EXPECT_EQ(coins(), 0);
    menu().PlayInCity(true);
    EXPECT_FALSE(Widgets::Shown(menu().MsgPnl));
    Frames(1);
    EXPECT_EQ(w.sceneName(), "CityLevelSelection");
}

TEST_F(Menu, TheCameraCirclesOnTheMainScreenAndFramesTheTurntableElsewhere) {
    save().SetInt("Started", 1);
    // Loaded without Open(), whose two frames would move the camera before its home position is
    // read.
    ASSERT_TRUE(w.LoadSceneNow("MainMenu"));
    Transform& cam = w.FindWithTag("MainCamera")->transform();
    const Vec3 home = cam.position();
    Frames(60);
    ASSERT_TRUE(Shown("Canvas/Menu/MainPanel"));
    EXPECT_GT(glm::length(cam.position() - home), 0.2f) << "it moved round the stage";
    // The height stays the same, so the camera circles level round the stage.
    EXPECT_NEAR(cam.position().y, home.y, 1e-3f);
    Shop();
    // Compared exactly, without a tolerance: the camera is put back at its home position and does
    // not drift towards it.
    EXPECT_EQ(cam.position(), home);
    Frames(30);
    EXPECT_EQ(cam.position(), home) << "still while the customisation screen is up";
}

TEST_F(Menu, HatsAreFreeAndOnlyTheChosenOneIsWorn) {
    Open();
    inappurchase& s = Shop();
    const auto& hats = s.playerData[0].Hats;
    ASSERT_GE(hats.size(), 7u);
    s.ChooseHat(3);
    s.ChooseHat(5);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(save().GetInt("setHat", -1), 5);
    // Hat 3 stays marked in the save after hat 5 has replaced it; being worn and being owned are
    // kept apart.
    EXPECT_EQ(save().GetInt(hats[3]->name, 0), 1);
    for (size_t i = 0; i < hats.size(); ++i)
        EXPECT_EQ(hats[i]->activeSelf(), i == 5) << i;
}

TEST_F(Menu, ChoosingAWorldWritesItsKeysAndOnlyKnownWorldsLoad) {
    // World 2 has no scene of its own: its number is still saved, but the menu stays.
    for (const auto& [x, scene] : {std::pair{0, "LevelSelection"}, {1, "StuntsSelection"}, {2, "MainMenu"}}) {
        SCOPED_TRACE(x);
        Open();
        // Set to 1 beforehand so that the 0 below can only come from the choice of a world.
        save().SetInt("FreeMode", 1);
        Shop().chooseWorld(x);
        Frames(1);
        EXPECT_EQ(save().GetInt("World", -1), x);
        EXPECT_EQ(save().GetInt("FreeMode", -1), 0);
        EXPECT_EQ(w.sceneName(), scene);
    }
}

TEST_F(Menu, LeavingFromCustomisationReportsQuestAndCoins) {
    save().SetInt("CurrentQuest", 3);
    services->wallet().Add("coins", 250);
    Open();
    Shop().Exityes();
    EXPECT_TRUE(services->app().quitRequested());
    ASSERT_FALSE(services->analytics().events().empty());
    // Other events may have been recorded before, so the last one is taken; the check above makes
    // back() valid.
    const AnalyticsEvent& e = services->analytics().events().back();
    EXPECT_EQ(e.status, ProgressionStatus::Undefined);
    // The row and the balance set at the top travel inside the text: CurrentQuest 3 becomes "Exit
    // 3" and the 250 coins "Score 250".
    EXPECT_EQ(e.progression1, "Exit 3");
    EXPECT_EQ(e.progression2, "Score 250");
}

}  // namespace
}  // namespace aq
