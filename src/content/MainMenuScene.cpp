// The menu scene: the main menu and the customisation screen (never shown together, switched by
// the start point), the privacy notice over both, and the player's animal on its turntable behind.
#include <cctype>
#include <iterator>
#include <string>
#include <vector>

#include "content/AnimalLooks.h"
#include "content/CollectionsScreen.h"
#include "content/PlayerSkins.h"
#include "core/SavedSettings.h"
#include "frontend/FileNotice.h"
#include "frontend/InterfaceSounds.h"
#include "frontend/LoadRewarded.h"
#include "frontend/MainMenu.h"
#include "frontend/MakeUserBuySomething.h"
#include "frontend/MenuCameraOrbit.h"
#include "frontend/NameKeys.h"
#include "frontend/PanelToggle.h"
#include "frontend/RotateCameraAround.h"
#include "frontend/RotateObjectWithSwipe.h"
#include "frontend/SoundBank.h"
#include "frontend/Turntable.h"
#include "frontend/gameStartPoint.h"
#include "frontend/inappurchase.h"
#include "frontend/playAnimation.h"
#include "frontend/privacy.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Light.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace aq {

namespace {

// Nearly opaque, for panels whose text must stay readable over the scene behind them.
const Color kPanel{0.08f, 0.12f, 0.1f, 0.88f};

// "CowboyHat" reads "Cowboy Hat" on a button.
std::string Spaced(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // A space goes in only between a lower-case letter and a capital, so a run of capitals
        // stays together and "TVHat" is left as it is. The casts matter because isupper and
        // islower accept only unsigned char values and EOF, and a plain char may be negative.
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
            std::islower(static_cast<unsigned char>(name[i - 1])))
            out += ' ';
        out += name[i];
    }
    return out;
}
// Black at 55 percent, used for full-screen backdrops and small boxes that should let the scene
// show through.
const Color kDim{0, 0, 0, 0.55f};

// Shortens the many layout calls below. Anchors run from 0 at the left or top to 1 at the right or
// bottom, and the calls give positive offsets at either end, meant as a distance in from that
// edge.
UIPlace At(Vec2 anchor, Vec2 pos, Vec2 size) {
    return UIPlace::At(anchor, pos, size);
}

// A hidden panel that a button can show and hide.
GameObject& Popup(GameObject& parent, const std::string& name, const UIPlace& place, Color color = kPanel) {
    // The PanelToggle goes on here so that buttons can bind to "PanelToggle.Show" and
    // "PanelToggle.Hide" on whatever panel this returns. The contents are added by the caller
    // while the panel is already hidden.
    GameObject& p = UIFactory::Panel(parent, name, place, color);
    p.AddComponent<PanelToggle>();
    p.SetActive(false);
    return p;
}

// The method is a "Component.Method" string delivered to the target, so renaming a component or
// method means changing the strings too. Callers pass a null target and an empty method for a
// button whose bindings are added later with AddBinding.
Button& Btn(GameObject& parent, const std::string& name, const std::string& label, const UIPlace& place,
            GameObject* target, const std::string& method, Value arg = {}) {
    return UIFactory::CreateButton(parent, name, label, place, target, method, arg);
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, const UIPlace& place,
            int size = 40) {
    return UIFactory::CreateText(parent, name, text, place, size);
}

// Carries what BuildStage made to the steps that wire up the screens: the characters and the
// animator go to the shop, the orbit to the component that ties it to the main panel. The pointers
// refer to components living in the world and own nothing.
struct Stage {
    std::vector<playerSetting> characters;
    Animator* animator = nullptr;
    RotateCameraAround* orbit = nullptr;
};

