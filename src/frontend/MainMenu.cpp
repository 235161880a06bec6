/*
 * Runs the main menu: Awake prepares the screen, the time and the saved demo flag, and the
 * registered methods switch panels, store choices and leave for other scenes. Choices reach later
 * scenes through SavedSettings, so they are written before the scene is loaded or gotoInApp is
 * called. Panels and labels go through Widgets, which skips missing ones, and start is tested
 * before each use.
 */
#include "frontend/MainMenu.h"

#include "core/Coins.h"
#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "frontend/SoundSetting.h"
#include "frontend/gameStartPoint.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace aq {

AQ_REGISTER(MainMenu) {
    r.field("MainPanel", &MainMenu::MainPanel);
    r.field("Rate", &MainMenu::Rate);
    r.field("chooseGame", &MainMenu::chooseGame);
    r.field("MsgPnl", &MainMenu::MsgPnl);
    r.field("Exit", &MainMenu::Exit);
    r.field("ChoosePlayerPnl", &MainMenu::ChoosePlayerPnl);
    r.field("getBonusPnl", &MainMenu::getBonusPnl);
    r.field("NamePnl", &MainMenu::NamePnl);
    r.field("PlayerName", &MainMenu::PlayerName);
    r.field("PlayerNameInApp", &MainMenu::PlayerNameInApp);
    r.field("ScoreText", &MainMenu::ScoreText);
    r.field("volumeBtn", &MainMenu::volumeBtn);
    r.field("volImg", &MainMenu::volImg);
    r.field("sound", &MainMenu::sound);
    r.field("start", &MainMenu::start);
    r.field("Player2Btn", &MainMenu::Player2Btn);
    r.field("Player3Btn", &MainMenu::Player3Btn);
    r.field("playerImage", &MainMenu::playerImage);
    r.field("SelectGameBtn", &MainMenu::SelectGameBtn);
    r.method("ExitWindow", &MainMenu::ExitWindow);
    r.method("Exityes", &MainMenu::Exityes);
    r.method("ExitNo", &MainMenu::ExitNo);
    r.method("play", &MainMenu::play);
    r.method("playTheGame", &MainMenu::playTheGame);
    r.method("rateUrl", &MainMenu::rateUrl);
    r.method("moregames", &MainMenu::moregames);
    r.method("RateNow", &MainMenu::RateNow);
    r.method("Ratelater", &MainMenu::Ratelater);
    r.method("triggerAudio", &MainMenu::triggerAudio);
    r.method("YesToBonus", &MainMenu::YesToBonus);
    r.method("NoToBonus", &MainMenu::NoToBonus);
    r.method("ExitPnl", &MainMenu::ExitPnl);
    r.method("ChoosePlayerAndPlay", &MainMenu::ChoosePlayerAndPlay);
    r.method("PlayGame", &MainMenu::PlayGame);
    r.method("PlayFreeMode", &MainMenu::PlayFreeMode);
    r.method("PlayInCity", &MainMenu::PlayInCity);
    r.method("playDemo", &MainMenu::playDemo);
    r.method("ChangeName", &MainMenu::ChangeName);
    r.method("SaveName", &MainMenu::SaveName);
    r.method("getReward", &MainMenu::getReward);
}

namespace {

// The address is read from the saved settings under the key; without services nothing opens.
void OpenLink(World& w, const StringKey& key) {
    if (Services* s = w.services()) s->links().OpenURL(SavedSettings::Get(w, key));
}

void Quit(World& w) {
    if (Services* s = w.services()) s->app().Quit();
}

}  // namespace

void MainMenu::Awake() {
    // A second menu waking while the first is still there stops here, so it does not reset the
    // demo flag or the time scale, and keeps the sound and start it came with.
    if (instance) return;
    instance = Ref<MainMenu>(*this);
    World& w = world();
    // playDemo sets this flag to 1, and coming back to the menu clears it, so a later normal game
    // is not taken for a demo.
    SavedSettings::Set(w, keys::demo, 0);
    w.system<Screen>().orientation = ScreenOrientation::LandscapeLeft;
    sound = GetComponent<AudioSource>();
    // The last scene may have left time slowed or stopped; the menu puts it back to normal speed.
    w.time.timeScale = 1;
    start = w.FindObjectOfType<gameStartPoint>(true);
}

void MainMenu::Start() {
    Widgets::SetText(ScoreText, std::to_string(Coins::Balance(world())));
    SoundSetting::ShowState(volumeBtn, volImg);
}

void MainMenu::OnEnable() {
    // The customisation screen may have switched the sound while this one was away.
    SoundSetting::ShowState(volumeBtn, volImg);
}

void MainMenu::Update() {
    // A phone's back key arrives as Escape.
    if (input().GetKeyUp("Escape")) ExitWindow();
}

// Exit and MainPanel swap places here, and ExitNo swaps them back, so the two methods must keep
// handling the same pair.
void MainMenu::ExitWindow() {
    Widgets::Show(Exit, true);
    Widgets::Show(MainPanel, false);
}

void MainMenu::Exityes() {
    Quit(world());
}

