#include "content/GamePlayScene.h"

#include <string>

#include "content/GamePlayTutorialStandIn.h"
#include "content/QuestTable.h"
#include "core/SavedSettings.h"
#include "kit/MinimapMarker.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Light.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "quest/QuestManager.h"
#include "status/DestroyObjectC.h"
#include "status/StatusC.h"
#include "survival/GamePlay.h"
#include "survival/PlayerStatus.h"

namespace aq {

namespace detail {
void RunGamePlayExtras(GamePlayBuild& build);
}

namespace {

GameObject& Make(World& w, const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject& o = w.CreateObject(name, parent ? &parent->transform() : nullptr);
    if (!active) o.SetActive(false);
    return o;
}

GameObject& Place(World& w, const std::string& name, const char* tag, Vec3 at, GameObject* parent = nullptr) {
    GameObject& o = Make(w, name, parent);
    o.setTag(tag);
    o.transform().setPosition(at);
    return o;
}

// ---- interface ---------------------------------------------------------------------------------

// Buttons of the level's screens, each bound to one of the quest controller's operations.
struct Ui {
    GameObject& quest;

    Button& Action(GameObject& parent, const std::string& name, const std::string& label,
                   const UIPlace& place, const std::string& method, Value arg = {}) {
        return UIFactory::CreateButton(parent, name, label, place, &quest, "QuestManager." + method, arg);
    }
    // A button whose first child is its hidden notice, as the play buttons have.
    Button& WithNotice(GameObject& parent, const std::string& name, const std::string& label,
                       const UIPlace& place, const std::string& method, Value arg = {}) {
        Button& b = Action(parent, name, label, place, method, arg);
        Text& notice = UIFactory::CreateText(b.gameObject(), name + "Notice", "",
                                             UIPlace::At({0.5f, 0}, {0, -70}, {420, 60}), 28,
                                             TextAnchor::MiddleCenter, {1, 0.9f, 0.4f, 1});
        notice.gameObject().SetActive(false);
        return b;
    }
    // A button whose first child is the image that fills while it works (meals and drinks).
    Button& WithFill(GameObject& parent, const std::string& name, const std::string& label,
                     const UIPlace& place, const std::string& method) {
        Button& b = Action(parent, name, label, place, method);
        Image& fill = UIFactory::CreateImage(b.gameObject(), name + "Fill",
                                             UIPlace::At({0, 1}, {0, 0}, {200, 12}), {0.3f, 0.9f, 0.3f, 1});
        fill.fillAmount = 0;
        b.gameObject().SetActive(false);
        return b;
    }
    // A hidden panel with a title.
    GameObject& Screen(GameObject& parent, const std::string& name, const std::string& title,
                       const UIPlace& place) {
        GameObject& p = UIFactory::Panel(parent, name, place, {0.05f, 0.08f, 0.05f, 0.85f});
        if (!title.empty())
            UIFactory::CreateText(p, "Title", title, UIPlace::At({0.5f, 0}, {0, 30}, {940, 120}), 52);
        p.SetActive(false);
        return p;
    }
};

const std::vector<std::string> kTips = {
    "Tip: hunt animals to gain experience; the next quest starts when you reach its level.",
    "Tip: eat a hunted animal to fill your hunger and heal.",
    "Tip: drink at the water to fill your thirst.",
    "Tip: keep an eye on your hunger and thirst bars.",
};

struct Enemy {
    const char* name;
    Vec3 at;
    Color color;
};
// Enough prey for the first hunting rows; the wave spawner adds more.
const Enemy kEnemies[] = {
    {"Boar1", {12, 0, 14}, {0.4f, 0.3f, 0.25f, 1}},  {"Boar2", {-14, 0, 12}, {0.4f, 0.3f, 0.25f, 1}},
    {"Boar3", {16, 0, -10}, {0.4f, 0.3f, 0.25f, 1}}, {"Deer1", {-12, 0, -16}, {0.7f, 0.5f, 0.3f, 1}},
    {"Zebra1", {20, 0, 4}, {0.9f, 0.9f, 0.9f, 1}},   {"Squirrel1", {-20, 0, -2}, {0.6f, 0.35f, 0.2f, 1}},
};

Visual& Look(GameObject& o, MeshKind mesh, Color color) {
    auto& v = o.AddComponent<Visual>();
    v.mesh = mesh;
    v.color = color;
    return v;
}

Visual& Animal(GameObject& model, Color color, TexturePattern pattern, Color second, float length) {
    Visual& v = Look(model, MeshKind::Model, color);
    v.model = ModelKind::Quadruped;
    v.pattern = pattern;
    v.secondColor = second;
    v.patternScale = 3;
    v.proportions.bodyLength = length;
    return v;
}

// The body textures the customisation screen offers, by saved index.
const std::vector<SkinTexture> kSkins = {
    {{0.93f, 0.55f, 0.18f, 1}, TexturePattern::Stripes, {0.2f, 0.12f, 0.08f, 1}},
    {{0.85f, 0.72f, 0.4f, 1}, TexturePattern::Spots, {0.3f, 0.2f, 0.1f, 1}},
    {{0.9f, 0.9f, 0.88f, 1}, TexturePattern::Stripes, {0.1f, 0.1f, 0.1f, 1}},
    {{0.2f, 0.2f, 0.22f, 1}, TexturePattern::Noise, {0.35f, 0.35f, 0.4f, 1}},
};

// A walking character's collider, standing on its position.
void Body(GameObject& o) {
    // The controller's default capsule (2 high), its foot on the object's position.
    o.AddComponent<CharacterController>().center = {0, 1, 0};
}

// What a hunted animal leaves behind: an eatable body that drops through the ground later.
void BuildBody(GameObject& root) {
    root.setTag("DeathBody");
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {1.5f, 1, 1.5f};
    auto& rb = root.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    root.AddComponent<DestroyObjectC>().duration = 20;
}

// A hare's body keeps "Hare" in its name: the hare quest counts those.
const Prefab* HareBody() {
    static const Prefab* body = Prefab::Register("HareBody", BuildBody);
    return body;
}

const Prefab* DeadBody() {
    static const Prefab* body = Prefab::Register("DeadBody", BuildBody);
    return body;
}

void FillFromSave(World& w, StatusC& s) {
    s.level = SavedSettings::Get(w, keys::Level);
    s.maxHealth = SavedSettings::Get(w, keys::HP);
    s.health = s.maxHealth;
    s.maxMana = SavedSettings::Get(w, keys::MP);
    s.mana = static_cast<float>(s.maxMana);
    s.maxExp = SavedSettings::Get(w, keys::MaxExp);
    s.exp = SavedSettings::Get(w, keys::Exp);
}

}  // namespace

void BuildGamePlay(World& w) {
    std::string error;
    std::optional<QuestTable> table = QuestTable::Load(GameDataFile(QuestTable::kFileName), error);
    if (!table) w.log.Write("quest table refused: " + error);

    // ---- world ----
    GameObject& ground = Place(w, "Terrain", "Untagged", {-100, 0, -100});
    auto& terrain = ground.AddComponent<Terrain>();
    terrain.SetHeights(101, 2, [](float, float) { return 0.0f; });
    // The ground is flat, so a box carries the characters; the terrain answers height queries.
    auto& floor = ground.AddComponent<BoxCollider>();
    floor.size = {200, 1, 200};
    floor.center = {100, -0.5f, 100};
    GameObject& water = Place(w, "Water", "Water", {-30, 0, 30});
    auto& pond = water.AddComponent<BoxCollider>();
    pond.isTrigger = true;
    pond.size = {20, 2, 12};
    Visual& groundLook = Look(ground, MeshKind::Terrain, {0.36f, 0.58f, 0.25f, 1});
    groundLook.pattern = TexturePattern::Noise;
    groundLook.secondColor = {0.3f, 0.5f, 0.2f, 1};
    groundLook.patternScale = 40;
    groundLook.terrainExtent = {200, 200};
    groundLook.heightAt = [](float, float) { return 0.0f; };
    Look(water, MeshKind::Water, {0.2f, 0.45f, 0.7f, 0.8f}).size = {2, 1, 1.2f};
    GameObject& sun = Make(w, "Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    Make(w, "Environment").AddComponent<RenderSettings>();
    GameObject& mainCam = Place(w, "MainCamera", "MainCamera", {0, 6, -10});
    mainCam.AddComponent<Camera>();
    GameObject& otherCam = Place(w, "OtherCam", "Untagged", {0, 8, -14});
    otherCam.AddComponent<Camera>();
    otherCam.SetActive(false);

    // ---- the two playable characters ----
    GameObject& player = Place(w, "Player", "Player", {0, 0, 0});
    Visual& playerSkin =
        Animal(Make(w, "Model", &player), kSkins[0].color, kSkins[0].pattern, kSkins[0].secondColor, 1.2f);
    Body(player);
    auto& playerStatus = player.AddComponent<StatusC>();
    playerStatus.characterName = "Player";
    playerStatus.maxHealth = 75;
    playerStatus.health = 75;
    playerStatus.maxMana = 50;
    playerStatus.mana = 50;
    playerStatus.maxExp = 75;
    auto& needs = player.AddComponent<PlayerStatus>();
    auto& survival = player.AddComponent<GamePlay>();
    survival.mainModel = &player;

    GameObject& cub = Place(w, "Cub", "Untagged", {0, 0, 0});
    Animal(Make(w, "Model", &cub), {0.95f, 0.75f, 0.45f, 1}, TexturePattern::Spots, {0.5f, 0.3f, 0.1f, 1},
           0.7f);
    Body(cub);
    auto& cubStatus = cub.AddComponent<StatusC>();
    cubStatus.characterName = "Cub";
    // The cub plays with the player's own saved values, so leaving a row played with it saves
    // the player's progress unchanged.
    FillFromSave(w, cubStatus);

    // ---- wild animals ----
    GameObject& wild = Make(w, "WildAnimals");
    for (const Enemy& e : kEnemies) {
        GameObject& o = Place(w, e.name, "Enemy", e.at, &wild);
        Body(o);
        Animal(o, e.color, TexturePattern::Patches, {0.2f, 0.15f, 0.1f, 1}, 1.0f);
        auto& s = o.AddComponent<StatusC>();
        s.characterName = e.name;
        s.maxHealth = 30;
        s.health = 30;
        s.atk = 3;
        s.deathBody = DeadBody();
    }

    // ---- quest rows ----
    GameObject& questRoot = Make(w, "Quests");
    std::vector<Ref<GameObject>> rowObjects;
    if (table) {
        for (const QuestTableRow& row : table->rows) {
            GameObject& q = Place(w, "Quest" + std::to_string(row.index), "Untagged", row.start, &questRoot);
            q.transform().setEulerAngles({0, row.yaw, 0});
            for (const auto& cp : row.checkPoints) {
                GameObject& point = Place(w, cp.name, "CheckPoint", cp.position, &q);
                auto& volume = point.AddComponent<BoxCollider>();
                volume.isTrigger = true;
                volume.size = {2, 2, 2};
                Visual& glow = Look(point, MeshKind::Cylinder, {1.0f, 0.85f, 0.2f, 1});
                glow.size = {0.8f, 0.1f, 0.8f};
                glow.unlit = true;
                point.AddComponent<MinimapMarker>().color = {1.0f, 0.85f, 0.2f, 1};
            }
            for (int h = 0; h < row.hares; ++h) {
                GameObject& hare = Place(w, "Hare" + std::to_string(h + 1), "Enemy",
                                         row.start + Vec3(4.0f * (h + 1), 0, 3), &q);
                Body(hare);
                Animal(hare, {0.75f, 0.65f, 0.55f, 1}, TexturePattern::None, {0, 0, 0, 1}, 0.5f);
                auto& s = hare.AddComponent<StatusC>();
                s.characterName = "Hare";
                s.deathBody = HareBody();
                s.maxHealth = 10;
                s.health = 10;
            }
            // Every row's objects wait hidden; the controller shows only the row being played.
            q.SetActive(false);
            rowObjects.emplace_back(q);
        }
    }

    // ---- interface ----
    GameObject& questObject = Make(w, "QuestManager");
    Ui ui{questObject};
    GameObject& canvas = UIFactory::CreateCanvas(w, "Canvas").gameObject();
    GameObject& hud = UIFactory::Panel(canvas, "Hud", UIPlace::Fill());
    // Directly under the canvas: the kit's minimap finds its panel as "Canvas/MapPanel".
    GameObject& mapPnl = UIFactory::Panel(canvas, "MapPanel", UIPlace::At({0, 0}, {20, 20}, {340, 340}),
                                          {0.1f, 0.2f, 0.1f, 0.6f});
    GameObject& hungerBack =
        UIFactory::Panel(hud, "HungerBar", UIPlace::At({1, 0}, {20, 20}, {300, 24}), {0, 0, 0, 0.5f});
    Image& hungerBar = UIFactory::CreateImage(hungerBack, "Fill", UIPlace::Fill(2), {0.9f, 0.6f, 0.2f, 1});
    GameObject& thirstBack =
        UIFactory::Panel(hud, "ThirstBar", UIPlace::At({1, 0}, {20, 52}, {300, 24}), {0, 0, 0, 0.5f});
    Image& thirstBar = UIFactory::CreateImage(thirstBack, "Fill", UIPlace::Fill(2), {0.2f, 0.6f, 0.95f, 1});
    Text& scoreText =
        UIFactory::CreateText(hud, "CurrentScore", "0", UIPlace::At({0.5f, 0}, {0, 20}, {300, 60}), 44);
    Button& questBtn =
        UIFactory::CreateButton(hud, "QuestButton", "", UIPlace::At({1, 0}, {20, 90}, {560, 70}));
    Text& questText =
        UIFactory::CreateText(questBtn.gameObject(), "QuestDescription", "", UIPlace::Fill(8), 26);
    questBtn.gameObject().SetActive(false);
    GameObject& targetPnl =
        UIFactory::Panel(hud, "TargetPanel", UIPlace::At({0.5f, 0}, {0, 90}, {320, 110}), {0, 0, 0, 0.45f});
    UIFactory::CreateText(targetPnl, "TargetLabel", "Target", UIPlace::At({0.5f, 0}, {0, 6}, {300, 44}), 32);
    Text& targetText = UIFactory::CreateText(targetPnl, "TargetText", "0 - 0",
                                             UIPlace::At({0.5f, 1}, {0, 6}, {300, 54}), 44);
    targetPnl.SetActive(false);
    Text& levelMsg = UIFactory::CreateText(hud, "LevelMessage", "Finish your quest to reach the next level.",
                                           UIPlace::At({0.5f, 0.5f}, {0, -200}, {900, 70}), 36,
                                           TextAnchor::MiddleCenter, {1, 0.9f, 0.3f, 1});
    levelMsg.gameObject().SetActive(false);
    Button& pauseBtn = ui.Action(hud, "PauseButton", "II", UIPlace::At({1, 0}, {20, 170}, {90, 90}), "Pause");

    GameObject& gameBtns = UIFactory::Panel(hud, "GameButtons", UIPlace::Fill());
    Button& clanBtn = ui.WithNotice(gameBtns, "ClanButton", "Clan", UIPlace::At({1, 1}, {20, 560}, {150, 90}),
                                    "CallyourClan");
    Button& petBtn = ui.WithNotice(gameBtns, "PetButton", "Pet", UIPlace::At({1, 1}, {180, 560}, {150, 90}),
                                   "CallyourPet");
    Button& careBtn = ui.WithNotice(gameBtns, "CareButton", "Care",
                                    UIPlace::At({1, 1}, {340, 560}, {150, 90}), "OpenCloseCare", true);
    Button& fireBtn = ui.WithNotice(gameBtns, "FireBallButton", "Fire",
                                    UIPlace::At({1, 1}, {20, 430}, {150, 110}), "MagicAttack", 0);
    Text& fireLeft = UIFactory::CreateText(fireBtn.gameObject(), "FireBallLeft", "2",
                                           UIPlace::At({1, 0}, {6, 4}, {50, 40}), 28);
    Button& energyBtn = ui.WithNotice(gameBtns, "EnergyBallButton", "Bolt",
                                      UIPlace::At({1, 1}, {180, 430}, {150, 110}), "MagicAttack", 1);
    Text& energyLeft = UIFactory::CreateText(energyBtn.gameObject(), "EnergyBallLeft", "2",
                                             UIPlace::At({1, 0}, {6, 4}, {50, 40}), 28);
    Button& eatBtn = ui.WithFill(gameBtns, "EatButton", "Eat", UIPlace::At({0.5f, 1}, {-110, 40}, {200, 90}),
                                 "EatAnAnimal");
    Button& drinkBtn = ui.WithFill(gameBtns, "DrinkButton", "Drink",
                                   UIPlace::At({0.5f, 1}, {110, 40}, {200, 90}), "DrinkWater");
    gameBtns.SetActive(false);

    GameObject& popUps = UIFactory::Panel(canvas, "PopUps", UIPlace::Fill());
    const Color backdrop{0.05f, 0.08f, 0.05f, 0.85f};
    const UIPlace middle = UIPlace::At({0.5f, 0.5f}, {0, 0}, {1000, 620});
    const UIPlace bottomLeft = UIPlace::At({0.5f, 1}, {-330, 30}, {300, 100});
    const UIPlace bottom = UIPlace::At({0.5f, 1}, {0, 30}, {300, 100});
    const UIPlace bottomRight = UIPlace::At({0.5f, 1}, {330, 30}, {300, 100});
    const UIPlace corner = UIPlace::At({1, 0}, {20, 20}, {160, 70});
    const UIPlace scorePlace = UIPlace::At({0.5f, 0.5f}, {0, 0}, {400, 80});

    GameObject& instruction = UIFactory::Panel(popUps, "InstructionPanel", middle, backdrop);
    Text& instructionText = UIFactory::CreateText(instruction, "InstructionText", "", UIPlace::Fill(60), 44);
    auto& typing = instructionText.gameObject().AddComponent<AudioSource>();
    typing.clip = AudioClip::Tone("type", 1200, 0.02f, 0.2f);
    typing.playOnAwake = false;
    ui.Action(instruction, "StartButton", "Start", bottom, "StartGame");
    instruction.SetActive(false);

    GameObject& success = ui.Screen(popUps, "SuccessPanel", "Quest complete!", middle);
    Text& scoreOnSuccess = UIFactory::CreateText(success, "Score", "0", scorePlace, 60);
    Button& nextBtn = ui.Action(success, "NextButton", "Next", bottomLeft, "NextQuest");
    Button& dblBtn =
        ui.Action(success, "DoubleRewardButton", "x2 Video", bottomRight, "WatchVideoForReviveAndReward", 2);
    ui.Action(success, "HomeButton", "Home", corner, "GotoHome");
    GameObject& questEnd = ui.Screen(popUps, "QuestEndPanel", "You are the guardian of the jungle!", middle);
    ui.Action(questEnd, "HomeButton", "Home", bottom, "GotoHome");
    GameObject& rateUs =
        ui.Screen(popUps, "RateUsPanel", "Quest complete! Enjoying the game? Rate us!", middle);
    ui.Action(rateUs, "NextButton", "Next", bottom, "NextQuest");
    GameObject& pausePnl = ui.Screen(popUps, "PausePanel", "Paused", middle);
    Button& resumeBtn = ui.Action(pausePnl, "ResumeButton", "Resume", bottomLeft, "Resume");
    ui.Action(pausePnl, "RetryButton", "Retry", bottom, "RetryQuest");
    ui.Action(pausePnl, "HomeButton", "Home", bottomRight, "GotoHome");
    GameObject& revive = ui.Screen(popUps, "RevivePanel", "Revive?", middle);
    Text& countDown = UIFactory::CreateText(revive, "CountDown", "", scorePlace, 40);
    ui.Action(revive, "ReviveCoinsButton", "1000 coins", bottomLeft, "RevivePlayer", true);
    ui.Action(revive, "ReviveVideoButton", "Video", bottom, "WatchVideoForReviveAndReward", 1);
    ui.Action(revive, "NoThanksButton", "No thanks", bottomRight, "QuestFail");
    GameObject& failure = ui.Screen(popUps, "FailurePanel", "Quest failed", middle);
    Text& scoreOnFail = UIFactory::CreateText(failure, "Score", "0", scorePlace, 60);
    ui.Action(failure, "RetryButton", "Retry", bottomLeft, "RetryQuest");
    ui.Action(failure, "HomeButton", "Home", bottomRight, "GotoHome");
    GameObject& youDied = ui.Screen(popUps, "YouDiedPanel", "You died", middle);
    Text& scoreOnDead = UIFactory::CreateText(youDied, "Score", "0", scorePlace, 60);
    GameObject& tutorial = ui.Screen(popUps, "TutorialPanel", "Welcome to the jungle!", middle);
    tutorial.AddComponent<GamePlayTutorialStandIn>();
    UIFactory::CreateButton(tutorial, "SkipButton", "Skip", bottom, &tutorial,
                            "GamePlayTutorialStandIn.Skip");
    GameObject& firstBuy = ui.Screen(popUps, "FirstBuyPanel", "", middle);
    GameObject& atkVideo =
        ui.Screen(popUps, "AttackVideoPanel", "Out of power: watch a video for 3 more?", middle);
    ui.Action(atkVideo, "WatchButton", "Video", bottom, "WatchVideoForReviveAndReward", 3);
    GameObject& dialog =
        UIFactory::Panel(popUps, "DialogPanel", UIPlace::At({0.5f, 1}, {0, 20}, {1600, 300}), backdrop);
    std::vector<Ref<Text>> dialogueLines;
    for (int i = 0; i < 3; ++i)
        dialogueLines.emplace_back(UIFactory::CreateText(
            dialog, "Line" + std::to_string(i + 1), "", UIPlace::At({0, 0}, {30, 20.0f + 80 * i}, {1540, 70}),
            34, TextAnchor::MiddleLeft));
    ui.Action(dialog, "SkipButton", "Skip", UIPlace::At({1, 1}, {20, 20}, {160, 70}), "SkipCutScene");
    dialog.SetActive(false);
    GameObject& careInfo =
        ui.Screen(popUps, "CareInfoPanel", "Your cub is hungry: open the care screen.", middle);
    GameObject& careCanvas = UIFactory::CreateCanvas(w, "CareCanvas", 5).gameObject();
    UIFactory::Panel(careCanvas, "CareScreen", UIPlace::Fill(), {0.1f, 0.1f, 0.15f, 0.95f});
    ui.Action(careCanvas, "CloseButton", "Close", corner, "OpenCloseCare", false);
    careCanvas.SetActive(false);
    GameObject& careSystem = Make(w, "CareSystem", nullptr, false);
    GameObject& map = Make(w, "Minimap");

    GamePlayBuild build{w,
                        table ? &*table : nullptr,
                        SavedSettings::Get(w, keys::CurrentQuest),
                        SavedSettings::Get(w, keys::Level),
                        player,
                        cub,
                        wild,
                        mainCam,
                        otherCam,
                        canvas,
                        gameBtns,
                        popUps,
                        questObject,
                        rowObjects,
                        {}};
    detail::RunGamePlayExtras(build);

    // ---- the controller, attached last ----
    auto& q = questObject.AddComponent<QuestManager>();
    q.Player = {Ref<GameObject>(player), Ref<GameObject>(cub)};
    if (table)
        for (size_t i = 0; i < table->rows.size(); ++i) {
            const QuestTableRow& row = table->rows[i];
            QuestReqs r;
            r.SetAfterLevel = row.SetAfterLevel;
            r.Quest = build.questRows[i];
            r.QuestObjective = row.QuestObjective;
            r.EnemyKillInLevel = row.EnemyKillInLevel;
            r.EatsInLevel = row.EatsInLevel;
            r.CheckPointsInLevel = row.CheckPointsInLevel;
            q.Quest.push_back(std::move(r));
        }
    q.WildAnimals = &wild;
    q.PlayerSkin = {Ref<Visual>(playerSkin)};
    q.P_Tex = kSkins;
    q.BasicInstructions = kTips;
    q.mapPnl = &mapPnl;
    q.CareSystem = &careSystem;
    q.careCanvas = &careCanvas;
    q.LevelMsg = &levelMsg.gameObject();
    q.InstructionPanel = &instruction;
    q.QuestBtn = &questBtn.gameObject();
    q.SuccessPanel = &success;
    q.QuestEndPanel = &questEnd;
    q.RateUsPanel = &rateUs;
    q.MainCanvas = &canvas;
    q.PopUpCanvas = &popUps;
    q.pausePanel = &pausePnl;
    q.RevivePanel = &revive;
    q.FailurePanel = &failure;
    q.YouDiedPnl = &youDied;
    q.MainCam = &mainCam;
    q.OtherCam = &otherCam;
    q.GameBtns = &gameBtns;
    q.TargetPnl = &targetPnl;
    q.FirstBuyPnl = &firstBuy;
    q.TutorialPnl = &tutorial;
    q.CareInfoPnl = &careInfo;
    q.QuestDiscription = &questText;
    q.InstructionalDiscription = &instructionText;
    q.TargetText = &targetText;
    q.scoreOnSuccess = &scoreOnSuccess;
    q.scoreOnFail = &scoreOnFail;
    q.ScoreOnDead = &scoreOnDead;
    q.CountDownText = &countDown;
    q.CurrentScore = &scoreText;
    q.pauseBtn = &pauseBtn;
    q.resumeBtn = &resumeBtn;
    q.nextLevelBtn = &nextBtn;
    q.DblRwrd = &dblBtn;
    q.ClanBtn = &clanBtn;
    q.PetBtn = &petBtn;
    q.CareBtn = &careBtn;
    q.FireBallAttackBtn = &fireBtn;
    q.EnergyBallAttackBtn = &energyBtn;
    q.AttacksLeft = {Ref<Text>(fireLeft), Ref<Text>(energyLeft)};
    q.dialogueText = dialogueLines;
    q.AtkWatchVideoPnl = &atkVideo;
    q.mapScript = &map;
    q.dialogPnl = &dialog;

    survival.EatBtn = &eatBtn.gameObject();
    survival.DrinkBtn = &drinkBtn.gameObject();
    needs.EatStatusBar = &hungerBar;
    needs.DrinkStatusBar = &thirstBar;

    for (auto& wire : build.wireQuestManager)
        wire(q);
}

namespace {
const bool registered = (Scenes::Register(gameplay::kSceneName, BuildGamePlay), true);
}

}  // namespace aq