// Camera, light, meadow, and the turntable with the three characters (only one shown at a time).
Stage BuildStage(World& w) {
    GameObject& cam = w.CreateObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(Vec3(0, 1.6f, -4.2f));
    // The camera aims at the middle of the meadow while the turntable stands at x = 1.4, so the
    // animal appears right of centre, leaving the left side free for buttons and the shop's lists.
    cam.transform().LookAt(Vec3(0, 0.7f, 0));
    cam.AddComponent<Camera>();
    cam.AddComponent<AudioListener>();
    Stage stage;
    // On the main screen the camera slowly circles the animal on the turntable.
    GameObject& focus = w.CreateObject("StageFocus");
    // The focus stands over the turntable's centre, which is also at x = 1.4 and z = 0, so the
    // circling camera keeps the animal in view. Move the two together.
    focus.transform().setPosition(Vec3(1.4f, 0.8f, 0));
    stage.orbit = &focus.AddComponent<RotateCameraAround>();
    stage.orbit->cam = &cam;
    stage.orbit->ObjectLookAt = focus.transform();
    stage.orbit->speed = 6;
    GameObject& sun = w.CreateObject("Sun");
    sun.transform().setEulerAngles(Vec3(45, -35, 0));
    sun.AddComponent<Light>();
    w.CreateObject("Environment").AddComponent<RenderSettings>();
    auto& ground = w.CreateObject("Ground").AddComponent<Visual>();
    ground.mesh = MeshKind::Plane;
    ground.size = Vec3(8, 1, 8);
    ground.color = Color{0.36f, 0.58f, 0.25f, 1};

    GameObject& table = w.CreateObject("Turntable");
    table.transform().setPosition(Vec3(1.4f, 0, 0));
    table.transform().setEulerAngles(Vec3(0, -140, 0));
    auto& disc = table.AddComponent<Visual>();
    disc.mesh = MeshKind::Cylinder;
    disc.size = Vec3(2.6f, 0.1f, 2.6f);
    // The disc is 0.1 high, so a centre at 0.05 makes it span 0 to 0.1. The animals are placed at
    // a local height of 0.1 to stand on its top; a thicker disc needs both numbers changed.
    disc.center = Vec3(0, 0.05f, 0);
    disc.color = Color{0.75f, 0.7f, 0.62f, 1};
    disc.pattern = TexturePattern::Stripes;
    disc.secondColor = Color{0.6f, 0.55f, 0.48f, 1};
    auto& animator = table.AddComponent<Animator>();
    animator.AddState("Idle");
    animator.AddState("Move", 0.5f, false);
    animator.defaultState = "Idle";
    // Move runs once and then falls back to Idle through this transition, so code that starts Move
    // has no need to end it.
    animator.AddTransition("Move", "Idle").hasExitTime = true;
    // It turns slowly by itself and follows a drag with the secondary button; the turntable's
    // own spin is only the whirl while a new texture goes on.
    auto& turning = table.AddComponent<Turntable>();
    turning.animator = &animator;
    turning.idleSpeed = 0;
    auto& swipe = table.AddComponent<RotateObjectWithSwipe>();
    swipe.horizontalSpeed = 4;
    swipe.verticalSpeed = 0;  // a turntable turns, it does not tip
    stage.animator = &animator;

    // The characters are stored in the order PlayerSkins lists them, and that order is a contract:
    // the choice buttons on the main screen refer to a character by its index alone.
    for (size_t i = 0; i < PlayerSkins::Characters().size(); ++i) {
        const CharacterLook& look = PlayerSkins::Characters()[i];
        GameObject& animal = w.CreateObject(std::string(look.name), &table.transform());
        // The animals are children of the turntable, so turning the table turns them along with
        // it, and they share one spot on the disc.
        animal.transform().setLocalPosition(Vec3(0, 0.1f, 0));
        animal.transform().setLocalScale(Vec3(1.6f));
        auto& body = animal.AddComponent<Visual>();
        PlayerSkins::Dress(body, look);
        playerSetting s;
        s.Player = &animal;
        s.PlayerBody = &body;
        // Three parallel lists filled in one pass, so that index i is the same skin's look, name
        // and price. The texture buttons send this index to ChooseTexture, so an entry added to
        // one list but not the others would shift the prices.
        for (const SkinItem& skin : look.skins) {
            s.P_BodyTexture.push_back(skin.look);
            s.textureNames.push_back(skin.name);
            s.texturePrices.push_back(skin.price);
        }
        // The hat objects come from BuildHats and their prices from look.hats, so an index pairs a
        // hat with its own price only as long as BuildHats keeps the order of look.hats.
        for (GameObject* hat : PlayerSkins::BuildHats(w, animal, look))
            s.Hats.emplace_back(*hat);
        for (const HatItem& hat : look.hats)
            s.HatsPrices.push_back(hat.price);
        // The first character is shown to begin with. The others stay hidden because they stand in
        // the same place and would be drawn through it.
        animal.SetActive(i == 0);
        stage.characters.push_back(std::move(s));
    }
    // A deer stands watching from the edge of the meadow.
    GameObject& deer = w.CreateObject("DisplayDeer");
    deer.transform().setPosition(Vec3(-1.9f, 0, 4.4f));
    deer.transform().setEulerAngles(Vec3(0, 150, 0));
    // The model is a child of its own, so the placing and turning done on the deer carries it
    // along.
    AnimalLooks::Dress(w.CreateObject("Model", &deer.transform()), "Deer");
    deer.AddComponent<Animator>().AddState("Rex|Stand1B1", 2.0f);
    deer.AddComponent<playAnimation>();
    auto& music = w.CreateObject("Music").AddComponent<AudioSource>();
    music.clip = SoundBank::Get("MusicMenu");
    music.loop = true;
    music.volume = 0.3f;
    return stage;
}

