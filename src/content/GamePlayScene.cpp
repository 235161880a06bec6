#include "content/GamePlayScene.h"

#include <string>

#include "content/QuestTable.h"
#include "core/SavedSettings.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "quest/QuestManager.h"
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

struct Ui {
    World& w;
    GameObject& Panel(GameObject& parent, const std::string& name, bool shown) {
        return Make(w, name, &parent, shown);
    }
    GameObject& Label(GameObject& parent, const std::string& name, const std::string& /*text*/) {
        return Make(w, name, &parent);
    }
    // A button whose first child is its hidden notice, as the game's buttons have.
    GameObject& Button(GameObject& parent, const std::string& name, bool withNotice = false) {
        GameObject& b = Make(w, name, &parent);
        if (withNotice) Make(w, name + "Notice", &b, false);
        return b;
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
};
// Enough prey for the first hunting rows; the wave spawner adds more.
const Enemy kEnemies[] = {
    {"Boar1", {12, 0, 14}},   {"Boar2", {-14, 0, 12}}, {"Boar3", {16, 0, -10}},
    {"Deer1", {-12, 0, -16}}, {"Zebra1", {20, 0, 4}},  {"Squirrel1", {-20, 0, -2}},
};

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
    Place(w, "Terrain", "Untagged", {0, 0, 0}).transform().setLocalScale({200, 1, 200});
    Place(w, "Water", "Water", {-30, 0, 30}).transform().setLocalScale({20, 1, 12});
    GameObject& mainCam = Place(w, "MainCamera", "MainCamera", {0, 6, -10});
    GameObject& otherCam = Place(w, "OtherCam", "Untagged", {0, 8, -14});

    // ---- the two playable characters ----
    GameObject& player = Place(w, "Player", "Player", {0, 0, 0});
    Make(w, "Model", &player);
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
    Make(w, "Model", &cub);
    auto& cubStatus = cub.AddComponent<StatusC>();
    cubStatus.characterName = "Cub";
    // The cub plays with the player's own saved values, so leaving a row played with it saves
    // the player's progress unchanged.
    FillFromSave(w, cubStatus);

    // ---- wild animals ----
    GameObject& wild = Make(w, "WildAnimals");
    for (const Enemy& e : kEnemies) {
        GameObject& o = Place(w, e.name, "Enemy", e.at, &wild);
        auto& s = o.AddComponent<StatusC>();
        s.characterName = e.name;
        s.maxHealth = 30;
        s.health = 30;
        s.atk = 3;
    }

    // ---- quest rows ----
    GameObject& questRoot = Make(w, "Quests");
    std::vector<Ref<GameObject>> rowObjects;
    if (table) {
        for (const QuestTableRow& row : table->rows) {
            GameObject& q = Place(w, "Quest" + std::to_string(row.index), "Untagged", row.start, &questRoot);
            q.transform().setEulerAngles({0, row.yaw, 0});
            for (const auto& cp : row.checkPoints)
                Place(w, cp.name, "CheckPoint", cp.position, &q);
            for (int h = 0; h < row.hares; ++h) {
                GameObject& hare = Place(w, "Hare" + std::to_string(h + 1), "Enemy",
                                         row.start + Vec3(4.0f * (h + 1), 0, 3), &q);
                auto& s = hare.AddComponent<StatusC>();
                s.characterName = "Hare";
                s.maxHealth = 10;
                s.health = 10;
            }
            rowObjects.emplace_back(q);
        }
    }

    // ---- interface ----
    Ui ui{w};
    GameObject& canvas = Make(w, "Canvas");
    GameObject& popUps = Make(w, "PopUpCanvas");
    GameObject& mapPnl = ui.Panel(canvas, "MapPanel", true);
    GameObject& gameBtns = ui.Panel(canvas, "GameButtons", false);
    GameObject& pauseBtn = ui.Button(gameBtns, "PauseButton");
    GameObject& clanBtn = ui.Button(gameBtns, "ClanButton", true);
    GameObject& petBtn = ui.Button(gameBtns, "PetButton", true);
    GameObject& careBtn = ui.Button(gameBtns, "CareButton", true);
    GameObject& fireBtn = ui.Button(gameBtns, "FireBallButton", true);
    GameObject& energyBtn = ui.Button(gameBtns, "EnergyBallButton", true);
    GameObject& fireLeft = ui.Label(fireBtn, "FireBallLeft", "2");
    GameObject& energyLeft = ui.Label(energyBtn, "EnergyBallLeft", "2");
    GameObject& eatBtn = ui.Button(gameBtns, "EatButton");
    ui.Label(eatBtn, "EatFill", "");
    eatBtn.SetActive(false);
    GameObject& drinkBtn = ui.Button(gameBtns, "DrinkButton");
    ui.Label(drinkBtn, "DrinkFill", "");
    drinkBtn.SetActive(false);
    GameObject& hungerBar = ui.Label(canvas, "HungerBar", "");
    GameObject& thirstBar = ui.Label(canvas, "ThirstBar", "");
    GameObject& scoreText = ui.Label(canvas, "CurrentScore", "0");

