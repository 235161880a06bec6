#include "bot/ScreenHandler.h"

#include <cctype>

#include "bot/BotEyes.h"
#include "bot/BotHands.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

namespace aq {

enum class Act { CareInfo, Press, Letter, Texture, Hat, CutScene, Tutorial, Revive, Double, Video, Done };

struct ScreenHandler::Choice {
    const char* method;
    const char* arg;  // nullptr: any
    float readSeconds;
    Act act;
    const char* said;
};

// In order: the first whose button a finger can reach is pressed.
static const ScreenHandler::Choice kChoices[] = {
    // The start screen as a new player meets it.
    {"privacy.Agree", nullptr, 1.0f, Act::Press, "agreeing to the privacy notice"},
    {"NameKeys.Type", nullptr, 0.15f, Act::Letter, ""},
    {"MainMenu.SaveName", nullptr, 0.6f, Act::Press, "saving the name"},
    {"MakeUserBuySomething.NextStep", nullptr, 0.8f, Act::Press, "reading the shop's guide"},
    {"inappurchase.ChooseTexture", nullptr, 0.7f, Act::Texture, "choosing a body texture"},
    {"inappurchase.ChooseHat", nullptr, 0.7f, Act::Hat, "choosing a hat"},
    {"inappurchase.BuyLater", nullptr, 0.6f, Act::Press, "not buying"},
    {"inappurchase.NowatchVideo", nullptr, 0.6f, Act::Press, "no video for coins"},
    {"inappurchase.GoToFreeMode", "false", 0.8f, Act::Press, "going to the next quest"},
    {"inappurchase.ChooseGame", nullptr, 0.8f, Act::Press, "pressing Play"},
    {"MainMenu.play", nullptr, 0.8f, Act::Press, "pressing Play"},
    {"MainMenu.ChoosePlayerAndPlay", "0", 0.8f, Act::Press, "choosing my animal"},
    // The level's screens.
    {"Tutorial.Next", nullptr, 0.8f, Act::Press, "tutorial: Next"},
    {"Tutorial.SkipTutorial", nullptr, 20.0f, Act::Tutorial, "tutorial: Skip"},
    {"SkipCutScene", nullptr, 0.5f, Act::CutScene, "cut-scene: Skip"},
    {"OpenCloseCare", "true", 1.0f, Act::CareInfo, "the cub is hungry: Feed my cub"},
    {"KidCareSystem.nextStep", nullptr, 0.8f, Act::Press, "care guide: OK"},
    {"extraInfoInsideGame.CloseInfo", nullptr, 1.0f, Act::Press, "hint: OK"},
    {"WatchVideoForReviveAndReward", "1", 1.0f, Act::Revive, "revive: watching the video"},
    {"QuestFail", nullptr, 1.0f, Act::Press, "no revive: No thanks"},
    {"RetryQuest", nullptr, 1.0f, Act::Press, "the quest failed: Retry"},
    {"WatchVideoForReviveAndReward", "2", 1.0f, Act::Double, "double reward: watching the video"},
    {"NextQuest", nullptr, 1.2f, Act::Press, "success: Next"},
    {"WatchVideoForReviveAndReward", "3", 1.0f, Act::Video, "attack charges: watching the video"},
    {"HitOnpoint.WatchVideoForAttack", nullptr, 1.0f, Act::Video, "super attack: watching the video"},
    {"StartGame", nullptr, 1.0f, Act::Press, "objective read: Start"},
    {"Resume", nullptr, 0.5f, Act::Press, "paused: Resume"},
    // The end of the game: read the last screen, then home to the menu.
    {"GotoHome", nullptr, 3.0f, Act::Done, "the game is finished: Home"},
};

namespace {
constexpr const char* kEndPanel = "QuestManager.QuestEndPanel";
constexpr double kCutSceneWatch = 4.0;  // seconds a cut-scene is watched before Skip
}  // namespace

void ScreenHandler::SceneChanged() {
    pending_ = nullptr;
    pendingChoice_ = nullptr;
    dressed_ = hatted_ = doubled_ = false;
    cutSceneSince_ = tutorialSince_ = -1;
    reviveShown_ = false;
}

const ScreenHandler::Choice* ScreenHandler::Pick(Button*& button) {
    const double now = eyes_.now();
    for (const Choice& c : kChoices) {
        if (c.act == Act::Done && !eyes_.Shown(kEndPanel)) continue;
        if (c.act == Act::Texture && dressed_) continue;
        if (c.act == Act::Hat && hatted_) continue;
        if (c.act == Act::Double && doubled_) continue;
        if (c.act == Act::CareInfo && !eyes_.Shown("QuestManager.CareInfoPnl")) continue;
        if (c.act == Act::Letter) {
            // The name is typed a letter at a time, while the field is shorter than it.
            const std::string typed = eyes_.Read("MainMenu.PlayerName.text");
            if (typed.size() >= name_.size()) continue;
            const std::string letter(1, static_cast<char>(std::toupper(name_[typed.size()])));
            button = eyes_.Reachable(c.method, letter);
        } else if (c.act == Act::Texture) {
            button = eyes_.Reachable(c.method, "0");
        } else if (c.act == Act::Hat) {
            button = eyes_.Reachable(c.method, "2");
        } else {
            button = c.arg ? eyes_.Reachable(c.method, c.arg) : eyes_.Reachable(c.method);
        }
        if (!button) continue;
        if (c.act == Act::CutScene) {
            if (cutSceneSince_ < 0) cutSceneSince_ = now;
            if (now - cutSceneSince_ < kCutSceneWatch) return &c;  // watching; nothing pressed yet
        }
        if (c.act == Act::Tutorial) {
            if (tutorialSince_ < 0) tutorialSince_ = now;
            if (now - tutorialSince_ < c.readSeconds) {
                button = nullptr;
                continue;  // reading the tutorial; its Next comes when a step is typed
            }
        }
        return &c;
    }
    button = nullptr;
    return nullptr;
}

bool ScreenHandler::Handle() {
    const double now = eyes_.now();
    // The revive offer comes up each time the health runs out.
    const bool revive = eyes_.Shown("QuestManager.RevivePanel");
    if (revive && !reviveShown_) ++deaths_;
    reviveShown_ = revive;
    // Done once the menu is back after the last screen.
    if (wentHome_ && eyes_.world().sceneName() == "MainMenu") allDone_ = true;

    // Nothing can be pressed under a playing video.
    if (eyes_.VideoShowing()) return true;
    if (pending_) {
        Button* b = pending_.get();
        if (now < pressAt_) return true;
        const Choice* c = pendingChoice_;
        pending_ = nullptr;
        pendingChoice_ = nullptr;
        // Pressed only if it is still there and still reachable.
        Button* again = nullptr;
        const Choice* still = Pick(again);
        if (b && still == c && again == b && hands_.Tap(*b)) {
            if (c->act == Act::Texture) dressed_ = true;
            if (c->act == Act::Hat) hatted_ = true;
            if (c->act == Act::Double) doubled_ = true;
            if (c->act == Act::Revive) ++revivalsAsked_;
            if (c->act == Act::Revive || c->act == Act::Double || c->act == Act::Video) ++videos_;
            if (c->act == Act::Done) wentHome_ = true;
            if (*c->said) said_ = c->said;
            holdUntil_ = now + 0.3;
        }
        return true;
    }
    // Looked at ten times a second, as a player glances at the screen.
    if (++frame_ % 6 != 0) return looking_ || now < holdUntil_;
    Button* button = nullptr;
    const Choice* c = Pick(button);
    looking_ = c != nullptr;
    if (!c) return now < holdUntil_;
    if (c->act == Act::CutScene && now - cutSceneSince_ < kCutSceneWatch) return true;
    pending_ = button;
    pendingChoice_ = c;
    pressAt_ = now + (c->act == Act::Tutorial ? 0.5 : c->readSeconds);
    return true;
}

}  // namespace aq