// Fills the menu panel and gives MainMenu pointers to the parts it drives. The main panel and most
// popups are siblings under menuObj, so opening one by button takes two bindings, one to show the
// popup and one to hide the main panel. Bindings are added after a popup is built, since they need
// its object.
void BuildMainScreen(World& w, GameObject& canvas, GameObject& menuObj, MainMenu& m) {
    GameObject& mainPanel = UIFactory::Panel(menuObj, "MainPanel", UIPlace::Fill());
    mainPanel.AddComponent<PanelToggle>();
    m.MainPanel = &mainPanel;
    Label(mainPanel, "Title", "Animal Quest", At({0, 0}, {60, 60}, {900, 150}), 96);
    GameObject& coins = UIFactory::Panel(mainPanel, "Coins", At({1, 0}, {40, 40}, {330, 90}), kDim);
    UIFactory::CreateImage(coins, "CoinIcon", At({0, 0.5f}, {12, 0}, {64, 64}), {1, 0.85f, 0.2f, 1}, "coin");
    m.ScoreText = &UIFactory::CreateText(coins, "ScoreText", "0", At({1, 0.5f}, {20, 0}, {230, 80}), 48,
                                         TextAnchor::MiddleRight);
    GameObject* M = &menuObj;
    // The top left of the button column. In the rows of two, the second button starts 270 further
    // right: 250 wide plus a gap of 20. It therefore ends at 270 + 250 = 520, level with the edge
    // of the wide Play button.
    const Vec2 col{60, 250};
    Btn(mainPanel, "PlayBtn", "Play", At({0, 0}, col, {520, 120}), M, "MainMenu.play");
    // Made without an action, because the popup it opens does not exist yet; its two bindings
    // follow once chooseGame is built. Bonus and Rate us work the same way.
    Button& modes =
        Btn(mainPanel, "ModesBtn", "Modes & worlds", At({0, 0}, col + Vec2(0, 140), {520, 95}), nullptr, "");
    Btn(mainPanel, "NameBtn", "Your name", At({0, 0}, col + Vec2(0, 250), {250, 90}), M,
        "MainMenu.ChangeName");
    Button& bonus =
        Btn(mainPanel, "BonusBtn", "Bonus", At({0, 0}, col + Vec2(270, 250), {250, 90}), nullptr, "");
    Button& rate =
        Btn(mainPanel, "RateBtn", "Rate us", At({0, 0}, col + Vec2(0, 355), {250, 90}), nullptr, "");
    Btn(mainPanel, "MoreGamesBtn", "More", At({0, 0}, col + Vec2(270, 355), {250, 90}), M,
        "MainMenu.moregames");
    Btn(mainPanel, "DemoBtn", "Demo", At({0, 0}, col + Vec2(0, 460), {250, 90}), M, "MainMenu.playDemo");
    Btn(mainPanel, "ExitBtn", "Exit", At({0, 0}, col + Vec2(270, 460), {250, 90}), M, "MainMenu.ExitWindow");
    // The collections, reached from here as well as from the level's pause panel.
    Button& collections = Btn(mainPanel, "CollectionsBtn", "Collections",
                              At({0, 0}, col + Vec2(0, 565), {520, 90}), nullptr, "");
    CollectionsScreen::OpenWith(collections, CollectionsScreen::Build(menuObj), &mainPanel);
    Button& sound =
        Btn(mainPanel, "SoundBtn", "", At({1, 1}, {40, 40}, {110, 110}), M, "MainMenu.triggerAudio");
    // The label is left empty because the picture alone says what the button does, and MainMenu is
    // given the button itself.
    sound.GetComponent<Image>()->sprite = "SoundOn";
    m.volumeBtn = &sound;

    // Character choice.
    GameObject& choose = Popup(menuObj, "ChoosePlayerPnl", At({0.5f, 0.5f}, {0, 0}, {1300, 640}));
    m.ChoosePlayerPnl = &choose;
    Label(choose, "Title", "Choose your animal", At({0.5f, 0}, {0, 30}, {1000, 90}), 64);
    // The buttons are 360 wide in steps of 400, so they start at 70, 470 and 870 and the last ends
    // at 1230, leaving 70 on the right of the 1300-wide panel as on the left. The count of 3 is
    // fixed here while BuildStage follows the list, so a further character needs a button and room
    // for it.
    for (int i = 0; i < 3; ++i) {
        const CharacterLook& look = PlayerSkins::Character(i);
        Button& b = Btn(choose, std::string("Player") + std::to_string(i + 1) + "Btn", look.name,
                        At({0, 0}, {70 + 400.0f * static_cast<float>(i), 180}, {360, 240}), M,
                        "MainMenu.ChoosePlayerAndPlay", Value(i));
        if (i == 0) Label(b.gameObject(), "Hint", "dress it up first", At({0.5f, 1}, {0, 10}, {340, 50}), 28);
        // MainMenu is given the second and third buttons but not the first, which it therefore
        // cannot switch through a pointer of this kind.
        if (i == 1) m.Player2Btn = &b.gameObject();
        if (i == 2) m.Player3Btn = &b.gameObject();
    }
    Button& chooseBack =
        Btn(choose, "BackBtn", "Back", At({0.5f, 1}, {0, 40}, {300, 90}), &choose, "PanelToggle.Hide");
    chooseBack.AddBinding(mainPanel, "PanelToggle.Show");

    // Mode and world choice, with the city's locked message.
    GameObject& game = Popup(menuObj, "chooseGame", At({0.5f, 0.5f}, {0, 0}, {1100, 700}));
    m.chooseGame = &game;
    m.SelectGameBtn = &modes.gameObject();
    modes.AddBinding(game, "PanelToggle.Show");
    modes.AddBinding(mainPanel, "PanelToggle.Hide");
    Label(game, "Title", "How do you want to play?", At({0.5f, 0}, {0, 30}, {1000, 90}), 56);
    // These four choices go to MainMenu. The two world buttons below share one method and differ
    // only in their argument, false for the jungle and true for the city.
    Btn(game, "QuestModeBtn", "Quests", At({0, 0}, {80, 160}, {440, 110}), M, "MainMenu.PlayGame");
    Btn(game, "FreeModeBtn", "Free roam", At({1, 0}, {80, 160}, {440, 110}), M, "MainMenu.PlayFreeMode");
    Btn(game, "JungleBtn", "Jungle levels", At({0, 0}, {80, 310}, {440, 110}), M, "MainMenu.PlayInCity",
        Value(false));
    Btn(game, "CityBtn", "City levels", At({1, 0}, {80, 310}, {440, 110}), M, "MainMenu.PlayInCity",
        Value(true));
    Button& gameBack =
        Btn(game, "BackBtn", "Back", At({0.5f, 1}, {0, 40}, {300, 90}), &game, "PanelToggle.Hide");
    // The modes button hid the main panel when it opened this popup, so Back has to show it again.
    // With the hide alone the player would be left with an empty menu.
    gameBack.AddBinding(mainPanel, "PanelToggle.Show");
    // A child of the mode popup rather than of the menu, so OK only has to hide the message and
    // the player is back at the mode choice, with no main panel to restore.
    GameObject& msg =
        Popup(game, "MsgPnl", At({0.5f, 0.5f}, {0, 60}, {900, 260}), {0.35f, 0.1f, 0.08f, 0.95f});
    m.MsgPnl = &msg;
    Label(msg, "Text", "The city opens once you complete quest 10.", At({0.5f, 0}, {0, 30}, {860, 110}), 40);
    Btn(msg, "OkBtn", "OK", At({0.5f, 1}, {0, 20}, {200, 80}), &msg, "PanelToggle.Hide");

    // Rate, exit and bonus panels.
    GameObject& ratePnl = Popup(menuObj, "Rate", At({0.5f, 0.5f}, {0, 0}, {900, 420}));
    m.Rate = &ratePnl;
    rate.AddBinding(ratePnl, "PanelToggle.Show");
    rate.AddBinding(mainPanel, "PanelToggle.Hide");
    Label(ratePnl, "Text", "Enjoying Animal Quest? Tell others!", At({0.5f, 0}, {0, 40}, {860, 120}), 44);
    Button& rateNow =
        Btn(ratePnl, "RateNowBtn", "Rate now", At({0, 1}, {60, 50}, {360, 100}), M, "MainMenu.rateUrl");
    // One press calls two MainMenu methods: rateUrl, set when the button was made, and RateNow,
    // bound here. Later calls Ratelater alone.
    rateNow.AddBinding(menuObj, "MainMenu.RateNow");
    Btn(ratePnl, "LaterBtn", "Later", At({1, 1}, {60, 50}, {360, 100}), M, "MainMenu.Ratelater");

    GameObject& exitPnl = Popup(menuObj, "Exit", At({0.5f, 0.5f}, {0, 0}, {900, 400}));
    m.Exit = &exitPnl;
    Label(exitPnl, "Text", "Leave the game?", At({0.5f, 0}, {0, 50}, {860, 110}), 56);
    Btn(exitPnl, "YesBtn", "Yes", At({0, 1}, {80, 50}, {320, 100}), M, "MainMenu.Exityes");
    Btn(exitPnl, "NoBtn", "No", At({1, 1}, {80, 50}, {320, 100}), M, "MainMenu.ExitNo");

    GameObject& bonusPnl = Popup(menuObj, "getBonusPnl", At({0.5f, 0.5f}, {0, 0}, {1000, 520}));
    m.getBonusPnl = &bonusPnl;
    bonus.AddBinding(bonusPnl, "PanelToggle.Show");
    bonus.AddBinding(mainPanel, "PanelToggle.Hide");
    Label(bonusPnl, "Text", "A gift of 1000 coins, and a new look for your animal?",
          At({0.5f, 0}, {0, 30}, {960, 120}), 40);
    // The four buttons of this popup go to MainMenu and none to PanelToggle, so closing it and
    // bringing back the main panel is up to those methods. The rating and exit popups are wired
    // the same way.
    Btn(bonusPnl, "CollectBtn", "Collect 1000", At({0.5f, 0}, {0, 170}, {420, 100}), M, "MainMenu.getReward");
    Btn(bonusPnl, "YesBtn", "Dress up", At({0, 1}, {60, 50}, {280, 100}), M, "MainMenu.YesToBonus");
    Btn(bonusPnl, "NoBtn", "Not now", At({0.5f, 1}, {0, 50}, {280, 100}), M, "MainMenu.NoToBonus");
    Btn(bonusPnl, "CloseBtn", "Close", At({1, 1}, {60, 50}, {280, 100}), M, "MainMenu.ExitPnl");

    // Name panel with its on-screen keyboard; shown at once until a first name is saved.
    GameObject& namePnl = Popup(canvas, "NamePnl", UIPlace::Fill(), kDim);
    m.NamePnl = &namePnl;
    GameObject& box = UIFactory::Panel(namePnl, "Box", At({0.5f, 0.5f}, {0, 0}, {1500, 860}), kPanel);
    Label(box, "Title", "What is your animal called?", At({0.5f, 0}, {0, 30}, {1400, 90}), 56);
    GameObject& field = UIFactory::Panel(box, "Field", At({0.5f, 0}, {0, 140}, {900, 100}), {1, 1, 1, 0.15f});
    Text& name = Label(field, "PlayerName", "", UIPlace::Fill(8), 56);
    m.PlayerName = &name;
    // An object with nothing to draw that receives the presses of the letter, space and delete
    // keys and applies them to the one text field. Save goes to MainMenu instead, which holds a
    // pointer to the same text.
    GameObject& keysObj = w.CreateObject("Keys", &box.transform());
    auto& keys = keysObj.AddComponent<NameKeys>();
    keys.field = &name;
    const std::string rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    for (int r = 0; r < 3; ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const std::string letter(1, rows[r][c]);
            // Each row starts 40 further right than the one above, as on a real keyboard. For "S",
            // r = 1 and c = 1, so x = 95 + 40 + 130 = 265 and y = 280 + 120 = 400. The ten keys of
            // the top row end at 95 + 1170 + 115 = 1380, inside the 1500-wide box.
            const float x = 95 + 40.0f * static_cast<float>(r) + 130.0f * static_cast<float>(c);
            Btn(box, "Key" + letter, letter,
                At({0, 0}, {x, 280 + 120.0f * static_cast<float>(r)}, {115, 105}), &keysObj, "NameKeys.Type",
                Value(letter));
        }
    // Wrapped in std::string so that the space arrives as the same type as the letters. A bare
    // literal is a pointer, which C++ converts to bool more readily than to std::string.
    Btn(box, "KeySpace", "Space", At({0, 0}, {355, 640}, {520, 95}), &keysObj, "NameKeys.Type",
        Value(std::string(" ")));
    Btn(box, "KeyDelete", "Delete", At({0, 0}, {895, 640}, {260, 95}), &keysObj, "NameKeys.Backspace");
    Btn(box, "SaveBtn", "Save", At({0.5f, 1}, {0, 20}, {360, 90}), M, "MainMenu.SaveName");
    if (SavedSettings::Get(w, keys::Started) == 0) namePnl.SetActive(true);

    menuObj.AddComponent<AudioSource>();
}

