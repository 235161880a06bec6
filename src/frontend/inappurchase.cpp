/*
 * Runs the customisation screen: it previews skins and hats on the current character, takes coins
 * for skins and sends the player on to other scenes. Start resets the selection to entry 0;
 * ChooseTexture and ChooseHat then change the preview and decide whether the buy or the play
 * button shows. Hatselected remembers which kind was chosen last, and openbuyy and buy take their
 * price from it. Ownership is one saved integer per item name, while the coin balance lives in
 * Coins and is read again each frame. Rewarded videos pay through a subscription held while the
 * screen is enabled.
 */
#include "frontend/inappurchase.h"

#include "core/Coins.h"
#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "frontend/SoundSetting.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace aq {

AQ_REGISTER(inappurchase) {
    r.field("playerData", &inappurchase::playerData);
    r.field("buyy", &inappurchase::buyy);
    r.field("playbtn", &inappurchase::playbtn);
    r.field("BuyPnl", &inappurchase::BuyPnl);
    r.field("ExitPnl", &inappurchase::ExitPnl);
    r.field("ChooseGamePnl", &inappurchase::ChooseGamePnl);
    r.field("watchVideoPanel", &inappurchase::watchVideoPanel);
    r.field("popUpMsg", &inappurchase::popUpMsg);
    r.field("PlatefomAnimator", &inappurchase::PlatefomAnimator);
    r.field("scoretxt", &inappurchase::scoretxt);
    r.field("Playerprice", &inappurchase::Playerprice);
    r.field("p", &inappurchase::p);
    r.field("textureNo", &inappurchase::textureNo);
    r.field("HatNo", &inappurchase::HatNo);
    r.field("Hatselected", &inappurchase::Hatselected);
    r.field("ArmorSelected", &inappurchase::ArmorSelected);
    r.field("scorecount", &inappurchase::scorecount);
    r.field("ad", &inappurchase::ad);
    r.field("temp", &inappurchase::temp);
    r.field("volumeBtn", &inappurchase::volumeBtn);
    r.field("volImg", &inappurchase::volImg);
    r.field("camPos", &inappurchase::camPos);
    r.field("ArmorNo", &inappurchase::ArmorNo);
    r.field("setTexture", &inappurchase::setTexture);
    r.field("StartFirstBuy", &inappurchase::StartFirstBuy);
    r.method("ExitWindow", &inappurchase::ExitWindow);
    r.method("Exityes", &inappurchase::Exityes);
    r.method("ChooseTexture", &inappurchase::ChooseTexture);
    r.method("ChooseHat", &inappurchase::ChooseHat);
    r.method("openbuyy", &inappurchase::openbuyy);
    r.method("buy", &inappurchase::buy);
    r.method("openBuyPnl", &inappurchase::openBuyPnl);
    r.method("BuyLater", &inappurchase::BuyLater);
    r.method("close", &inappurchase::close);
    r.method("ifVideoNotWatched", &inappurchase::ifVideoNotWatched);
    r.method("getCoins", &inappurchase::getCoins);
    r.method("watchVideo", &inappurchase::watchVideo);
    r.method("ifVideoWatched", &inappurchase::ifVideoWatched);
    r.method("NowatchVideo", &inappurchase::NowatchVideo);
    r.method("HideBanner", &inappurchase::HideBanner);
    r.method("triggerAudio", &inappurchase::triggerAudio);
    r.method("moregames", &inappurchase::moregames);
    r.method("play", &inappurchase::play);
    r.method("GotoHome", &inappurchase::GotoHome);
    r.method("ChooseGame", &inappurchase::ChooseGame);
    r.method("GoToFreeMode", &inappurchase::GoToFreeMode);
    r.method("chooseWorld", &inappurchase::chooseWorld);
    r.method("GoToLevelSelection", &inappurchase::GoToLevelSelection);
    r.method("msgController", &inappurchase::msgController);
}

