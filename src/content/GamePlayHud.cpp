// What the player sees during play: the hunger and thirst bars, the score, the quest button, the
// target counter, the quest tray, the level message, the pause button, the minimap's panel and the play
// buttons.
#include "combat/GaitButtons.h"
#include "content/GamePlayPieces.h"
#include "content/QuestButtons.h"
#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIRect.h"
#include "quest/LockedLook.h"
#include "quest/QuestManager.h"
#include "quest/QuestTraySlide.h"
#include "quest/questOpenClose.h"
#include "survival/GamePlay.h"
#include "survival/PlayerStatus.h"

namespace aq {
namespace {

// A button that can be locked shows it: dimmed, with a lock in its corner.
void LockLook(Button& button, const char* unlock) {
    GameObject& mark =
        UIFactory::CreateImage(button.gameObject(), button.gameObject().name + "Lock",
                               UIPlace::At({0, 0}, {6, 6}, {34, 34}), {1, 0.9f, 0.5f, 1}, "lock")
            .gameObject();
    mark.SetActive(false);
    auto& look = button.gameObject().AddComponent<LockedLook>();
    look.unlock = unlock;
    look.lockMark = &mark;
}

// A magic button refills like a clock while it cools down; its counter shows the charges left.
Text& MagicCounter(Button& button, const char* name) {
    button.GetComponent<Image>()->fillMethod = FillMethod::Radial360;
    return UIFactory::CreateText(button.gameObject(), name, "2", UIPlace::At({1, 0}, {6, 4}, {50, 40}), 28);
}

}  // namespace

void BuildHud(GamePlayBuild& b) {
    World& w = b.world;
    QuestButtons ui{*b.questObject};
    Canvas& root = UIFactory::CreateCanvas(w, "Canvas");
    // Never narrower nor shorter than the reference screen: corners keep their distances, so what
    // is laid out apart at 1920 x 1080 stays apart on every window (the touch pads scale alike).
    root.screenMatchMode = CanvasScreenMatch::Expand;
    GameObject& canvas = root.gameObject();
    GameObject& hud = UIFactory::Panel(canvas, "Hud", UIPlace::Fill());
    // Directly under the canvas: the kit's minimap finds its panel as "Canvas/MapPanel". It sits
    // below the player's health overlay in the corner.
    GameObject& mapPnl = UIFactory::Panel(canvas, "MapPanel", UIPlace::At({0, 0}, {20, 230}, {340, 340}),
                                          {0.1f, 0.2f, 0.1f, 0.6f});
    GameObject& hungerBack =
        UIFactory::Panel(hud, "HungerBar", UIPlace::At({1, 0}, {20, 20}, {300, 24}), {0, 0, 0, 0.5f});
    Image& hungerBar = UIFactory::CreateImage(hungerBack, "Fill", UIPlace::Fill(2), {0.9f, 0.6f, 0.2f, 1});
    GameObject& thirstBack =
        UIFactory::Panel(hud, "ThirstBar", UIPlace::At({1, 0}, {20, 52}, {300, 24}), {0, 0, 0, 0.5f});
    Image& thirstBar = UIFactory::CreateImage(thirstBack, "Fill", UIPlace::Fill(2), {0.2f, 0.6f, 0.95f, 1});
    Text& scoreText =
        UIFactory::CreateText(hud, "CurrentScore", "Score 0", UIPlace::At({0.5f, 0}, {0, 20}, {300, 60}), 44);
    Text& coinsText =
        UIFactory::CreateText(hud, "CoinsText", "Coins 0", UIPlace::At({0.5f, 0}, {280, 28}, {240, 50}), 32,
                              TextAnchor::MiddleLeft, {1, 0.85f, 0.3f, 1});
    Text& levelUpText =
        UIFactory::CreateText(hud, "LevelUpText", "", UIPlace::At({0.5f, 0.5f}, {0, -280}, {800, 80}), 48,
                              TextAnchor::MiddleCenter, {1, 0.9f, 0.3f, 1});
    levelUpText.gameObject().SetActive(false);
    Button& questBtn =
        UIFactory::CreateButton(hud, "QuestButton", "", UIPlace::At({1, 0}, {20, 90}, {560, 70}));
    Text& questText =
        UIFactory::CreateText(questBtn.gameObject(), "QuestDescription", "", UIPlace::Fill(8), 26);
    // The tray: its button slides the quest description out to the right and back.
    auto& trayAnim = questBtn.gameObject().AddComponent<Animator>();
    trayAnim.AddState("Open");  // the first state is where it starts: in place
    trayAnim.AddState("QuestSlide", 1.5f, false);
    trayAnim.AddState("QuestSlideR", 1.5f, false);
    auto& slide = questBtn.gameObject().AddComponent<QuestTraySlide>();
    slide.anim = &trayAnim;
    slide.tray = questBtn.GetComponent<UIRect>();
    slide.openAt = slide.tray->anchoredPosition;
    slide.closedAt = slide.openAt + Vec2(500, 0);
    Button& trayBtn = UIFactory::CreateButton(questBtn.gameObject(), "TrayButton", "",
                                              UIPlace::At({0, 0.5f}, {-80, 0}, {70, 70}));
    auto& tray = trayBtn.gameObject().AddComponent<questOpenClose>();
    tray.anim = &trayAnim;
    tray.questTray = {"tray_open_arrow", "tray_shut_dot"};
    tray.openCloseBtn = &trayBtn;
    trayBtn.GetComponent<Image>()->sprite = tray.questTray[0];
    trayBtn.AddBinding(trayBtn.gameObject(), "questOpenClose.OpenClose");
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
    Button& fireBtn =
        ui.WithNotice(gameBtns, "FireBallButton", "Fire", UIPlace::At({1, 1}, {20, 430}, {150, 110}),
                      "MagicAttack", 0, "Unlocks at Level 10");
    Text& fireLeft = MagicCounter(fireBtn, "FireBallLeft");
    Button& energyBtn =
        ui.WithNotice(gameBtns, "EnergyBallButton", "Bolt", UIPlace::At({1, 1}, {180, 430}, {150, 110}),
                      "MagicAttack", 1, "Unlocks at Level 25");
    Text& energyLeft = MagicCounter(energyBtn, "EnergyBallLeft");
    // Run and walk share a place: one shows at a time, for the character played. Prey that flees
    // (hares, squirrels) is only caught running.
    const UIPlace gait = UIPlace::At({1, 1}, {500, 430}, {150, 110});
    Button& runBtn = UIFactory::CreateButton(gameBtns, "RunButton", "Run", gait);
    runBtn.AddBinding(gameBtns, "GaitButtons.Run");
    Button& walkBtn = UIFactory::CreateButton(gameBtns, "WalkButton", "Walk", gait);
    walkBtn.AddBinding(gameBtns, "GaitButtons.Walk");
    walkBtn.gameObject().SetActive(false);
    auto& gaits = gameBtns.AddComponent<GaitButtons>();
    gaits.runBtn = &runBtn.gameObject();
    gaits.walkBtn = &walkBtn.gameObject();
    gaits.player = b.player;
    gaits.cub = b.cub;
    // Beside the other controls, so that a meal or a drink keeps its fill in view while they hide.
    // Above the desktop's line of key hints.
    GameObject& actionBtns = UIFactory::Panel(hud, "ActionButtons", UIPlace::Fill());
    Button& eatBtn = ui.WithFill(actionBtns, "EatButton", "Eat",
                                 UIPlace::At({0.5f, 1}, {-110, 150}, {200, 90}), "EatAnAnimal");
    Button& drinkBtn = ui.WithFill(actionBtns, "DrinkButton", "Drink",
                                   UIPlace::At({0.5f, 1}, {110, 150}, {200, 90}), "DrinkWater");
    LockLook(clanBtn, "Clan");
    LockLook(petBtn, "Pet");
    LockLook(careBtn, "Care");
    LockLook(fireBtn, "FireBall");
    LockLook(energyBtn, "EnergyBall");
    gameBtns.SetActive(false);
    actionBtns.SetActive(false);

    // The player's needs and survival actions show on these.
    auto& survival = *b.player->GetComponent<GamePlay>();
    survival.EatBtn = &eatBtn.gameObject();
    survival.DrinkBtn = &drinkBtn.gameObject();
    survival.ActionBtns = &actionBtns;
    auto& needs = *b.player->GetComponent<PlayerStatus>();
    needs.EatStatusBar = &hungerBar;
    needs.DrinkStatusBar = &thirstBar;

    b.canvas = &canvas;
    b.mapPanel = &mapPnl;
    b.gameButtons = &gameBtns;
    b.pauseButton = &pauseBtn.gameObject();
    b.wireQuestManager.push_back([coinsText = &coinsText, levelUpText = &levelUpText](QuestManager& q) {
        q.CoinsText = coinsText;
        q.LevelUpText = levelUpText;
    });
    b.wireQuestManager.push_back([canvas = &canvas, mapPnl = &mapPnl, scoreText = &scoreText,
                                  questBtn = &questBtn, questText = &questText, targetPnl = &targetPnl,
                                  targetText = &targetText, levelMsg = &levelMsg, pauseBtn = &pauseBtn,
                                  gameBtns = &gameBtns, clanBtn = &clanBtn, petBtn = &petBtn,
                                  careBtn = &careBtn, fireBtn = &fireBtn, energyBtn = &energyBtn,
                                  fireLeft = &fireLeft, energyLeft = &energyLeft](QuestManager& q) {
        q.MainCanvas = canvas;
        q.mapPnl = mapPnl;
        q.CurrentScore = scoreText;
        q.QuestBtn = &questBtn->gameObject();
        q.QuestDiscription = questText;
        q.TargetPnl = targetPnl;
        q.TargetText = targetText;
        q.LevelMsg = &levelMsg->gameObject();
        q.pauseBtn = pauseBtn;
        q.GameBtns = gameBtns;
        q.ClanBtn = clanBtn;
        q.PetBtn = petBtn;
        q.CareBtn = careBtn;
        q.FireBallAttackBtn = fireBtn;
        q.EnergyBallAttackBtn = energyBtn;
        q.AttacksLeft = {Ref<Text>(*fireLeft), Ref<Text>(*energyLeft)};
    });
}

}  // namespace aq