// Fills the customisation screen and hands its parts to the shop component. BuildStage must have
// run first, because the characters are copied and the animator pointer is taken here; later
// changes to the stage's list would not reach the shop.
void BuildCustomisation(World& w, GameObject& inApp, inappurchase& s, Stage& stage) {
    GameObject* S = &inApp;
    s.playerData = stage.characters;
    s.PlatefomAnimator = stage.animator;
    // The texture and hat buttons take their names, prices and colours from the first character,
    // while the shop receives the settings of all the characters. A button passes on its index and
    // nothing else about the item.
    const CharacterLook& look = PlayerSkins::Character(0);

    // Top bar.
    Btn(inApp, "HomeBtn", "Home", At({0, 0}, {30, 30}, {200, 90}), S, "inappurchase.GotoHome");
    Btn(inApp, "ExitBtn", "Exit", At({0, 0}, {250, 30}, {200, 90}), S, "inappurchase.ExitWindow");
    Btn(inApp, "MoreGamesBtn", "More games", At({0, 0}, {470, 30}, {280, 90}), S, "inappurchase.moregames");
    GameObject& coins = UIFactory::Panel(inApp, "Coins", At({1, 0}, {40, 30}, {420, 90}), kDim);
    UIFactory::CreateImage(coins, "CoinIcon", At({0, 0.5f}, {12, 0}, {64, 64}), {1, 0.85f, 0.2f, 1}, "coin");
    s.scoretxt = &UIFactory::CreateText(coins, "scoretxt", "0", At({0, 0.5f}, {90, 0}, {220, 80}), 48,
                                        TextAnchor::MiddleLeft);
    Btn(coins, "GetCoinsBtn", "+", At({1, 0.5f}, {8, 0}, {90, 74}), S, "inappurchase.getCoins");
    Button& sound =
        Btn(inApp, "SoundBtn", "", At({1, 0}, {480, 30}, {90, 90}), S, "inappurchase.triggerAudio");
    sound.GetComponent<Image>()->sprite = "SoundOn";
    s.volumeBtn = &sound;

    // Textures and hats on the left; the animal turns on the right.
    GameObject& skins = UIFactory::Panel(inApp, "Textures", At({0, 0}, {30, 150}, {860, 420}), kDim);
    Label(skins, "Title", "Body", At({0.5f, 0}, {0, 8}, {800, 60}), 44);
    for (size_t i = 0; i < look.skins.size(); ++i) {
        const SkinItem& item = look.skins[i];
        // Four to a row: i = 5 gives column 1 and row 1, so x = 20 + 210 = 230 and y = 80 + 165 =
        // 245. The second row ends at 245 + 150 = 395 in a panel 420 high, so there is room for
        // eight skins and a ninth would fall outside.
        const int col = static_cast<int>(i % 4), row = static_cast<int>(i / 4);
        Button& b =
            Btn(skins, std::string("Texture_") + item.name, "",
                At({0, 0}, {20 + 210.0f * static_cast<float>(col), 80 + 165.0f * static_cast<float>(row)},
                   {195, 150}),
                S, "inappurchase.ChooseTexture", Value(static_cast<int>(i)));
        // The picture and the button's normal colour are both set to the skin's colour, so the
        // swatch looks the same when the button is at rest.
        b.GetComponent<Image>()->color = item.look.color;
        b.normalColor = item.look.color;
        Label(b.gameObject(), "Name", Spaced(item.name), At({0.5f, 0}, {0, 6}, {190, 40}), 26);
        Label(b.gameObject(), "Price", item.price == 0 ? "free" : std::to_string(item.price),
              At({0.5f, 1}, {0, 6}, {190, 40}), 30);
    }
    GameObject& hats = UIFactory::Panel(inApp, "Hats", At({0, 0}, {30, 590}, {860, 300}), kDim);
    Label(hats, "Title", "Hats (free to wear)", At({0.5f, 0}, {0, 8}, {700, 60}), 44);
    Btn(hats, "InfoBtn", "?", At({1, 0}, {10, 8}, {60, 60}), S, "inappurchase.msgController");
    for (size_t i = 0; i < look.hats.size(); ++i) {
        const HatItem& item = look.hats[i];
        // A single row in steps of 118. Seven hats end at 20 + 708 + 110 = 838, inside the
        // 860-wide panel; an eighth would end at 956 and stick out.
        Button& b = Btn(hats, std::string("Hat_") + item.name, "",
                        At({0, 0}, {20 + 118.0f * static_cast<float>(i), 90}, {110, 180}), S,
                        "inappurchase.ChooseHat", Value(static_cast<int>(i)));
        // Index 0 is drawn as a faint cross and labelled "None" whatever its entry holds, so the
        // first entry of look.hats has to be the one for wearing no hat.
        UIFactory::CreateImage(b.gameObject(), "Icon", At({0.5f, 0}, {0, 10}, {80, 80}),
                               i == 0 ? Color{1, 1, 1, 0.3f} : item.color, i == 0 ? "cross" : "hat");
        Label(b.gameObject(), "Name", i == 0 ? "None" : Spaced(item.name), At({0.5f, 1}, {0, 10}, {108, 70}),
              20);
    }

    // Price, buy and play.
    GameObject& price = UIFactory::Panel(inApp, "Price", At({1, 1}, {40, 170}, {420, 90}), kDim);
    Label(price, "Label", "Price", At({0, 0.5f}, {16, 0}, {160, 80}), 40);
    s.Playerprice = &Label(price, "Playerprice", "0", At({1, 0.5f}, {16, 0}, {220, 80}), 44);
    // Buy and Play have the same place and size, so just one of them should be visible at a time.
    // The shop gets pointers to both in order to switch between them.
    Button& buyy = Btn(inApp, "buyy", "Buy", At({1, 1}, {40, 40}, {420, 115}), S, "inappurchase.openBuyPnl");
    s.buyy = &buyy.gameObject();
    Button& play =
        Btn(inApp, "playbtn", "Play", At({1, 1}, {40, 40}, {420, 115}), S, "inappurchase.ChooseGame");
    s.playbtn = &play.gameObject();

    // Buy opens a question first: its button calls openBuyPnl, and the Yes button in here calls
    // openbuyy.
    GameObject& buyPnl = Popup(inApp, "BuyPnl", At({0.5f, 0.5f}, {0, 0}, {900, 380}));
    s.BuyPnl = &buyPnl;
    Label(buyPnl, "Text", "Buy this body texture with your coins?", At({0.5f, 0}, {0, 40}, {860, 110}), 42);
    Btn(buyPnl, "YesBtn", "Buy", At({0, 1}, {80, 50}, {320, 100}), S, "inappurchase.openbuyy");
    Btn(buyPnl, "LaterBtn", "Later", At({1, 1}, {80, 50}, {320, 100}), S, "inappurchase.BuyLater");

    GameObject& video = Popup(inApp, "watchVideoPanel", At({0.5f, 0.5f}, {0, 0}, {1000, 420}));
    s.watchVideoPanel = &video;
    // The 1000 is only text, as it is in the bonus popup. The amount paid is decided elsewhere, so
    // the wording must follow if that changes.
    Label(video, "Text", "Not enough coins. Watch a video for 1000 coins?",
          At({0.5f, 0}, {0, 40}, {960, 140}), 42);
    Btn(video, "WatchBtn", "Watch", At({0, 1}, {80, 50}, {340, 100}), S, "inappurchase.watchVideo");
    Btn(video, "NoBtn", "No thanks", At({1, 1}, {80, 50}, {340, 100}), S, "inappurchase.NowatchVideo");

    GameObject& game = Popup(inApp, "ChooseGamePnl", At({0.5f, 0.5f}, {0, 0}, {1100, 620}));
    s.ChooseGamePnl = &game;
    Label(game, "Title", "Where to?", At({0.5f, 0}, {0, 30}, {1000, 90}), 60);
    // Two pairs of buttons share a method each and differ by argument: GoToFreeMode gets false for
    // the next quest and true for free roam, and chooseWorld gets 0 for the jungle and 1 for the
    // stunts.
    Btn(game, "QuestsBtn", "Next quest", At({0, 0}, {80, 150}, {440, 110}), S, "inappurchase.GoToFreeMode",
        Value(false));
    Btn(game, "FreeModeBtn", "Free roam", At({1, 0}, {80, 150}, {440, 110}), S, "inappurchase.GoToFreeMode",
        Value(true));
    Btn(game, "JungleWorldBtn", "Jungle levels", At({0, 0}, {80, 290}, {440, 110}), S,
        "inappurchase.chooseWorld", Value(0));
    Btn(game, "StuntWorldBtn", "Stunt levels", At({1, 0}, {80, 290}, {440, 110}), S,
        "inappurchase.chooseWorld", Value(1));
    // Hiding is enough here. The shop's controls sit directly on inApp and not on a panel that is
    // toggled, so there is nothing to bring back.
    Btn(game, "CloseBtn", "Back", At({0.5f, 1}, {0, 40}, {300, 90}), &game, "PanelToggle.Hide");

    GameObject& exitPnl = Popup(inApp, "ExitPnl", At({0.5f, 0.5f}, {0, 0}, {900, 380}));
    s.ExitPnl = &exitPnl;
    Label(exitPnl, "Text", "Leave the game?", At({0.5f, 0}, {0, 50}, {860, 110}), 56);
    Btn(exitPnl, "YesBtn", "Yes", At({0, 1}, {80, 50}, {320, 100}), S, "inappurchase.Exityes");
    Btn(exitPnl, "NoBtn", "No", At({1, 1}, {80, 50}, {320, 100}), &exitPnl, "PanelToggle.Hide");

    // This message has no button to close it, so taking it away again is left to the shop
    // component that holds the pointer.
    GameObject& msg =
        Popup(inApp, "popUpMsg", At({0.5f, 0}, {0, 140}, {900, 100}), {0.1f, 0.3f, 0.15f, 0.95f});
    s.popUpMsg = &msg;
    Label(msg, "Text", "Every hat is free: try them all!", UIPlace::Fill(6), 40);

    // A first-time player's walk through a purchase, until it has been seen to its end.
    GameObject& guideObj = w.CreateObject("Guide", &inApp.transform());
    auto& guide = guideObj.AddComponent<MakeUserBuySomething>();
    // Each pair is the text of a step and the label of its button. The last label differs because
    // pressing it ends the walk.
    const char* steps[][2] = {
        {"Welcome! Pick a body texture for your animal on the left.", "Next"},
        {"A texture you do not own shows its price: press Buy to get it with coins.", "Next"},
        {"Hats are free: choose one and it is yours.", "Next"},
        {"Press Play when your animal is ready.", "Got it"},
    };
    // The steps share one place at the bottom, so they are built hidden and the guide is left to
    // show them one at a time, in the order of the array. A step added to the array gets its panel
    // and its entry in Steps without further changes.
    for (size_t i = 0; i < std::size(steps); ++i) {
        GameObject& step =
            UIFactory::Panel(guideObj, "Step" + std::to_string(i), At({0.5f, 1}, {0, 40}, {1000, 150}),
                             {0.12f, 0.25f, 0.45f, 0.95f});
        Label(step, "Text", steps[i][0], At({0, 0.5f}, {20, 0}, {740, 130}), 34);
        Btn(step, "NextBtn", steps[i][1], At({1, 0.5f}, {20, 0}, {200, 90}), &guideObj,
            "MakeUserBuySomething.NextStep");
        step.SetActive(false);
        guide.Steps.emplace_back(step);
    }
    // Hiding the parent takes the steps with it, so a player who has finished the walk sees none
    // of them, whatever state each step is in.
    if (SavedSettings::Get(w, keys::F_Buy) == 2) guideObj.SetActive(false);
}