void MainMenu::ExitNo() {
    Widgets::Show(MainPanel, true);
    Widgets::Show(Exit, false);
}

// Closes Rate and Exit as well as the main panel, so the player choice opens alone whichever of
// them was up.
void MainMenu::play() {
    Widgets::Show(Rate, false);
    Widgets::Show(Exit, false);
    Widgets::Show(MainPanel, false);
    Widgets::Show(ChoosePlayerPnl, true);
}

void MainMenu::playTheGame() {
    StartRoutine(PlayLater());
}

// Runs as a routine so the menu keeps updating during the kPlayDelay wait before the loading scene
// replaces it.
Routine MainMenu::PlayLater() {
    co_await Wait(kPlayDelay);
    world().LoadScene("Loading");
}

void MainMenu::rateUrl() {
    OpenLink(world(), keys::RateLink);
}

void MainMenu::moregames() {
    OpenLink(world(), keys::StoreLink);
}

// Only returns to the main panel; the rating link itself is opened by rateUrl.
void MainMenu::RateNow() {
    Widgets::Show(MainPanel, true);
    Widgets::Show(Rate, false);
}

void MainMenu::Ratelater() {
    RateNow();
}

void MainMenu::triggerAudio() {
    // Saved as well, so the next session starts with the player's choice.
    SoundSetting::Toggle(world());
    SoundSetting::ShowState(volumeBtn, volImg);
}

void MainMenu::YesToBonus() {
    if (start) start->gotoInApp();
    Widgets::Show(getBonusPnl, false);
}

void MainMenu::NoToBonus() {
    YesToBonus();
}

void MainMenu::ExitPnl() {
    Widgets::Show(getBonusPnl, false);
    Widgets::Show(MainPanel, true);
}

// The choice is saved first because both ways out depend on it. Player 2, for instance, is stored
// and goes straight to the loading scene, while player 0 continues through gotoInApp.
void MainMenu::ChoosePlayerAndPlay(int x) {
    SavedSettings::Set(world(), keys::Player, x);
    if (x != 0) {
        world().LoadScene("Loading");
        return;
    }
    if (start) start->gotoInApp();
}

void MainMenu::PlayGame() {
    Widgets::Show(chooseGame, false);
    // Free mode and the player are both reset, so choices kept from an earlier free game do not
    // carry over into this one.
    SavedSettings::Set(world(), keys::FreeMode, 0);
    SavedSettings::Set(world(), keys::Player, 0);
    if (start) start->gotoInApp();
}

// Saves the mode and then opens the player choice; the game itself starts from
// ChoosePlayerAndPlay.
void MainMenu::PlayFreeMode() {
    SavedSettings::Set(world(), keys::FreeMode, 1);
    Widgets::Show(chooseGame, false);
    Widgets::Show(ChoosePlayerPnl, true);
}

void MainMenu::PlayInCity(bool Go) {
    World& w = world();
    if (Go) {
        // The city needs Unlock to be exactly 1. A refusal returns before Scene is written, so the
        // world chosen earlier stays saved.
        if (SavedSettings::Get(w, keys::Unlock) != 1) {
            Widgets::Show(MsgPnl, true);
            return;
        }
        SavedSettings::Set(w, keys::Scene, 1);
        w.LoadScene("CityLevelSelection");
        return;
    }
    // The jungle has no lock, and a message left over from a refused city is put away on the way
    // out.
    SavedSettings::Set(w, keys::Scene, 0);
    if (Widgets::Shown(MsgPnl)) Widgets::Show(MsgPnl, false);
    w.LoadScene("JungleLevelSelection");
}

void MainMenu::playDemo() {
    World& w = world();
    // Besides the flag, the demo overwrites the saved player and setTexture with 0, so the earlier
    // choices are not there afterwards.
    SavedSettings::Set(w, keys::demo, 1);
    SavedSettings::Set(w, keys::Player, 0);
    SavedSettings::Set(w, keys::setTexture, 0);
    w.LoadScene("Loading");
}

void MainMenu::ChangeName() {
    Widgets::Show(NamePnl, true);
    Widgets::SetText(PlayerName, SavedSettings::Get(world(), keys::PlayerName));
}

void MainMenu::SaveName() {
    World& w = world();
    const std::string name = Widgets::GetText(PlayerName);
    // Saved and shown in both cases; only what follows depends on Started.
    SavedSettings::Set(w, keys::PlayerName, name);
    Widgets::SetText(PlayerNameInApp, name);
    // Started is 0 until the first name is saved. That first save sets it to 1 and goes on through
    // gotoInApp, while later ones just close the panel and stay in the menu.
    if (SavedSettings::Get(w, keys::Started) != 0) {
        Widgets::Show(NamePnl, false);
        return;
    }
    SavedSettings::Set(w, keys::Started, 1);
    Widgets::Show(NamePnl, false);
    if (start) start->gotoInApp();
}

void MainMenu::getReward() {
    Coins::Add(world(), Coins::kMenuBonus);
    // The balance is read back after the bonus is added, so the label shows the stored total and
    // not a sum kept here.
    Widgets::SetText(ScoreText, std::to_string(Coins::Balance(world())));
}

}  // namespace aq
