/*
 * Runs a level's quests from loading to payment. Awake reads the saved quest index and level, and
 * StartUpChecks leads to the tutorial panel, a cut-scene or loadQuest, which places the character
 * and types the objective; StartGame then hands over control. CheckQuestProgress compares the
 * counters with the current table row, after which levelUp and QuestCompleted advance the index
 * and pay, while QuestFail offers a revive before the final failure. The flags isCompleted, Failed
 * and scorePaid_ record how far a quest's ending has gone. TagPlayer holds and resumes the world
 * around the screens.
 */
#include "quest/QuestManager.h"

#include "platform/input/Input.h"

#include "combat/AnimDrive.h"
#include "combat/AttackTriggerC.h"
#include "core/ByNameTargets.h"
#include "core/Coins.h"
#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "kit/EnemyAI.h"
#include "kit/FollowCamera.h"
#include "kit/Minimap.h"
#include "kit/StatusCanvas.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/DevLog.h"
#include "platform/engine/SharedState.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "status/StatusC.h"
#include "survival/GamePlay.h"
#include "survival/KidCareSystem.h"
#include "survival/PlayerStatus.h"

#include <cmath>

namespace aq {

namespace {
// Shared with every copy of the class, and back to its first value in each new world.
[[maybe_unused]] const bool kSharedStateReset =
    SharedState::Register([] { QuestManager::isFirstBuy = false; });
}  // namespace

// Methods that return a Routine are wrapped in lambdas that pass it to StartRoutine and give back
// an empty string, so a caller by name does not wait for the end. Missing arguments count as 0.
AQ_REGISTER(QuestManager) {
    r.field("Player", &QuestManager::Player);
    r.field("Quest", &QuestManager::Quest);
    r.field("WildAnimals", &QuestManager::WildAnimals);
    r.field("Clans", &QuestManager::Clans);
    r.field("PlayerSkin", &QuestManager::PlayerSkin);
    r.field("P_Tex", &QuestManager::P_Tex);
    r.field("Hats", &QuestManager::Hats);
    r.field("BasicInstructions", &QuestManager::BasicInstructions);
    r.field("mapPnl", &QuestManager::mapPnl);
    r.field("CareSystem", &QuestManager::CareSystem);
    r.field("careCanvas", &QuestManager::careCanvas);
    r.field("LevelMsg", &QuestManager::LevelMsg);
    r.field("InstructionPanel", &QuestManager::InstructionPanel);
    r.field("QuestBtn", &QuestManager::QuestBtn);
    r.field("SuccessPanel", &QuestManager::SuccessPanel);
    r.field("QuestEndPanel", &QuestManager::QuestEndPanel);
    r.field("RateUsPanel", &QuestManager::RateUsPanel);
    r.field("MainCanvas", &QuestManager::MainCanvas);
    r.field("PopUpCanvas", &QuestManager::PopUpCanvas);
    r.field("pausePanel", &QuestManager::pausePanel);
    r.field("RevivePanel", &QuestManager::RevivePanel);
    r.field("FailurePanel", &QuestManager::FailurePanel);
    r.field("YouDiedPnl", &QuestManager::YouDiedPnl);
    r.field("MainCam", &QuestManager::MainCam);
    r.field("OtherCam", &QuestManager::OtherCam);
    r.field("GameBtns", &QuestManager::GameBtns);
    r.field("TargetPnl", &QuestManager::TargetPnl);
    r.field("FirstBuyPnl", &QuestManager::FirstBuyPnl);
    r.field("TutorialPnl", &QuestManager::TutorialPnl);
    r.field("Pet", &QuestManager::Pet);
    r.field("Kid", &QuestManager::Kid);
    r.field("CareInfoPnl", &QuestManager::CareInfoPnl);
    r.field("companions", &QuestManager::companions);
    r.field("status", &QuestManager::status);
    r.field("QuestDiscription", &QuestManager::QuestDiscription);
    r.field("InstructionalDiscription", &QuestManager::InstructionalDiscription);
    r.field("TargetText", &QuestManager::TargetText);
    r.field("scoreOnSuccess", &QuestManager::scoreOnSuccess);
    r.field("scoreOnFail", &QuestManager::scoreOnFail);
    r.field("ScoreOnDead", &QuestManager::ScoreOnDead);
    r.field("CountDownText", &QuestManager::CountDownText);
    r.field("CurrentScore", &QuestManager::CurrentScore);
    r.field("ScoreLines", &QuestManager::ScoreLines);
    r.field("questBonus", &QuestManager::questBonus);
    r.field("CoinsText", &QuestManager::CoinsText);
    r.field("LevelUpText", &QuestManager::LevelUpText);
    r.field("pauseBtn", &QuestManager::pauseBtn);
    r.field("resumeBtn", &QuestManager::resumeBtn);
    r.field("nextLevelBtn", &QuestManager::nextLevelBtn);
    r.field("DblRwrd", &QuestManager::DblRwrd);
    r.field("ReviveCashBtn", &QuestManager::ReviveCashBtn);
    r.field("ClanBtn", &QuestManager::ClanBtn);
    r.field("PetBtn", &QuestManager::PetBtn);
    r.field("CareBtn", &QuestManager::CareBtn);
    r.field("FireBallAttackBtn", &QuestManager::FireBallAttackBtn);
    r.field("EnergyBallAttackBtn", &QuestManager::EnergyBallAttackBtn);
    r.field("AttacksLeft", &QuestManager::AttacksLeft);
    r.field("AtkWatchVideoPnl", &QuestManager::AtkWatchVideoPnl);
    r.field("currentQuest", &QuestManager::currentQuest);
    r.field("enemyDead", &QuestManager::enemyDead);
    r.field("checkPoints", &QuestManager::checkPoints);
    r.field("EatCount", &QuestManager::EatCount);
    r.field("withFriends", &QuestManager::withFriends);
    r.field("withKid", &QuestManager::withKid);
    r.field("withPet", &QuestManager::withPet);
    r.field("isCompleted", &QuestManager::isCompleted);
    r.field("Failed", &QuestManager::Failed);
    r.field("currentScore", &QuestManager::currentScore);
    r.field("OkPressed", &QuestManager::OkPressed);
    r.field("pauseTime", &QuestManager::pauseTime);
    r.field("TimeLeft", &QuestManager::TimeLeft);
    r.field("cutSceneNo", &QuestManager::cutSceneNo);
    r.field("sky", &QuestManager::sky);
    r.field("skybox", &QuestManager::skybox);
    r.field("textureValue", &QuestManager::textureValue);
    r.field("hatNo", &QuestManager::hatNo);
    r.field("TotalScore", &QuestManager::TotalScore);
    r.property(
        "ins", [](const QuestManager&) { return Ref<QuestManager>(QuestManager::ins); }, nullptr);
    r.field("C_Player", &QuestManager::C_Player);
    r.field("mapScript", &QuestManager::mapScript);
    r.property(
        "isFirstBuy", [](const QuestManager&) { return QuestManager::isFirstBuy; },
        [](QuestManager&, bool v) { QuestManager::isFirstBuy = v; });
    r.field("CutScenes", &QuestManager::CutScenes);
    r.field("dialogPnl", &QuestManager::dialogPnl);
    r.field("dialogueText", &QuestManager::dialogueText);
    r.field("inCutScene", &QuestManager::inCutScene);
    r.field("PlayerLevel", &QuestManager::PlayerLevel);
    r.field("GameEnd", &QuestManager::GameEnd);
    r.field("expGained", &QuestManager::expGained);
    r.field("Test", &QuestManager::Test);
    r.field("ForTestLevel", &QuestManager::ForTestLevel);
    r.field("ForTestQuest", &QuestManager::ForTestQuest);
    r.field("ad", &QuestManager::ad);
    r.field("reward", &QuestManager::reward);

    r.method("StartUpChecks", &QuestManager::StartUpChecks);
    r.method("loadQuest", {}, [](QuestManager& self, std::span<const Value>) {
        self.StartRoutine(self.loadQuest());
        return std::string();
    });
    r.method("StartGame", &QuestManager::StartGame);
    r.method("saveData", &QuestManager::saveData);
    r.method("NextQuest", &QuestManager::NextQuest);
    r.method("RetryQuest", &QuestManager::RetryQuest);
    r.method("ResetGame", &QuestManager::ResetGame);
    r.method("TagPlayer", &QuestManager::TagPlayer);
    r.method("ReadyPlayer", &QuestManager::ReadyPlayer);
    r.method(
        "TextInfo", {TypeKind::Ref, TypeKind::Float}, [](QuestManager& self, std::span<const Value> args) {
            Object* o = !args.empty() && std::holds_alternative<Object*>(args[0]) ? std::get<Object*>(args[0])
                                                                                  : nullptr;
            float sec = args.size() > 1 ? detail::ToFloat(args[1]) : 0.0f;
            self.StartRoutine(QuestManager::TextInfo(Ref<GameObject>(dynamic_cast<GameObject*>(o)), sec));
            return std::string();
        });
    r.method("CheckQuestProgress", &QuestManager::CheckQuestProgress);
    r.method("levelUp", {TypeKind::Float}, [](QuestManager& self, std::span<const Value> args) {
        self.StartRoutine(self.levelUp(args.empty() ? 0.0f : detail::ToFloat(args[0])));
        return std::string();
    });
    r.method("QuestCompleted", &QuestManager::QuestCompleted);
    r.method("QuestFail", &QuestManager::QuestFail);
    r.method("GainExp", &QuestManager::GainExp);
    r.method("checkForQuest", &QuestManager::checkForQuest);
    r.method("RaceLost", &QuestManager::RaceLost);
    r.method("CutSceneController", {TypeKind::Int}, [](QuestManager& self, std::span<const Value> args) {
        const int i = args.empty() ? 0 : detail::ToInt(args[0]);
        // Played by hand, it is the one the skip button skips.
        if (i >= 0 && i < static_cast<int>(self.CutScenes.size())) {
            self.cutSceneNo = i;
            self.inCutScene = true;
        }
        self.StartRoutine(self.CutSceneController(i));
        return std::string();
    });
    r.method("SkipCutScene", &QuestManager::SkipCutScene);
    r.method("Pause", &QuestManager::Pause);
    r.method("Resume", &QuestManager::Resume);
    r.method("GotoHome", &QuestManager::GotoHome);
    r.method("NativeDestroy", &QuestManager::NativeDestroy);
    r.method("RevivePlayer", &QuestManager::RevivePlayer);
    r.method("WatchVideoForReviveAndReward", &QuestManager::WatchVideoForReviveAndReward);
    r.method("videoWatched", &QuestManager::videoWatched);
    r.method("DoubleReward", &QuestManager::DoubleReward);
    r.method("OpenCloseCare", &QuestManager::OpenCloseCare);
    r.method("CloseCareInfo", &QuestManager::CloseCareInfo);
    r.method("EatAnAnimal", &QuestManager::EatAnAnimal);
    r.method("DrinkWater", &QuestManager::DrinkWater);
    r.method("MagicAttack", &QuestManager::MagicAttack);
    r.method("CallyourClan", &QuestManager::CallyourClan);
    r.method("CallyourPet", &QuestManager::CallyourPet);
    r.method("waitForAnimation", {TypeKind::Float}, [](QuestManager& self, std::span<const Value> args) {
        self.StartRoutine(self.waitForAnimation(args.empty() ? 0.0f : detail::ToFloat(args[0])));
        return std::string();
    });
    r.method("pauseToResume", {}, [](QuestManager& self, std::span<const Value>) {
        self.StartRoutine(self.pauseToResume());
        return std::string();
    });
}

// ---- rules by quest number -------------------------------------------------------------------

std::string QuestManager::CheckPointLabel(int questIndex) {
    // Keyed by the index in the Quest table, as are the other rules here, so inserting or
    // reordering rows moves these captions and rules to other quests.
    switch (questIndex) {
        case 6:
            return "Butterfly";
        case 10:
            return "Panthers";
        case 12:
            return "Ball";
        case 14:
            return "Treasure";
        case 21:
            return "Rescue";
        case 23:
            return "Fire";
        default:
            return "Target";
    }
}

std::string QuestManager::KillLabel(int questIndex) {
    switch (questIndex) {
        case 5:
        case 11:
        case 15:
            return "Hunt";
        case 7:
        case 8:
            return "Squirrel";
        default:
            return "Kills";
    }
}

bool QuestManager::UsesCharacter1(int questIndex) {
    return questIndex == 6 || questIndex == 7 || questIndex == 8 || questIndex == 12 || questIndex == 13;
}

// These quests have two stages, kills first and then feeding the kid. CheckQuestProgress switches
// its display between them, OpenCloseCare opens the care screen for them alone, and LockedLook
// uses the same test.
bool QuestManager::IsKidCareQuest(int questIndex) {
    return questIndex == 5 || questIndex == 15;
}

// ---- look-ups ----------------------------------------------------------------------------------

const QuestReqs* QuestManager::currentRow() const {
    // Null for an index outside the table, so callers test the row before reading it.
    if (currentQuest < 0 || currentQuest >= static_cast<int>(Quest.size())) return nullptr;
    return &Quest[static_cast<size_t>(currentQuest)];
}

// The level must match exactly: a row with SetAfterLevel 12 is active at PlayerLevel 12 but
// neither at 11 nor at 13. PlayerLevel is a copy, refreshed in Awake and checkForQuest, and may
// lag behind status->level between them.
bool QuestManager::rowActive() const {
    const QuestReqs* row = currentRow();
    return row && PlayerLevel == row->SetAfterLevel;
}

GameObject* QuestManager::playedCharacter() const {
    if (C_Player < 0 || C_Player >= static_cast<int>(Player.size())) return nullptr;
    return Player[static_cast<size_t>(C_Player)].get();
}

namespace {
std::string Counter(int done, int needed) {
    return std::to_string(done) + " - " + std::to_string(needed);
}

void PointMinimapAt(const Ref<GameObject>& mapScript, GameObject* target) {
    if (!mapScript || !target) return;
    if (auto* map = mapScript->GetComponent<Minimap>()) map->target = &target->transform();
}
}  // namespace

// ---- start-up ----------------------------------------------------------------------------------

void QuestManager::Awake() {
    ClaimInstance(*this);
    World& w = world();
    Widgets::Show(mapPnl, true);
    // Written before the reads below, so test values take the same path as a real save. They
    // replace the stored progress, which does not come back when Test is switched off.
    if (Test) {
        SavedSettings::Set(w, keys::Level, ForTestLevel);
        SavedSettings::Set(w, keys::CurrentQuest, ForTestQuest);
        SavedSettings::Set(w, keys::Exp, 0);
    }
    Widgets::Show(QuestEndPanel, false);
    currentQuest = SavedSettings::Get(w, keys::CurrentQuest);
    if (currentQuest >= static_cast<int>(Quest.size()) || currentQuest < 0) {
        // Only test mode or a damaged save gets here: no row is looked up, the player roams.
        w.log.Write("saved quest index " + std::to_string(currentQuest) + " is outside the quest table of " +
                    std::to_string(Quest.size()) + " rows");
        GameEnd = true;
    }
    PlayerLevel = SavedSettings::Get(w, keys::Level);
    enemyDead = 0;
    EatCount = 0;
    currentScore = 0;
    Widgets::SetInteractable(pauseBtn, false);
    // Needs currentQuest and PlayerLevel, both read above, to choose a cut-scene and to tell
    // whether the row is active.
    StartUpChecks();
    if (!Player.empty()) PointMinimapAt(mapScript, Player[0].get());
    if (Services* s = w.services()) s->ads().HideBanner();
}

void QuestManager::Start() {
    Widgets::Show(mapPnl, false);
}

void QuestManager::OnEnable() {
    // One subscription for the controller's life; events only count while it is enabled. It is
    // never taken back, because at shutdown the services may already be gone when the scene's
    // last OnDisable runs; a handler left behind finds its controller gone and does nothing.
    if (videoSubscription_) return;
    if (Services* s = world().services())
        videoSubscription_ = s->ads().SubscribeRewardedVideoCompleted([self = Ref<QuestManager>(this)] {
            // Only a video this controller asked for pays: the super attack's own video must not
            // grant the magic charges or the revive asked for before it.
            if (self && self->isActiveAndEnabled() && self->reward) self->videoWatched();
        });
}

void QuestManager::OnDisable() {}

// LateUpdate ties playControls to this scene's buttons. Once the controller is gone nothing here
// would raise the flag again, so a false left by hidden buttons is undone.
void QuestManager::OnDestroy() {
    ReleaseInstance(*this);
    input().playControls = true;
}

void QuestManager::StartUpChecks() {
    Widgets::Show(TargetPnl, false);
    // While the tutorial is unseen, neither a cut-scene nor the quest is loaded. Skipping it
    // stores 1 and leaves the scene, so this check passes when the level is next opened.
    if (SavedSettings::Get(world(), keys::Tutorial) != 1) {
        Widgets::Show(TutorialPnl, true);
        return;
    }
    for (size_t i = 0; i < CutScenes.size(); ++i) {
        // Despite its name, UseInLevel is compared with the quest index, not the player's level.
        // The first matching cut-scene wins, and it plays only while the row is active, so a
        // player still short of the level is not shown it early.
        if (CutScenes[i].UseInLevel != currentQuest) continue;
        if (rowActive()) {
            inCutScene = true;
            cutSceneNo = static_cast<int>(i);
            StartRoutine(CutSceneController(static_cast<int>(i)));
            break;
        }
    }
    // A cut-scene starts loadQuest itself when it ends or is skipped; starting it here as well
    // would run two at once.
    if (!inCutScene) StartRoutine(loadQuest());
}

// Types line j into text box j one char at a time, then moves on to loadQuest. A 40-character line
// asks for 40 x 0.05 = 2 seconds of typing and 2 more of reading time.
Routine QuestManager::CutSceneController(int i) {
    if (i < 0 || i >= static_cast<int>(CutScenes.size())) {
        log().Write("CutSceneController: there is no cut-scene " + std::to_string(i) + " (the level has " +
                    std::to_string(CutScenes.size()) + ")");
        co_return;
    }
    world().time.timeScale = 1;
    Widgets::Show(MainCam, false);
    Widgets::Show(GameBtns, false);
    Widgets::Show(dialogPnl, true);
    const size_t n = static_cast<size_t>(i);
    Widgets::Show(CutScenes[n].CutScene, true);
    std::vector<std::string> lines = CutScenes[n].Dialogues;
    for (size_t j = 0; j < lines.size(); ++j) {
        // A line without a box of its own gets an empty Ref but still takes its time. Typing
        // starts from the text already in the box and adds to it.
        Ref<Text> text = j < dialogueText.size() ? dialogueText[j] : Ref<Text>();
        std::string shown = Widgets::GetText(text);
        for (char ch : lines[j]) {
            shown += ch;
            Widgets::SetText(text, shown);
            co_await Wait(0.05);
        }
        co_await Wait(2);
    }
    co_await Wait(currentQuest == 0 ? 5 : 2);
    Widgets::Show(CutScenes[n].CutScene, false);
    Widgets::Show(dialogPnl, false);
    StartRoutine(loadQuest());
}

void QuestManager::SkipCutScene() {
    // Must come first: the running CutSceneController would go on typing and start a second
    // loadQuest at its end. The texts are then filled in whole instead of being typed.
    StopAllRoutines();
    if (cutSceneNo >= 0 && cutSceneNo < static_cast<int>(CutScenes.size())) {
        const cutSceneManager& record = CutScenes[static_cast<size_t>(cutSceneNo)];
        for (size_t j = 0; j < record.Dialogues.size() && j < dialogueText.size(); ++j)
            Widgets::SetText(dialogueText[j], record.Dialogues[j]);
        Widgets::Show(record.CutScene, false);
    }
    Widgets::Show(dialogPnl, false);
    StartRoutine(loadQuest());
}

// Sets up the current row: picks the character, places it, turns to the waiting camera and types
// the instruction text. It leaves play held; StartGame, called separately, lets it go. Everything
// up to the typing happens in one step, without a wait in between.
Routine QuestManager::loadQuest() {
    World& w = world();
    Widgets::Show(QuestBtn, false);
    // A score already paid belongs to the row before; one still unpaid (animals hunted while
    // roaming) counts for this row.
    if (scorePaid_) {
        currentScore = 0;
        questBonus = 0;
        scorePaid_ = false;
    }
    ShowScore();
    w.time.timeScale = 1;
    const QuestReqs* row = currentRow();
    if (row) Widgets::Show(row->Quest, false);

    GameObject* c0 = Player.size() > 0 ? Player[0].get() : nullptr;
    GameObject* c1 = Player.size() > 1 ? Player[1].get() : nullptr;
    // The second character comes in only when the quest index and the saved level both match the
    // row. In every other case, a missing row included, the first returns together with the wild
    // animals and clans.
    if (row && UsesCharacter1(currentQuest) && SavedSettings::Get(w, keys::Level) == row->SetAfterLevel) {
        if (c0 && c0->activeSelf()) c0->SetActive(false);
        C_Player = 1;
        if (Widgets::Shown(WildAnimals)) WildAnimals->SetActive(false);
        if (Widgets::Shown(Clans)) Clans->SetActive(false);
        // GainExp pays only the first character, so the second one's experience bar is hidden, by
        // way of the bar's parent object.
        if (c1)
            if (auto* canvas = c1->GetComponent<StatusCanvas>())
                if (Image* bar = canvas->expBar.get())
                    if (Transform* p = bar->transform().parent()) p->gameObject().SetActive(false);
    } else {
        if (c1 && c1->activeSelf()) c1->SetActive(false);
        if (WildAnimals && !WildAnimals->activeSelf()) WildAnimals->SetActive(true);
        if (Clans && !Clans->activeSelf()) Clans->SetActive(true);
        C_Player = 0;
    }

    GameObject* played = playedCharacter();
    if (played) played->SetActive(true);
    // Must follow the choice of C_Player, because TagPlayer works on playedCharacter(). It holds
    // enemies and companions back until StartGame.
    TagPlayer(false);
    // The row's quest object doubles as the starting point. This holds for a row not yet unlocked
    // as well, so a roaming player starts there too.
    if (played && row && row->Quest) {
        played->transform().setPosition(row->Quest->transform().position());
        played->transform().setRotation(row->Quest->transform().rotation());
    }
    if (played) {
        if (auto* attack = played->GetComponent<AttackTriggerC>()) {
            if (Transform* t = attack->Maincam.get()) MainCam = t->gameObject();
            if (Transform* t = attack->OtherCam.get()) OtherCam = t->gameObject();
        }
        // Both characters share the play camera: it follows the one played, from behind it.
        if (auto* follow = MainCam ? MainCam->GetComponent<FollowCamera>() : nullptr;
            follow && follow->target.get() != &played->transform()) {
            follow->SetTarget(&played->transform());
            follow->bodyTarget = &played->transform();
            follow->x = played->transform().eulerAngles().y;
        }
    }
    Widgets::Show(MainCam, false);
    Widgets::Show(OtherCam, true);
    Widgets::Show(GameBtns, false);

    status = played ? played->GetComponent<StatusC>() : nullptr;
    if (status) status->addAtk += PlayerLevel;
    // After status is set, because ReadyPlayer adds the skin's bonus to it. Hats and skins apply
    // to the first character only.
    if (C_Player == 0) ReadyPlayer();

    if (!InstructionPanel) {
        isCompleted = false;
        co_return;
    }
    Widgets::Show(InstructionPanel, true);
    Widgets::SetText(InstructionalDiscription, "");
    std::string text;
    // With SetAfterLevel 12, level 12 shows the objective, level 9 the hint to reach level 12, and
    // level 13 a random basic instruction. The last also serves when the game has ended or there
    // is no row.
    if (row && rowActive() && !GameEnd) {
        text = row->QuestObjective;
    } else if (row && !GameEnd && status && status->level < row->SetAfterLevel) {
        text = UnlockHint(row->SetAfterLevel);
    } else if (!BasicInstructions.empty()) {
        int pick = w.random.RangeInt(0, static_cast<int>(BasicInstructions.size()) - 1);
        text = BasicInstructions[static_cast<size_t>(pick)];
    }
    Ref<AudioSource> typing(InstructionalDiscription ? InstructionalDiscription->GetComponent<AudioSource>()
                                                     : nullptr);
    std::string shown;
    for (char ch : text) {
        shown += ch;
        Widgets::SetText(InstructionalDiscription, shown);
        if (typing) typing->Play();
        co_await Wait(0.01);
    }
    isCompleted = false;
}

void QuestManager::StartGame() {
    Widgets::Show(InstructionPanel, false);
    const QuestReqs* row = currentRow();
    // This case and the next exclude each other, since one needs the row inactive and the other
    // active. At a level above the row's, neither applies and the quest button stays hidden, as
    // loadQuest left it.
    if (!GameEnd && row && !rowActive() && status && status->level < row->SetAfterLevel) {
        // No empty objective: the tray says what opens the next row.
        Widgets::Show(QuestBtn, true);
        Widgets::SetText(QuestDiscription, UnlockHint(row->SetAfterLevel));
    }
    if (!GameEnd && row && rowActive()) {
        Widgets::Show(QuestBtn, true);
        Widgets::Show(row->Quest, true);
        Widgets::SetText(QuestDiscription, row->QuestObjective);
        GameObject* label = Widgets::FirstChild(TargetPnl);
        // Checkpoints are counted here only for rows without kills or meals. Rows with kills show
        // the kill count, even when they have checkpoints too, and a row with meals alone opens no
        // target panel, which also keeps CheckQuestProgress from updating one.
        if (row->CheckPointsInLevel > 0 && row->EnemyKillInLevel == 0 && row->EatsInLevel == 0) {
            Widgets::Show(TargetPnl, true);
            if (label) Widgets::SetText(label, CheckPointLabel(currentQuest));
            Widgets::SetText(TargetText, Counter(checkPoints, row->CheckPointsInLevel));
        }
        if (row->EnemyKillInLevel > 0) {
            Widgets::Show(TargetPnl, true);
            if (label) Widgets::SetText(label, KillLabel(currentQuest));
            Widgets::SetText(TargetText, Counter(enemyDead, row->EnemyKillInLevel));
        }
    }
    PointMinimapAt(mapScript, playedCharacter());
    Widgets::Show(OtherCam, false);
    Widgets::Show(MainCam, true);
    Widgets::Show(mapPnl, true);
    TagPlayer(true);
    Widgets::Show(GameBtns, true);
    // Comes with the end of the setup: Update takes an interactable pause button as a sign that
    // play has begun.
    Widgets::SetInteractable(pauseBtn, true);
    OkPressed = true;
}

// ---- leaving the scene -------------------------------------------------------------------------

void QuestManager::saveData() {
    // loadQuest sets status, so before it has run there may be nothing to save. Maximum health and
    // mana are stored, not the current amounts; coins and the quest index are written elsewhere.
    if (!status) {
        world().log.Write("saveData: no played character status; nothing saved");
        return;
    }
    World& w = world();
    SavedSettings::Set(w, keys::Level, status->level);
    SavedSettings::Set(w, keys::HP, status->maxHealth);
    SavedSettings::Set(w, keys::MP, status->maxMana);
    SavedSettings::Set(w, keys::Exp, status->exp);
    SavedSettings::Set(w, keys::MaxExp, status->maxExp);
}

// Reloads the same scene. Awake then finds the index QuestCompleted stored and the level saveData
// writes here, so the save has to come before LoadScene.
void QuestManager::NextQuest() {
    OkPressed = false;
    Widgets::Show(SuccessPanel, false);
    saveData();
    world().time.timeScale = 1;
    world().LoadScene(world().sceneName());
}

// The quest index is untouched, so the reload brings the same row again, while levels and
// experience gained in the failed attempt are kept.
void QuestManager::RetryQuest() {
    saveData();
    world().LoadScene(world().sceneName());
}

void QuestManager::ResetGame() {
    SavedSettings::Set(world(), keys::CurrentQuest, 0);
    world().LoadScene(world().sceneName());
}

// ---- holding play ------------------------------------------------------------------------------

void QuestManager::TagPlayer(bool val) {
    // False holds play and true resumes it. Holding hides the companions, pet and kid that are out
    // and notes them in withFriends, withPet and withKid; resuming brings back those whose flag is
    // set. A second call with false finds them hidden and leaves the flags alone. The companions
    // share one flag, so if one of three was out, all three return.
    GameObject* played = playedCharacter();
    if (val) {
        if (played) played->setTag("Player");
        if (withFriends) {
            for (auto& c : companions) {
                if (!c || c->activeSelf()) continue;
                c->SetActive(true);
                ByName::SetField(*c, byname::AIfriendFreeze, "false");
            }
        }
        if (withPet && Pet) {
            Pet->SetActive(true);
            ByName::SetField(*Pet, byname::AIfriendFreeze, "false");
        }
        if (Kid && withKid) {
            Kid->SetActive(true);
            ByName::SetField(*Kid, byname::FollowPlayerFreeze, "false");
        }
        return;
    }
    if (played) played->setTag("Untagged");
    for (GameObject* enemy : world().FindGameObjectsWithTag("Enemy"))
        if (auto* ai = enemy->GetComponent<EnemyAI>()) ai->followTarget.reset();
    for (auto& c : companions) {
        if (!c || !c->activeSelf()) continue;
        withFriends = true;
        c->SetActive(false);
    }
    if (Pet && Pet->activeSelf()) {
        withPet = true;
        ByName::SetField(*Pet, byname::AIfriendFreeze, "true");
        Pet->SetActive(false);
    }
    if (Kid && Kid->activeSelf()) {
        withKid = true;
        ByName::SetField(*Kid, byname::FollowPlayerFreeze, "true");
        Kid->SetActive(false);
    }
}

void QuestManager::ReadyPlayer() {
    textureValue = SavedSettings::Get(world(), keys::setTexture);
    hatNo = SavedSettings::Get(world(), keys::setHat);
    // Saved indices come from another screen: one outside the lists shows nothing new.
    if (hatNo >= 0 && hatNo < static_cast<int>(Hats.size()))
        Widgets::Show(Hats[static_cast<size_t>(hatNo)], true);
    if (!PlayerSkin.empty() && PlayerSkin[0] && textureValue >= 0 &&
        textureValue < static_cast<int>(P_Tex.size()))
        P_Tex[static_cast<size_t>(textureValue)].ApplyTo(*PlayerSkin[0]);
    // The skin's index doubles as an attack bonus: skin 3 adds 3, on top of the PlayerLevel added
    // by loadQuest.
    if (status) status->addAtk += textureValue;
}

// Takes a Ref, not a raw pointer, because the object may be destroyed during the wait. Each call
// runs its own timer, so an object shown again before the first ends is hidden by that first
// timer.
Routine QuestManager::TextInfo(Ref<GameObject> obj, float sec) {
    co_await Wait(sec);
    Widgets::Show(obj, false);
}

// ---- progress, completion and failure -------------------------------------------------------

void QuestManager::CheckQuestProgress() {
    // Has to be called after a counter changes, since this class does not poll them. It updates
    // the target panel if that is open, then starts completion if the row's needs are met.
    ShowScore();
    if (SavedSettings::Get(world(), keys::Tutorial) == 0) return;
    const QuestReqs* row = currentRow();
    if (row && Widgets::Shown(TargetPnl)) {
        // Example for quest 5 with 4 kills needed: at 3 the panel reads "3 - 4"; from the fourth
        // on, the caption turns to "Feed" and the meals are counted against EatsInLevel. The kill
        // count is also handed to the care system as BonesCount.
        if (IsKidCareQuest(currentQuest)) {
            if (KidCareSystem* care = KidCareSystem::ins.get()) care->BonesCount = enemyDead;
            if (enemyDead < row->EnemyKillInLevel) {
                Widgets::SetText(TargetText, Counter(enemyDead, row->EnemyKillInLevel));
            } else {
                GameObject* msg = Widgets::FirstChild(CareBtn);
                // The prompt comes only while the care screen is closed and the last message is
                // gone, or each progress call would restart it. TagPlayer(false) holds play behind
                // the info panel until CloseCareInfo or the closing of the care screen resumes it.
                if (!Widgets::Shown(careCanvas) && !(msg && msg->activeSelf())) {
                    if (msg) {
                        msg->SetActive(true);
                        Widgets::SetText(msg, "Feed Me");
                    }
                    if (CareInfoPnl) {
                        Widgets::Show(CareInfoPnl, true);
                        TagPlayer(false);
                    }
                    if (msg) StartRoutine(TextInfo(Ref<GameObject>(msg), 7.5f));
                }
                if (GameObject* label = Widgets::FirstChild(TargetPnl)) Widgets::SetText(label, "Feed");
                Widgets::SetText(TargetText, Counter(EatCount, row->EatsInLevel));
            }
        } else if (row->CheckPointsInLevel > 0 && row->EnemyKillInLevel == 0) {
            Widgets::SetText(TargetText, Counter(checkPoints, row->CheckPointsInLevel));
        } else if (row->EnemyKillInLevel > 0) {
            Widgets::SetText(TargetText, Counter(enemyDead, row->EnemyKillInLevel));
        }
    }
    // With a revive or failure screen up, completion waits; RevivePlayer tests the objective
    // again. Further calls while levelUp is running are caught by isCompleted.
    if (ObjectiveMet() && !Failed && !PlayerDown()) StartRoutine(levelUp(0.5f));
}

Routine QuestManager::levelUp(float x) {
    Widgets::Show(GameBtns, false);
    Widgets::Show(mapPnl, false);
    if (isCompleted) {
        ReportProgression(true);
        co_return;
    }
    // Set before the first wait, so a second levelUp started during the delays stops at the test
    // above, and QuestFail gives way too.
    isCompleted = true;
    if (GameObject* played = playedCharacter(); played && played->activeSelf()) TagPlayer(false);
    co_await Wait(x);
    Widgets::Show(MainCam, false);
    Widgets::Show(TargetPnl, false);
    Widgets::Show(OtherCam, true);
    co_await Wait(1.5);
    if (CareSystem && CareSystem->activeSelf()) {
        CareSystem->SetActive(false);
        // The care screen's interface goes with it, or it would cover the result.
        Widgets::Show(careCanvas, false);
        if (GameObject* played = playedCharacter()) played->SetActive(true);
    }
    // With x = 0.5 the result normally comes after 0.5 + 1.5 = 2 seconds; quest 2 adds 5, making
    // 7.
    if (currentQuest == 2) co_await Wait(5);
    if (const QuestReqs* row = currentRow()) Widgets::Show(row->Quest, false);
    GameObject* played = playedCharacter();
    StatusC* s = played ? played->GetComponent<StatusC>() : nullptr;
    // With the experience already at its maximum, completion is put off: only expGained is set,
    // and QuestCompleted clears it when it runs.
    if (!s || s->exp < s->maxExp)
        QuestCompleted();
    else
        expGained = true;
    // HoldsLevel answers false while this is up, so a caller asking during this grant is told that
    // no level is held. It is raised for this one call and lowered straight after.
    completionGrant_ = true;
    GainExp(world().random.RangeInt(25, 89));
    completionGrant_ = false;
    ReportProgression(true);
}

void QuestManager::QuestCompleted() {
    expGained = false;
    currentQuest += 1;
    int n = currentQuest;
    // With 25 rows, n = 23 still takes this branch and stores the index, while n = 24 takes the
    // other and ends the game. Whenever n divides by 3, the rating panel takes the place of the
    // success panel, first after quest 2.
    if (n < static_cast<int>(Quest.size()) - 1) {
        Widgets::SetInteractable(pauseBtn, false);
        if (n % 3 == 0)
            Widgets::Show(RateUsPanel, true);
        else
            Widgets::Show(SuccessPanel, true);
        questBonus = world().random.RangeInt(kQuestBonusMin, kQuestBonusMax);
        SavedSettings::Set(world(), keys::CurrentQuest, n);
    } else {
        GameEnd = true;
        Widgets::Show(QuestEndPanel, true);
        questBonus = 1000;
    }
    // Say 40 points came from hunting and the game ends: the bonus of 1000 makes 1040, which is
    // paid in coins, and the lines read "Hunting 40 + quest bonus 1000 = 1040 coins". scorePaid_
    // tells the next loadQuest to start from 0.
    currentScore += questBonus;
    Coins::Add(world(), currentScore);
    scorePaid_ = true;
    ShowScore();
    for (const Ref<Text>& line : ScoreLines)
        Widgets::SetText(line, ScoreLine(currentScore - questBonus, questBonus));
}

// Adds to the score only; coins follow when QuestCompleted or the final QuestFail pays the whole
// amount.
void QuestManager::AddScore(int points) {
    currentScore += points;
    ShowScore();
}

void QuestManager::ShowScore() {
    Widgets::SetText(CurrentScore, "Score " + std::to_string(currentScore));
    Widgets::SetText(scoreOnSuccess, std::to_string(currentScore));
}

// Without hunting the first part drops out: ScoreLine(0, 1000) gives "Quest bonus 1000 = 1000
// coins".
std::string QuestManager::ScoreLine(int hunting, int bonus) {
    const std::string total = std::to_string(hunting + bonus) + " coins";
    if (hunting <= 0) return "Quest bonus " + std::to_string(bonus) + " = " + total;
    return "Hunting " + std::to_string(hunting) + " + quest bonus " + std::to_string(bonus) + " = " + total;
}

// True only for the level the current row is set for, such as 12 for SetAfterLevel 12. The game's
// end and the grant in levelUp lift the hold.
bool QuestManager::HoldsLevel(int level) const {
    if (GameEnd || completionGrant_) return false;
    const QuestReqs* row = currentRow();
    return row && level == row->SetAfterLevel;
}

bool QuestManager::ObjectiveMet() const {
    // Each comparison is at-least, so a requirement of 0 is met from the start: a row with 4 kills
    // and no meals or checkpoints is done at the fourth kill. Without a row it is never met.
    const QuestReqs* row = currentRow();
    return row && enemyDead >= row->EnemyKillInLevel && EatCount >= row->EatsInLevel &&
           checkPoints >= row->CheckPointsInLevel;
}

bool QuestManager::PlayerDown() const {
    return Widgets::Shown(RevivePanel) || Widgets::Shown(FailurePanel) || Widgets::Shown(YouDiedPnl);
}

// Pause and Update rely on this list to keep the pause panel from opening over another screen. The
// pause panel itself is in it, so a second Pause does nothing.
bool QuestManager::PlayHeld() const {
    return PlayerDown() || Widgets::Shown(pausePanel) || Widgets::Shown(SuccessPanel) ||
           Widgets::Shown(RateUsPanel) || Widgets::Shown(QuestEndPanel) || Widgets::Shown(InstructionPanel) ||
           Widgets::Shown(dialogPnl) || Widgets::Shown(TutorialPnl);
}

void QuestManager::QuestFail() {
    // Completing began first: it wins, and its screen is the only one shown.
    if (isCompleted) return;
    // A first call opens the revive offer; a call while the offer is open counts as declining it
    // and makes the failure final. Once Failed is set, CheckQuestProgress no longer completes the
    // row.
    if (Widgets::Shown(RevivePanel)) {
        Widgets::Show(RevivePanel, false);
        Widgets::Show(FailurePanel, true);
        Widgets::SetText(scoreOnFail, std::to_string(currentScore));
        // Only the first final failure pays; a later call must not pay the score again.
        if (!Failed) {
            Failed = true;
            Coins::Add(world(), currentScore);
            scorePaid_ = true;
        }
    } else {
        Widgets::Show(RevivePanel, true);
        Widgets::Show(FailurePanel, false);
        Widgets::Show(YouDiedPnl, false);
        TagPlayer(false);
        Widgets::Show(mapPnl, false);
        Widgets::Show(GameBtns, false);
    }
    ReportProgression(false);
}

// Experience earned while the second character is played is dropped, as only the first one is
// given any.
void QuestManager::GainExp(int exp) {
    if (C_Player != 0 || Player.empty() || !Player[0]) return;
    if (StatusC* s = Player[0]->GetComponent<StatusC>()) s->gainEXP(exp);
}

// Takes the live level into PlayerLevel first, so a player who has just reached the row's level
// goes through the start-up checks again without a scene reload. At another level nothing starts.
void QuestManager::checkForQuest() {
    if (GamePlay::ins && Widgets::Shown(GamePlay::ins->C_Effect)) GamePlay::ins->C_Effect->SetActive(false);
    if (status) PlayerLevel = status->level;
    const QuestReqs* row = currentRow();
    if (row && PlayerLevel == row->SetAfterLevel) {
        Widgets::Show(mapPnl, false);
        StartUpChecks();
    }
}

// Goes straight to the failure panel, with no revive offer and no payment. The open panel makes
// PlayerDown true, which keeps CheckQuestProgress from completing the row.
void QuestManager::RaceLost() {
    Widgets::Show(FailurePanel, true);
    Widgets::Show(mapPnl, false);
    Widgets::Show(GameBtns, false);
    Widgets::Show(QuestBtn, false);
    TagPlayer(false);
    pauseTime = true;
}

void QuestManager::ReportProgression(bool completed) {
    Services* s = world().services();
    if (!s) return;
    s->analytics().ProgressionEvent(completed ? ProgressionStatus::Complete : ProgressionStatus::Fail,
                                    "level " + std::to_string(currentQuest),
                                    "Score " + std::to_string(currentScore));
}

}  // namespace aq