// The privacy component sits on the holder and only the child panel is switched on or off. Were
// the component on the notice itself, hiding the notice would switch off the component that has to
// decide about it.
void BuildPrivacy(World& w, GameObject& canvas) {
    GameObject& holder = w.CreateObject("Privacy", &canvas.transform());
    auto& p = holder.AddComponent<privacy>();
    GameObject& notice = UIFactory::Panel(holder, "priv_Policy", UIPlace::Fill(), kDim);
    p.priv_Policy = &notice;
    GameObject& box = UIFactory::Panel(notice, "Box", At({0.5f, 0.5f}, {0, 0}, {1200, 600}), kPanel);
    Label(box, "Title", "Your privacy", At({0.5f, 0}, {0, 30}, {1100, 90}), 64);
    Label(box, "Text",
          "This game keeps your progress on this device and may show adverts and count how "
          "far you get. Read the privacy policy to learn more.",
          At({0.5f, 0}, {0, 140}, {1100, 220}), 36);
    Btn(box, "AgreeBtn", "Agree", At({0, 1}, {60, 50}, {340, 100}), &holder, "privacy.Agree");
    Btn(box, "PolicyBtn", "Privacy policy", At({0.5f, 1}, {0, 50}, {340, 100}), &holder, "privacy.link");
    Btn(box, "ExitBtn", "Exit", At({1, 1}, {60, 50}, {340, 100}), &holder, "privacy.Exit");
    // Not even a first frame of the notice once it has been agreed to (its start decides again).
    if (SavedSettings::Get(w, keys::Policy) != 1) notice.SetActive(false);
}