namespace {

// Gives null for a negative index or one past the end, so callers can use one index on lists of
// different lengths. The pointer leads into the list and is good only until the list is resized.
template <class T>
const T* At(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

// A missing price counts as 0, the same as a free item.
int PriceAt(const std::vector<int>& prices, int i) {
    const int* price = At(prices, i);
    return price ? *price : 0;
}

// The item's name is itself the save key, so two items with the same name share their ownership.
// An empty name is never owned.
bool Owned(World& w, const std::string& name) {
    return !name.empty() && SavedSettings::GetInt(w, name) == 1;
}

void MarkOwned(World& w, const std::string& name) {
    if (!name.empty()) SavedSettings::SetInt(w, name, 1);
}

// A hat goes by the name of its object. A bad index or an empty reference gives an empty string,
// which MarkOwned ignores.
std::string HatName(const playerSetting& c, int i) {
    const Ref<GameObject>* hat = At(c.Hats, i);
    return hat && *hat ? (*hat)->name : std::string();
}

std::string TextureName(const playerSetting& c, int i) {
    const std::string* name = At(c.textureNames, i);
    return name ? *name : std::string();
}

}  // namespace

// Null when p lies outside playerData, so each caller tests the result before using it.
playerSetting* inappurchase::character() {
    return p >= 0 && p < static_cast<int>(playerData.size()) ? &playerData[static_cast<size_t>(p)] : nullptr;
}

void inappurchase::OnEnable() {
    // The main menu may have switched the sound while this screen was away.
    SoundSetting::ShowState(volumeBtn, volImg);
    Services* s = world().services();
    // A token already held means the screen is subscribed; a second subscription would pay twice
    // for one video.
    if (!s || videoToken_ != kNoSubscription) return;
    // Any finished video while this screen is shown pays, whoever asked for it.
    videoToken_ = s->ads().SubscribeRewardedVideoCompleted([self = Ref<inappurchase>(*this)] {
        // The callback tests its Ref first, since the notice may come when the screen is gone.
        if (self) self->ifVideoWatched();
    });
}

void inappurchase::OnDisable() {
    if (videoToken_ == kNoSubscription) return;
    if (Services* s = world().services()) s->ads().UnsubscribeRewardedVideoCompleted(videoToken_);
    // Cleared even when there are no services, so that the next OnEnable can subscribe again.
    videoToken_ = kNoSubscription;
}

void inappurchase::OnDestroy() {
    ReleaseInstance(*this);
}

void inappurchase::Start() {
    ClaimInstance(*this);
    World& w = world();
    temp = false;
    Widgets::Show(playbtn, true);
    // The saved choices go back to 0 together with the fields below, so both describe the same
    // selection.
    SavedSettings::Set(w, keys::setHat, 0);
    SavedSettings::Set(w, keys::setP, 0);
    SavedSettings::Set(w, keys::setTexture, 0);
    Widgets::Show(buyy, false);
    p = 0;
    textureNo = 0;
    HatNo = 0;
    RefreshBalance();
    SoundSetting::ShowState(volumeBtn, volImg);
    for (size_t i = 0; i < playerData.size(); ++i)
        Widgets::Show(playerData[i].Player, i == 0);
    if (playerSetting* c = character()) {
        if (const SkinTexture* first = At(c->P_BodyTexture, 0); first && c->PlayerBody)
            first->ApplyTo(*c->PlayerBody);
        // The first skin and the first hat are free. With skin 0 marked here, ChooseTexture(0)
        // finds it owned and shows the play button.
        MarkOwned(w, TextureName(*c, 0));
        MarkOwned(w, HatName(*c, 0));
    }
    if (Services* s = w.services()) {
        s->analytics().Initialize();
        s->ads().Initialize(true);
    }
}

// scorecount is a copy for display and for the price check in openbuyy; Coins holds the balance
// itself.
void inappurchase::RefreshBalance() {
    scorecount = Coins::Balance(world());
    Widgets::SetText(scoretxt, std::to_string(scorecount));
}

void inappurchase::Update() {
    // Escape works both ways: one release opens the panel and the next closes it.
    if (input().GetKeyUp("Escape")) Widgets::Show(ExitPnl, !Widgets::Shown(ExitPnl));
    // Reading every frame also picks up changes to the balance made outside this class.
    RefreshBalance();
}

void inappurchase::ExitWindow() {
    Widgets::Show(ExitPnl, true);
}

void inappurchase::Exityes() {
    World& w = world();
    if (Services* s = w.services()) {
        s->app().Quit();
        s->analytics().ProgressionEvent(ProgressionStatus::Undefined,
                                        "Exit " + std::to_string(SavedSettings::Get(w, keys::CurrentQuest)),
                                        "Score " + std::to_string(scorecount));
    }
}

// Starts the preview of skin x, then settles which button shows. The preview runs whether or not
// the skin is owned, but the choice is saved here only for an owned one; for the others, buy saves
// it.
void inappurchase::ChooseTexture(int x) {
    World& w = world();
    ArmorSelected = false;
    Hatselected = false;
    // Turntable tests for this same state name to spin fast, so the two strings have to agree.
    if (PlatefomAnimator) PlatefomAnimator->Play("Move");
    StartRoutine(ChangeTexture(x));
    playerSetting* c = character();
    if (!c) return;
    Widgets::SetText(Playerprice, std::to_string(PriceAt(c->texturePrices, x)));
    const std::string name = TextureName(*c, x);
    // While P_Body is saved as 1, a skin of character 0 becomes owned as soon as it is chosen,
    // without costing coins.
    if (p == 0 && SavedSettings::Get(w, keys::P_Body) == 1) MarkOwned(w, name);
    if (!Owned(w, name)) {
        Widgets::Show(buyy, true);
        Widgets::Show(playbtn, false);
        return;
    }
    Widgets::Show(buyy, false);
    Widgets::Show(playbtn, true);
    SavedSettings::Set(w, keys::setTexture, x);
}

// Swaps the skin a moment after the click, while the platform is moving. The character is looked
// up after the wait, so no pointer into playerData is held while the routine is suspended.
Routine inappurchase::ChangeTexture(int x) {
    co_await Wait(kTextureChangeDelay);
    textureNo = x;
    if (playerSetting* c = character())
        if (const SkinTexture* skin = At(c->P_BodyTexture, x); skin && c->PlayerBody)
            skin->ApplyTo(*c->PlayerBody);
    co_await Wait(kTextureSettle);
}

void inappurchase::ChooseHat(int x) {
    Hatselected = true;
    ArmorSelected = false;
    playerSetting* c = character();
    if (!c) return;
    // The old hat must be hidden before HatNo changes, because HatNo is the record of which one is
    // showing. Choosing the same hat again hides it and shows it once more.
    if (const Ref<GameObject>* old = At(c->Hats, HatNo)) Widgets::Show(*old, false);
    HatNo = x;
    if (const Ref<GameObject>* hat = At(c->Hats, x)) Widgets::Show(*hat, true);
    Widgets::SetText(Playerprice, std::to_string(PriceAt(c->HatsPrices, x)));
    // Hats cost nothing to wear: choosing one owns it.
    MarkOwned(world(), HatName(*c, x));
    Widgets::Show(buyy, false);
    Widgets::Show(playbtn, true);
    SavedSettings::Set(world(), keys::setHat, x);
}

// Buys at once when the balance covers the price of the last choice, and otherwise offers a video.
// An exact match is enough: 500 coins buy an item at 500, while one at 501 opens the video panel.
void inappurchase::openbuyy() {
    playerSetting* c = character();
    const int price = !c            ? 0
                      : Hatselected ? PriceAt(c->HatsPrices, HatNo)
                                    : PriceAt(c->texturePrices, textureNo);
    if (scorecount >= price) {
        buy();
        return;
    }
    Widgets::Show(watchVideoPanel, true);
    Widgets::Show(BuyPnl, false);
}

// Expects the balance to cover the price, which openbuyy compares before calling. The buttons and
// the panel are set first, so they change even when there is no character to buy for.
void inappurchase::buy() {
    World& w = world();
    Widgets::Show(playbtn, true);
    Widgets::Show(buyy, false);
    Widgets::Show(BuyPnl, false);
    playerSetting* c = character();
    if (!c) return;
    if (Hatselected) {
        MarkOwned(w, HatName(*c, HatNo));
        const int price = PriceAt(c->HatsPrices, HatNo);
        scorecount -= price;
        // Coins takes a signed change, so a price of 300 is added as -300. scorecount is lowered
        // by the same amount to agree with it before the next refresh.
        Coins::Add(w, -price);
        SavedSettings::Set(w, keys::setHat, HatNo);
        return;
    }
    MarkOwned(w, TextureName(*c, textureNo));
    const int price = PriceAt(c->texturePrices, textureNo);
    scorecount -= price;
    Coins::Add(w, -price);
    SavedSettings::Set(w, keys::setTexture, textureNo);
}

void inappurchase::openBuyPnl() {
    Widgets::Show(BuyPnl, true);
}

void inappurchase::BuyLater() {
    Widgets::Show(BuyPnl, false);
    Widgets::Show(buyy, true);
}

// Returns to the state ChooseTexture sets for a skin not yet owned: buy shown, play hidden.
void inappurchase::close() {
    Widgets::Show(buyy, true);
    Widgets::Show(playbtn, false);
}

void inappurchase::ifVideoNotWatched() {
    close();
}

void inappurchase::getCoins() {
    Widgets::Show(watchVideoPanel, true);
}

// This just asks for the video. The coins come later, when the subscription made in OnEnable calls
// ifVideoWatched.
void inappurchase::watchVideo() {
    Widgets::Show(watchVideoPanel, false);
    if (Services* s = world().services()) s->ads().ShowRewardedVideo(AdService::kRewardedPlacement);
    ad = true;
}

// Pays the reward but buys nothing: the buy button comes back, and the player presses it again
// with the larger balance.
void inappurchase::ifVideoWatched() {
    Widgets::Show(buyy, true);
    Widgets::Show(playbtn, false);
    Widgets::Show(watchVideoPanel, false);
    scorecount += Coins::kVideoReward;
    Coins::Add(world(), Coins::kVideoReward);
    ad = false;
}

void inappurchase::NowatchVideo() {
    Widgets::Show(watchVideoPanel, false);
    Widgets::Show(buyy, true);
    Widgets::Show(playbtn, false);
}

void inappurchase::HideBanner() {
    if (Services* s = world().services()) s->ads().HideBanner();
}

void inappurchase::triggerAudio() {
    // The switch has to change first, because ShowState picks its sprite from the listener's new
    // volume.
    SoundSetting::Toggle(world());
    SoundSetting::ShowState(volumeBtn, volImg);
}

void inappurchase::moregames() {
    if (Services* s = world().services()) s->links().OpenURL(SavedSettings::Get(world(), keys::StoreLink));
}

void inappurchase::play() {
    world().LoadScene("Loading");
}

void inappurchase::GotoHome() {
    world().LoadScene("MainMenu");
}

void inappurchase::ChooseGame() {
    Widgets::Show(ChooseGamePnl, true);
}

void inappurchase::GoToFreeMode(bool FreeMode) {
    // Saved before the load is requested, so the choice is in place for the scene that follows.
    SavedSettings::Set(world(), keys::FreeMode, FreeMode ? 1 : 0);
    world().LoadScene("Loading");
}

// World 1 leads to "StuntsSelection" and world 0 to "LevelSelection"; another number is saved but
// loads no scene. Free mode is switched off in each case.
void inappurchase::chooseWorld(int x) {
    World& w = world();
    SavedSettings::Set(w, keys::World, x);
    SavedSettings::Set(w, keys::FreeMode, 0);
    if (x == 1) w.LoadScene("StuntsSelection");
    if (x == 0) w.LoadScene("LevelSelection");
}

void inappurchase::GoToLevelSelection() {
    world().LoadScene("LevelSelection");
}

void inappurchase::msgController() {
    StartRoutine(ShowMessage());
}

// The visible message serves as its own lock: a call made while it is up ends after a short wait,
// so it neither extends the time nor hides the message early.
Routine inappurchase::ShowMessage() {
    if (Widgets::Shown(popUpMsg)) {
        co_await Wait(0.1f);
        co_return;
    }
    Widgets::Show(popUpMsg, true);
    co_await Wait(kMessageSeconds);
    Widgets::Show(popUpMsg, false);
}

}  // namespace aq