namespace aq {

// ---- the screens around play -----------------------------------------------------------------

GamePlay* QuestManager::playedSurvival() const {
    GameObject* played = playedCharacter();
    return played ? played->GetComponentInChildren<GamePlay>(true) : nullptr;
}

// The button's first child serves as its message bubble. One that is still up is left alone, so
// repeated presses neither change the text nor start a second timer that would hide a later
// message early.
void QuestManager::Notice(const Ref<Button>& button, const std::string& text, float seconds) {
    GameObject* msg = Widgets::FirstChild(button);
    if (!msg || msg->activeSelf()) return;
    msg->SetActive(true);
    Widgets::SetText(msg, text);
    StartRoutine(TextInfo(Ref<GameObject>(msg), seconds));
}

std::string QuestManager::UnlockHint(int level) {
    return "Reach level " + std::to_string(level) + " to unlock the next quest: hunt to gain experience";
}

void QuestManager::Update() {
    // The text is rewritten only when the balance differs from the one last shown, so coins paid
    // elsewhere appear without a call to this class.
    if (const int coins = Coins::Balance(world()); coins != shownCoins_) {
        shownCoins_ = coins;
        Widgets::SetText(CoinsText, "Coins " + std::to_string(coins));
    }
    if (status) {
        // The level the scene starts at is no news; each one reached after it is.
        if (shownLevel_ >= 0 && status->level > shownLevel_ && LevelUpText) {
            Widgets::SetText(LevelUpText, "Level up! Now level " + std::to_string(status->level));
            Widgets::Show(Ref<GameObject>(&LevelUpText->gameObject()), true);
            StartRoutine(TextInfo(Ref<GameObject>(&LevelUpText->gameObject()), 2.5f));
        }
        shownLevel_ = status->level;
    }
    const Input& in = input();
    // True only in the frame where the focus goes, so leaving the window pauses once. If it goes
    // during a cut-scene or another screen, no pause is made up for later.
    const bool focusLost = hadFocus_ && !in.focused;
    hadFocus_ = in.focused;
    // Only play that the pause button could pause: not a cut scene, a loading or another screen.
    const bool inPlay = Widgets::Shown(pauseBtn) && Widgets::Interactable(pauseBtn) && !PlayHeld();
    // Resume is tested first because an open pause panel makes PlayHeld true and inPlay false.
    if (in.GetKeyDown("Escape")) {
        if (Widgets::Shown(pausePanel))
            Resume();
        else if (inPlay)
            Pause();
    } else if (focusLost && inPlay) {
        Pause();
    }
}

void QuestManager::LateUpdate() {
    // After the routines of the frame, which show and hide the controls.
    input().playControls = Widgets::Shown(GameBtns);
}

void QuestManager::Pause() {
    // Another screen already holds play and offers its own way out.
    if (PlayHeld()) return;
    Widgets::Show(pausePanel, true);
    Widgets::SetInteractable(pauseBtn, false);
    Widgets::Show(mapPnl, false);
    Widgets::Show(GameBtns, false);
    world().time.timeScale = 0;
}

// Undoes Pause step by step without checking that play was paused, so a call at another time would
// bring up the map and controls.
void QuestManager::Resume() {
    world().time.timeScale = 1;
    Widgets::Show(mapPnl, true);
    Widgets::Show(GameBtns, true);
    Widgets::SetInteractable(pauseBtn, true);
    Widgets::Show(pausePanel, false);
}

void QuestManager::GotoHome() {
    world().time.timeScale = 1;
    saveData();
    Widgets::Show(FailurePanel, false);
    Widgets::Show(SuccessPanel, false);
    Widgets::Show(YouDiedPnl, false);
    world().LoadScene("MainMenu");
}

// Despite its name it destroys nothing: it hides the banner.
void QuestManager::NativeDestroy() {
    if (Services* s = world().services()) s->ads().HideBanner();
}

void QuestManager::RevivePlayer(bool useCash) {
    // Brings the played character back with 70 percent of its maximum health and mana for coins,
    // or 40 percent for a watched video. A player with too few coins keeps them, as the balance is
    // tested before anything is taken.
    World& w = world();
    TotalScore = Coins::Balance(w);
    float fraction = 0.4f;
    if (useCash) {
        if (TotalScore < Coins::kReviveCost) {
            // The offer stays; the player learns why nothing happened.
            Notice(ReviveCashBtn,
                   "Not enough coins: " + std::to_string(TotalScore) + " of " +
                       std::to_string(Coins::kReviveCost),
                   2.5f);
            return;
        }
        Coins::Add(w, -Coins::kReviveCost);
        TotalScore = Coins::Balance(w);
        fraction = 0.7f;
    }
    GameObject* played = playedCharacter();
    StatusC* s = played ? played->GetComponent<StatusC>() : nullptr;
    if (played && s) {
        // Single precision, rounded down: 75 health gives 52 with coins and 30 with a video.
        const int h = static_cast<int>(std::floor(static_cast<float>(s->maxHealth) * fraction));
        const int m = static_cast<int>(std::floor(fraction * static_cast<float>(s->maxMana)));
        played->SetActive(true);
        s->Heal(h, m);
        s->dead = false;
    }
    if (PlayerStatus* needs = PlayerStatus::ins.get()) {
        needs->CurrentEatStatus = static_cast<float>(needs->EatStatus);
        needs->CurrentDrinkStatus = static_cast<float>(needs->DrinkStatus);
    }
    TagPlayer(true);
    Widgets::SetInteractable(pauseBtn, true);
    Widgets::Show(RevivePanel, false);
    if (played) AnimDrive::SetTrigger(*played, "Revive");
    Widgets::Show(GameBtns, true);
    Widgets::Show(mapPnl, true);
    // An objective met while the player lay dead completes now, after the revive.
    if (ObjectiveMet() && !isCompleted) StartRoutine(levelUp(0.5f));
}

void QuestManager::WatchVideoForReviveAndReward(int val) {
    // Both are set before the video is asked for, since the completion handler checks reward and
    // videoWatched reads ad. By the branches there, 1 stands for a revive, 2 for doubling the
    // score and 3 for the attack component's video reward.
    reward = true;
    ad = val;
    if (Services* s = world().services()) s->ads().ShowRewardedVideo(AdService::kRewardedPlacement);
}

void QuestManager::videoWatched() {
    if (ad == 3) {
        if (GameObject* played = playedCharacter())
            if (auto* attack = played->GetComponent<AttackTriggerC>()) attack->watchVideoReward();
    } else if (ad == 2) {
        DoubleReward();
    } else if (ad == 1) {
        RevivePlayer(false);
    }
    // Uses up the request, so a later completed video pays nothing until one is asked for again.
    reward = false;
}

void QuestManager::DoubleReward() {
    // Relies on the score having been paid once at the quest's end, so that paying it again makes
    // the double: 1040 paid before plus 1040 now, shown as 2080. Hiding DblRwrd at the end takes
    // the offer away.
    Coins::Add(world(), currentScore);
    currentScore *= 2;
    ShowScore();
    for (const Ref<Text>& line : ScoreLines)
        Widgets::SetText(line, "Doubled by the video: " + std::to_string(currentScore) + " coins");
    Widgets::Show(DblRwrd, false);
}

void QuestManager::OpenCloseCare(bool val) {
    // Quests 0 to 4 answer level 12, quests 6 to 14 level 25, and from 16 on the kid is not
    // hungry. Indices 5 and 15 never reach the choice. Closing skips the test, so the screen can
    // be left whatever the quest.
    if (val && !IsKidCareQuest(currentQuest)) {
        const char* text = currentQuest < 5    ? "Unlocks at Level 12"
                           : currentQuest < 15 ? "Unlocks at Level 25"
                                               : "I'm Not Hungry";
        Notice(CareBtn, text, 1.5f);
        return;
    }
    Widgets::Show(mapPnl, !val);
    // The played character is switched off while the care screen is open; levelUp switches it on
    // again if the quest completes there.
    if (GameObject* played = playedCharacter()) played->SetActive(!val);
    if (GameBtns)
        if (Transform* parent = GameBtns->transform().parent()) parent->gameObject().SetActive(!val);
    if (GamePlay* g = GamePlay::ins.get()) {
        if (Widgets::Shown(g->EatBtn)) g->EatBtn->SetActive(false);
        if (Widgets::Shown(g->DrinkBtn)) g->DrinkBtn->SetActive(false);
    }
    Widgets::Show(MainCam, !val);
    Widgets::Show(CareSystem, val);
    Widgets::Show(careCanvas, val);
    // On closing, play resumes only if completion has not begun; otherwise it would start again
    // behind the result that levelUp is about to show.
    if (val) {
        // The panel that sent the player here must not wait behind the care screen.
        Widgets::Show(CareInfoPnl, false);
    } else if (!isCompleted) {
        // That panel held play; back from the kid, the world goes on.
        TagPlayer(true);
    }
}

// Counterpart of the TagPlayer(false) with which CheckQuestProgress opened the panel; hiding it
// without this call would leave play held.
void QuestManager::CloseCareInfo() {
    Widgets::Show(CareInfoPnl, false);
    TagPlayer(true);
}

void QuestManager::EatAnAnimal() {
    if (GamePlay* g = playedSurvival()) g->StartEating(false);
}

void QuestManager::DrinkWater() {
    // An earlier drink started here is ended first, so pressing again restarts drinking instead of
    // running two at once.
    StopAllRoutines();
    if (GamePlay* g = playedSurvival()) StartRoutine(g->StartDrinking());
}

void QuestManager::MagicAttack(int id) {
    // Only the first character can cast, and its attack component decides what the id does. For
    // the second, ids 0 and 1 select the button that shows the refusal.
    if (C_Player == 0) {
        if (GameObject* played = playedCharacter())
            if (auto* attack = played->GetComponent<AttackTriggerC>()) attack->MagicAttack(id);
        return;
    }
    if (id == 0) Notice(FireBallAttackBtn, "You have No Power.", 1.5f);
    if (id == 1) Notice(EnergyBallAttackBtn, "You have No Power.", 1.5f);
}

void QuestManager::CallyourClan() {
    if (C_Player == 0) {
        // Called by name on the survival component of the played character; without one nothing
        // happens.
        if (GamePlay* g = playedSurvival()) ByName::Call(*g, byname::CallYourClan);
        return;
    }
    Notice(ClanBtn, "You can't Call the Clan.", 1.5f);
}

void QuestManager::CallyourPet() {
    if (C_Player == 0) {
        if (GamePlay* g = playedSurvival()) ByName::Call(*g, byname::CallYourPet);
        return;
    }
    Notice(PetBtn, "Unlocks at Level 35", 1.5f);
}

// The panels are looked at after the wait, so one closed in the meantime neither stops time nor
// has its button enabled.
Routine QuestManager::waitForAnimation(float x) {
    co_await Wait(x);
    if (Widgets::Shown(pausePanel)) {
        Widgets::SetInteractable(resumeBtn, true);
        world().time.timeScale = 0;
    }
    if (Widgets::Shown(SuccessPanel)) Widgets::SetInteractable(nextLevelBtn, true);
}

// Brings the controls back after a wait of one second and leaves the time scale as it is, unlike
// Resume, which sets it to 1.
Routine QuestManager::pauseToResume() {
    co_await Wait(1);
    Widgets::Show(GameBtns, true);
    Widgets::SetInteractable(pauseBtn, true);
    Widgets::Show(pausePanel, false);
}

}  // namespace aq