// The order of the steps matters: the stage supplies the characters for the shop, the main screen
// supplies the panel the orbit depends on, and the privacy notice joins the canvas after both
// screens and the name panel, so that it lies over them.
void BuildMainMenu(World& w) {
    // First, so that a player who switched sound off hears not even the tune's first frame.
    InterfaceSounds::AddTo(w);
    Stage stage = BuildStage(w);
    GameObject& canvas = UIFactory::CreateCanvas(w, "Canvas").gameObject();

    // The start point is an object of its own outside both screens, so it stays active whichever
    // of them is hidden.
    GameObject& router = w.CreateObject("StartPoint");
    auto& start = router.AddComponent<gameStartPoint>();

    GameObject& menuObj = UIFactory::Panel(canvas, "Menu", UIPlace::Fill());
    auto& menu = menuObj.AddComponent<MainMenu>();
    GameObject& inApp = UIFactory::Panel(canvas, "InApp", UIPlace::Fill());
    auto& shop = inApp.AddComponent<inappurchase>();
    BuildCustomisation(w, inApp, shop, stage);
    BuildMainScreen(w, canvas, menuObj, menu);
    // This must follow BuildMainScreen, which sets MainPanel; taken earlier, the pointer would not
    // yet lead to the panel. With it the circling of the camera can be tied to the main panel
    // being shown.
    auto& orbit = stage.orbit->gameObject().AddComponent<MenuCameraOrbit>();
    orbit.orbit = stage.orbit;
    orbit.screen = menu.MainPanel;
    // The label stands on the customisation screen but MainMenu holds it, since the name is
    // changed from there. It starts with the saved name, and it is made here because both screens
    // have to exist first.
    menu.PlayerNameInApp =
        &UIFactory::CreateText(inApp, "PlayerNameInApp", SavedSettings::Get(w, keys::PlayerName),
                               At({0.5f, 0}, {0, 30}, {600, 90}), 52);
    // The customisation screen starts hidden, and the start point gets both screens so that it can
    // show the right one.
    inApp.SetActive(false);
    start.MainMenu = &menuObj;
    start.InApp = &inApp;
    BuildPrivacy(w, canvas);
    // The customisation screen here offers a video for coins.
    w.CreateObject("LoadRewarded").AddComponent<LoadRewarded>();
    FileNotice::AddTo(w);
}

// Evaluated during static initialisation: the comma drops what Register returns and stores true,
// so the scene is known by name before anything loads it.
const bool registered = (Scenes::Register("MainMenu", BuildMainMenu), true);

}  // namespace
}  // namespace aq