    GameObject& questBtn = ui.Button(canvas, "QuestButton");
    GameObject& questText = ui.Label(questBtn, "QuestDescription", "");
    questBtn.SetActive(false);
    GameObject& targetPnl = ui.Panel(canvas, "TargetPanel", false);
    ui.Label(targetPnl, "TargetLabel", "Target");
    GameObject& targetText = ui.Label(targetPnl, "TargetText", "0 - 0");

    GameObject& instruction = ui.Panel(canvas, "InstructionPanel", false);
    GameObject& instructionText = ui.Label(instruction, "InstructionText", "");
    GameObject& startBtn = ui.Button(instruction, "StartButton");

    GameObject& success = ui.Panel(popUps, "SuccessPanel", false);
    GameObject& scoreOnSuccess = ui.Label(success, "Score", "0");
    GameObject& nextBtn = ui.Button(success, "NextButton");
    GameObject& dblBtn = ui.Button(success, "DoubleRewardButton");
    GameObject& questEnd = ui.Panel(popUps, "QuestEndPanel", false);
    GameObject& rateUs = ui.Panel(popUps, "RateUsPanel", false);
    GameObject& pausePnl = ui.Panel(popUps, "PausePanel", false);
    GameObject& resumeBtn = ui.Button(pausePnl, "ResumeButton");
    GameObject& revive = ui.Panel(popUps, "RevivePanel", false);
    GameObject& failure = ui.Panel(popUps, "FailurePanel", false);
    GameObject& scoreOnFail = ui.Label(failure, "Score", "0");
    GameObject& youDied = ui.Panel(popUps, "YouDiedPanel", false);
    GameObject& tutorial = ui.Panel(popUps, "TutorialPanel", false);
    GameObject& levelMsg = ui.Label(canvas, "LevelMessage", "Finish your quest to level up.");
    levelMsg.SetActive(false);
    GameObject& firstBuy = ui.Panel(popUps, "FirstBuyPanel", false);
    GameObject& atkVideo = ui.Panel(popUps, "AttackVideoPanel", false);
    GameObject& dialog = ui.Panel(popUps, "DialogPanel", false);
    GameObject& careCanvas = Make(w, "CareCanvas", nullptr, false);
    GameObject& careSystem = Make(w, "CareSystem", nullptr, false);
    GameObject& careInfo = ui.Panel(popUps, "CareInfoPanel", false);
    GameObject& scoreOnDead = ui.Label(youDied, "Score", "0");
    GameObject& countDown = ui.Label(revive, "CountDown", "");
    GameObject& map = Make(w, "Minimap");
    (void)startBtn;

    GameObject& questObject = Make(w, "QuestManager");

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
    q.PlayerSkin = {Ref<GameObject>(player.transform().GetChild(0)->gameObject())};
    q.P_Tex = {"Fur0", "Fur1", "Fur2", "Fur3"};
    q.BasicInstructions = kTips;
    q.mapPnl = &mapPnl;
    q.CareSystem = &careSystem;
    q.careCanvas = &careCanvas;
    q.LevelMsg = &levelMsg;
    q.InstructionPanel = &instruction;
    q.QuestBtn = &questBtn;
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
    q.AttacksLeft = {Ref<GameObject>(fireLeft), Ref<GameObject>(energyLeft)};
    q.AtkWatchVideoPnl = &atkVideo;
    q.mapScript = &map;
    q.dialogPnl = &dialog;

    survival.EatBtn = &eatBtn;
    survival.DrinkBtn = &drinkBtn;
    needs.EatStatusBar = &hungerBar;
    needs.DrinkStatusBar = &thirstBar;

    for (auto& wire : build.wireQuestManager)
        wire(q);
}

namespace {
const bool registered = (Scenes::Register(gameplay::kSceneName, BuildGamePlay), true);
}

}  // namespace aq
