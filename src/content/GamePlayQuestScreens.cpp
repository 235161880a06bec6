// The screens the quest controller shows around play: the objective, success, the last quest,
// rating, pause, the revive offer, failure, death, the first purchase, the video
// offer for more magic, and the dialogue of cut-scenes.
#include <string>
#include <vector>

#include "content/GamePlayPieces.h"
#include "content/QuestButtons.h"
#include "frontend/Ad.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"
#include "platform/services/AdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "quest/QuestManager.h"

namespace aq {

namespace {
// A button that shows a rewarded video takes the banner away first.
void AsVideoButton(Button& button) {
    // The placement is set as the component is added, at build time, so the button needs no wiring
    // from the quest controller.
    button.gameObject().AddComponent<Ad>().argu = AdService::kRewardedPlacement;
}
}  // namespace

// Hangs every panel on one full-size layer under the canvas, so BuildHud must have run first. The
// buttons are tied to the quest object by method name, since the controller does not exist yet;
// the panels and texts reach it later through the function pushed on wireQuestManager. Renaming a
// controller method means changing its string here too.
void BuildQuestScreens(GamePlayBuild& b) {
    QuestButtons ui{*b.questObject};
    GameObject& popUps = UIFactory::Panel(*b.canvas, "PopUps", UIPlace::Fill());
    const Color backdrop{0.05f, 0.08f, 0.05f, 0.85f};
    const UIPlace middle = UIPlace::At({0.5f, 0.5f}, {0, 0}, {1000, 620});
    // The three bottom places stand 330 apart and are 300 wide, which leaves gaps of 30 and spans
    // 960 of the panel's 1000.
    const UIPlace bottomLeft = UIPlace::At({0.5f, 1}, {-330, 30}, {300, 100});
    const UIPlace bottom = UIPlace::At({0.5f, 1}, {0, 30}, {300, 100});
    const UIPlace bottomRight = UIPlace::At({0.5f, 1}, {330, 30}, {300, 100});
    const UIPlace corner = UIPlace::At({1, 0}, {20, 20}, {160, 70});
    const UIPlace scorePlace = UIPlace::At({0.5f, 0.5f}, {0, 0}, {400, 80});

    GameObject& instruction = UIFactory::Panel(popUps, "InstructionPanel", middle, backdrop);
    Text& instructionText = UIFactory::CreateText(instruction, "InstructionText", "", UIPlace::Fill(60), 44);
    // The sound sits on the text's own object and is not wired separately, so whoever holds the
    // text can reach it from there.
    auto& typing = instructionText.gameObject().AddComponent<AudioSource>();
    typing.clip = AudioClip::Tone("type", 1200, 0.02f, 0.2f);
    // Otherwise the tone would sound by itself when the panel first wakes.
    typing.playOnAwake = false;
    // Kept in the record because BuildRace, which runs later, adds a second binding to it on the
    // race's row: one press then starts both the quest and the cheetah.
    b.startButton = &ui.Action(instruction, "StartButton", "Start", bottom, "StartGame");
    instruction.SetActive(false);

    GameObject& success = ui.Screen(popUps, "SuccessPanel", "Quest complete!", middle);
    Text& scoreOnSuccess = UIFactory::CreateText(success, "Score", "0", scorePlace, 60);
    // Shared with the rating panel, so the line stands in the same spot on both.
    const UIPlace scoreLinePlace = UIPlace::At({0.5f, 0.5f}, {0, 80}, {900, 60});
    Text& successLine = UIFactory::CreateText(success, "ScoreLine", "", scoreLinePlace, 32);
    Button& nextBtn = ui.Action(success, "NextButton", "Next", bottomLeft, "NextQuest");
    // The number tells the shared video method what the video pays for: 1 revives, 2 doubles the
    // reward, 3 refills the attack.
    Button& dblBtn =
        ui.Action(success, "DoubleRewardButton", "x2 Video", bottomRight, "WatchVideoForReviveAndReward", 2);
    AsVideoButton(dblBtn);
    ui.Action(success, "HomeButton", "Home", corner, "GotoHome");
    GameObject& questEnd = ui.Screen(popUps, "QuestEndPanel", "You are the guardian of the jungle!", middle);
    ui.Action(questEnd, "HomeButton", "Home", bottom, "GotoHome");
    GameObject& rateUs =
        ui.Screen(popUps, "RateUsPanel", "Quest complete! Enjoying the game? Rate us!", middle);
    // Calls the same method as the success panel's Next, so play moves on from either panel.
    ui.Action(rateUs, "NextButton", "Next", bottom, "NextQuest");
    Text& rateUsLine = UIFactory::CreateText(rateUs, "ScoreLine", "", scoreLinePlace, 32);
    GameObject& pausePnl = ui.Screen(popUps, "PausePanel", "Paused", middle);
    Button& resumeBtn = ui.Action(pausePnl, "ResumeButton", "Resume", bottomLeft, "Resume");
    ui.Action(pausePnl, "RetryButton", "Retry", bottom, "RetryQuest");
    ui.Action(pausePnl, "HomeButton", "Home", bottomRight, "GotoHome");
    GameObject& revive = ui.Screen(popUps, "RevivePanel", "Revive?", middle);
    Text& countDown = UIFactory::CreateText(revive, "CountDown", "", scorePlace, 40);
    // The price is only label text here, so a change of the price has to be made in this string as
    // well.
    Button& reviveCash =
        ui.WithNoticeAbove(revive, "ReviveCoinsButton", "1000 coins", bottomLeft, "RevivePlayer", true);
    AsVideoButton(ui.Action(revive, "ReviveVideoButton", "Video", bottom, "WatchVideoForReviveAndReward", 1));
    // Turning the offer down goes through the quest's failure, not straight home.
    ui.Action(revive, "NoThanksButton", "No thanks", bottomRight, "QuestFail");
    GameObject& failure = ui.Screen(popUps, "FailurePanel", "Quest failed", middle);
    Text& scoreOnFail = UIFactory::CreateText(failure, "Score", "0", scorePlace, 60);
    ui.Action(failure, "RetryButton", "Retry", bottomLeft, "RetryQuest");
    ui.Action(failure, "HomeButton", "Home", bottomRight, "GotoHome");
    // Gets no button here, so moving on from it is left to the controller.
    GameObject& youDied = ui.Screen(popUps, "YouDiedPanel", "You died", middle);
    Text& scoreOnDead = UIFactory::CreateText(youDied, "Score", "0", scorePlace, 60);
    GameObject& firstBuy = ui.Screen(popUps, "FirstBuyPanel", "", middle);
    GameObject& atkVideo =
        ui.Screen(popUps, "AttackVideoPanel", "Out of power: watch a video for 3 more?", middle);
    // This 3 follows the 1 and 2 of the other video buttons; it is not the count promised in the
    // title.
    AsVideoButton(ui.Action(atkVideo, "WatchButton", "Video", bottom, "WatchVideoForReviveAndReward", 3));
    GameObject& dialog =
        UIFactory::Panel(popUps, "DialogPanel", UIPlace::At({0.5f, 1}, {0, 20}, {1600, 300}), backdrop);
    std::vector<Ref<Text>> dialogueLines;
    // The lines start at 20, 100 and 180, each 70 high, so the last ends at 250 inside the panel's
    // 300.
    for (int i = 0; i < 3; ++i)
        dialogueLines.emplace_back(UIFactory::CreateText(
            dialog, "Line" + std::to_string(i + 1), "", UIPlace::At({0, 0}, {30, 20.0f + 80 * i}, {1540, 70}),
            34, TextAnchor::MiddleLeft));
    ui.Action(dialog, "SkipButton", "Skip", UIPlace::At({1, 1}, {20, 20}, {160, 70}), "SkipCutScene");
    dialog.SetActive(false);

    b.popUpCanvas = &popUps;
    b.pausePanel = &pausePnl;
    // Runs after this function has returned. The names outside are references, and a plain copy
    // capture would copy the objects themselves, so each is captured again as a pointer under the
    // same name. Only dialogueLines, a list of Refs, comes in through the default copy. A new
    // panel needs an entry in this list and an assignment below.
    b.wireQuestManager.push_back(
        [=, popUps = &popUps, instruction = &instruction, instructionText = &instructionText,
         success = &success, scoreOnSuccess = &scoreOnSuccess, nextBtn = &nextBtn, dblBtn = &dblBtn,
         questEnd = &questEnd, rateUs = &rateUs, pausePnl = &pausePnl, resumeBtn = &resumeBtn,
         revive = &revive, reviveCash = &reviveCash, countDown = &countDown, failure = &failure,
         scoreOnFail = &scoreOnFail, youDied = &youDied, scoreOnDead = &scoreOnDead, firstBuy = &firstBuy,
         atkVideo = &atkVideo, dialog = &dialog, successLine = &successLine,
         rateUsLine = &rateUsLine](QuestManager& q) {
            q.PopUpCanvas = popUps;
            q.InstructionPanel = instruction;
            q.InstructionalDiscription = instructionText;
            q.SuccessPanel = success;
            q.scoreOnSuccess = scoreOnSuccess;
            // Both panels' lines go in one list, the success panel's first.
            q.ScoreLines = {Ref<Text>(successLine), Ref<Text>(rateUsLine)};
            q.nextLevelBtn = nextBtn;
            q.DblRwrd = dblBtn;
            q.QuestEndPanel = questEnd;
            q.RateUsPanel = rateUs;
            q.pausePanel = pausePnl;
            q.resumeBtn = resumeBtn;
            q.RevivePanel = revive;
            q.ReviveCashBtn = reviveCash;
            q.CountDownText = countDown;
            q.FailurePanel = failure;
            q.scoreOnFail = scoreOnFail;
            q.YouDiedPnl = youDied;
            q.ScoreOnDead = scoreOnDead;
            q.FirstBuyPnl = firstBuy;
            q.AtkWatchVideoPnl = atkVideo;
            q.dialogPnl = dialog;
            q.dialogueText = dialogueLines;
        });
}

}  // namespace aq
