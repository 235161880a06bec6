/*
 * Builds a small but complete quest scene in memory and gives tests short ways to drive it. Build
 * creates the characters, the controller and each panel or label it needs; Saved prepares the
 * save, Step advances time in frames of 1/60 s, and Play joins these into a started game. The
 * order matters: saved values must be in place before the outermost EndBuild, because the
 * controller starts there. The pointers refer to objects of the world held by the rig and are null
 * until Build has run.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"
#include "survival/GamePlay.h"
#include "survival/PlayerStatus.h"

namespace aq::testing {

// A small level: character 0 with its status, needs and survival behaviour, one enemy group, the
// controller with every panel it shows, and a quest table the test chooses.
struct QuestRig {
    World w;
    // Declared after the world because it uses its log. Members are built in this order and
    // destroyed in reverse.
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    GameObject* player = nullptr;
    GameObject* cub = nullptr;
    StatusC* status = nullptr;
    PlayerStatus* needs = nullptr;
    QuestManager* q = nullptr;

    // The services are connected before any object exists, so the controller finds them when it
    // starts.
    QuestRig() { w.setServices(services.get()); }
    // The services go before the world: the scene's last calls must not reach them.
    ~QuestRig() { w.setServices(nullptr); }

    SettingsStore& save() { return services->settings(); }
    int coins() { return services->wallet().GetBalance("coins"); }

    // Rows of (level, kills, feedings, check points).
    struct Row {
        // Only the level is required, and the other counts default to zero. For example, {1, 0, 0,
        // 3} is a row at level 1 that needs three check points.
        int level;
        int kills = 0;
        int feeds = 0;
        int points = 0;
    };

    // Nested in an outer BeginBuild the controller starts only at the outer EndBuild.
    void Build(const std::vector<Row>& rows, bool withNeeds = true) {
        w.BeginBuild();
        player = &w.CreateObject("Player");
        player->setTag("Player");
        status = &player->AddComponent<StatusC>();
        // Without needs the pointer stays null, so such a test must not use it.
        if (withNeeds) needs = &player->AddComponent<PlayerStatus>();
        player->AddComponent<GamePlay>();
        cub = &w.CreateObject("Cub");
        cub->AddComponent<StatusC>();
        GameObject& qo = w.CreateObject("QuestManager");
        q = &qo.AddComponent<QuestManager>();
        // The order sets the character index: 0 is the player and 1 is the cub.
        q->Player = {Ref<GameObject>(player), Ref<GameObject>(cub)};
        for (size_t i = 0; i < rows.size(); ++i) {
            QuestReqs r;
            r.SetAfterLevel = rows[i].level;
            r.QuestObjective = "Objective " + std::to_string(i);
            r.EnemyKillInLevel = rows[i].kills;
            r.EatsInLevel = rows[i].feeds;
            r.CheckPointsInLevel = rows[i].points;
            // Each row has a hidden panel of its own, so a test can see which row has been shown.
            r.Quest = &Panel("Quest" + std::to_string(i), false);
            q->Quest.push_back(r);
        }
        // A single tip makes the text predictable whenever the controller falls back to the basic
        // instructions.
        q->BasicInstructions = {"A tip."};
        q->mapPnl = &Panel("Map", true);
        q->LevelMsg = &Panel("LevelMsg", false);
        q->InstructionPanel = &Panel("Instruction", false);
        q->InstructionalDiscription = &Label("InstructionText");
        q->QuestBtn = &Panel("QuestBtn", false);
        q->SuccessPanel = &Panel("Success", false);
        q->QuestEndPanel = &Panel("QuestEnd", false);
        q->RateUsPanel = &Panel("RateUs", false);
        q->pausePanel = &Panel("Pause", false);
        q->RevivePanel = &Panel("Revive", false);
        q->FailurePanel = &Panel("Failure", false);
        q->YouDiedPnl = &Panel("YouDied", false);
        q->MainCam = &Panel("MainCam", true);
        q->OtherCam = &Panel("OtherCam", false);
        q->GameBtns = &Panel("GameBtns", false);
        q->TargetPnl = &Panel("Target", false);
        // The label is the only child the rig gives the target panel. The counter text is a
        // separate object outside it.
        Label("TargetLabel", q->TargetPnl.get());
        q->TargetText = &Label("TargetText");
        q->scoreOnSuccess = &Label("ScoreOnSuccess");
        q->scoreOnFail = &Label("ScoreOnFail");
        q->CurrentScore = &Label("CurrentScore");
        q->TutorialPnl = &Panel("Tutorial", false);
        q->CareBtn = &Btn("CareBtn");
        // This button is made without a notice, so it has no child, unlike the care and clan
        // buttons.
        q->pauseBtn = &Btn("PauseBtn", false);
        q->ClanBtn = &Btn("ClanBtn");
        q->DblRwrd = &Btn("DblRwrd", false);
        w.EndBuild();
    }

    GameObject& Panel(const std::string& name, bool shown, GameObject* parent = nullptr) {
        // Without a parent the object is created at the top level of the scene.
        GameObject& o = w.CreateObject(name, parent ? &parent->transform() : nullptr);
        o.SetActive(shown);
        return o;
    }

    Text& Label(const std::string& name, GameObject* parent = nullptr) {
        return Panel(name, true, parent).AddComponent<Text>();
    }

    // A button, with a hidden notice as its first child when asked.
    Button& Btn(const std::string& name, bool withNotice = true) {
        Button& b = Panel(name, true).AddComponent<Button>();
        // The notice is the first child of the button, which is where tests look for it with
        // Widgets::FirstChild.
        if (withNotice) Panel(name + "Notice", false, &b.gameObject()).AddComponent<Text>();
        return b;
    }

    GameObject& Enemy(const std::string& name, int maxHealth = 30) {
        GameObject& o = w.CreateObject(name);
        o.setTag("Enemy");
        auto& s = o.AddComponent<StatusC>();
        s.maxHealth = maxHealth;
        // Health is set along with the maximum so that the enemy begins at full health whatever
        // maximum is chosen.
        s.health = maxHealth;
        return o;
    }

    std::string TextOf(const Ref<aq::Text>& t) { return Widgets::GetText(t); }
    std::string TextOf(GameObject* o) { return Widgets::GetText(o); }

    void Step(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product just below a whole number
        // does not lose one. For example, 0.1 s gives 6 frames and 2.5 s gives 150.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            w.Step(1.0f / 60);
    }

    // A saved game at this quest and level, past the tutorial.
    void Saved(int quest, int level) {
        // This marks the tutorial as done. Without it the scene opens the tutorial instead of a
        // quest.
        save().SetInt("Tutorial", 1);
        save().SetInt("CurrentQuest", quest);
        save().SetInt("Level", level);
    }

    // Built, loaded, objective typed and play started.
    void Play(const std::vector<Row>& rows, int quest, int level) {
        Saved(quest, level);
        Build(rows);
        // Sixty frames let the loading and the typing of the objective finish before play is
        // started.
        Step(1);
        q->StartGame();
    }
};

}  // namespace aq::testing
