#pragma once

#include <string>
#include <vector>

#include "core/StaticInstance.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "quest/QuestReqs.h"
#include "quest/SkinTexture.h"
#include "quest/cutSceneManager.h"

namespace aq {

class GameObject;
class Button;
class GamePlay;
class Text;
class StatusC;

// The spine of a level scene: picks and places the played character, types the objective,
// starts play, counts progress, completes or fails the quest and leaves the scene.
class QuestManager : public Behaviour, public StaticInstance<QuestManager> {
    AQ_CLASS(QuestManager, Behaviour)
  public:
    // The bonus a completed quest adds to its score.
    static constexpr int kQuestBonusMin = 100, kQuestBonusMax = 299;

    std::vector<Ref<GameObject>> Player;
    std::vector<QuestReqs> Quest;
    Ref<GameObject> WildAnimals;
    Ref<GameObject> Clans;
    std::vector<Ref<Visual>> PlayerSkin;
    std::vector<SkinTexture> P_Tex;
    std::vector<Ref<GameObject>> Hats;
    std::vector<std::string> BasicInstructions;
    Ref<GameObject> mapPnl;
    Ref<GameObject> CareSystem;
    Ref<GameObject> careCanvas;
    Ref<GameObject> LevelMsg;
    Ref<GameObject> InstructionPanel;
    Ref<GameObject> QuestBtn;
    Ref<GameObject> SuccessPanel;
    Ref<GameObject> QuestEndPanel;
    Ref<GameObject> RateUsPanel;
    Ref<GameObject> MainCanvas;
    Ref<GameObject> PopUpCanvas;
    Ref<GameObject> pausePanel;
    Ref<GameObject> RevivePanel;
    Ref<GameObject> FailurePanel;
    Ref<GameObject> YouDiedPnl;
    Ref<GameObject> MainCam;
    Ref<GameObject> OtherCam;
    Ref<GameObject> GameBtns;
    Ref<GameObject> TargetPnl;
    Ref<GameObject> FirstBuyPnl;
    Ref<GameObject> TutorialPnl;
    Ref<GameObject> Pet;
    Ref<GameObject> Kid;
    Ref<GameObject> CareInfoPnl;
    std::vector<Ref<GameObject>> companions;
    Ref<StatusC> status;
    Ref<Text> QuestDiscription;
    // An audio source on the same object is its typing sound.
    Ref<Text> InstructionalDiscription;
    Ref<Text> TargetText;
    Ref<Text> scoreOnSuccess;
    Ref<Text> scoreOnFail;
    Ref<Text> ScoreOnDead;
    Ref<Text> CountDownText;
    Ref<Text> CurrentScore;
    // Lines on the end-of-quest screens that say how the score was made.
    std::vector<Ref<Text>> ScoreLines;
    // The coin balance in the level's HUD, and the notice that names each level reached.
    Ref<Text> CoinsText;
    Ref<Text> LevelUpText;
    Ref<Button> pauseBtn;
    Ref<Button> resumeBtn;
    Ref<Button> nextLevelBtn;
    Ref<Button> DblRwrd;
    // Revive with coins; its first child says when the coins fall short.
    Ref<Button> ReviveCashBtn;
    // The first child of each of these five is its hidden notice holding a text.
    Ref<Button> ClanBtn;
    Ref<Button> PetBtn;
    Ref<Button> CareBtn;
    Ref<Button> FireBallAttackBtn;
    Ref<Button> EnergyBallAttackBtn;
    std::vector<Ref<Text>> AttacksLeft = std::vector<Ref<Text>>(2);
    Ref<GameObject> AtkWatchVideoPnl;
    int currentQuest = 0;
    int enemyDead = 0;
    int checkPoints = 0;
    int EatCount = 0;
    bool withFriends = false;
    bool withKid = false;
    bool withPet = false;
    bool isCompleted = false;
    bool Failed = false;
    // The one score of this visit to the level: every animal that dies adds to it, completing adds
    // the quest bonus; it is paid into the coins at completion or at the final failure, and the HUD
    // and the screens show the same number.
    int currentScore = 0;
    int questBonus = 0;
    bool OkPressed = false;
    bool pauseTime = true;
    float TimeLeft = 30;
    int cutSceneNo = 0;
    int sky = 0;
    bool skybox = true;
    int textureValue = 0;
    int hatNo = 0;
    int TotalScore = 0;
    int C_Player = 0;
    // The minimap's tracked transform is the object this refers to.
    Ref<GameObject> mapScript;
    static inline bool isFirstBuy = false;
    std::vector<cutSceneManager> CutScenes;
    Ref<GameObject> dialogPnl;
    std::vector<Ref<Text>> dialogueText;
    bool inCutScene = false;
    int PlayerLevel = 0;
    bool GameEnd = false;
    bool expGained = false;
    bool Test = false;
    int ForTestLevel = 0;
    int ForTestQuest = 0;
    int ad = 0;
    bool reward = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Escape pauses play (and resumes it from the pause screen); losing the window's focus pauses.
    void Update() override;
    void LateUpdate() override;

    void StartUpChecks();
    Routine CutSceneController(int i);
    void SkipCutScene();
    Routine loadQuest();
    void StartGame();
    void saveData();
    void NextQuest();
    void RetryQuest();
    void ResetGame();
    void TagPlayer(bool val);
    void ReadyPlayer();
    // Waits `sec` seconds and hides `obj`; run it on the behaviour that showed the object.
    static Routine TextInfo(Ref<GameObject> obj, float sec);

    void CheckQuestProgress();
    Routine levelUp(float x);
    void QuestCompleted();
    void QuestFail();
    void GainExp(int exp);
    void AddScore(int points);
    // Experience stops at the level's maximum while the row waiting at `level` is not yet done;
    // only the grant that completes it goes past.
    bool HoldsLevel(int level) const;
    // "Hunting 134 + quest bonus 269 = 403 coins".
    static std::string ScoreLine(int hunting, int bonus);
    void checkForQuest();
    void RaceLost();

    // The screens around play.
    void Pause();
    void Resume();
    void GotoHome();
    void NativeDestroy();
    void RevivePlayer(bool useCash);
    void WatchVideoForReviveAndReward(int val);
    void videoWatched();
    void DoubleReward();
    void OpenCloseCare(bool val);
    // Hides the panel that asks for the kid's care and releases the play it held.
    void CloseCareInfo();
    void EatAnAnimal();
    void DrinkWater();
    void MagicAttack(int id);
    void CallyourClan();
    void CallyourPet();
    Routine waitForAnimation(float x);
    Routine pauseToResume();

    // The row at the current index, or null when the index lies outside the table.
    const QuestReqs* currentRow() const;
    // The row is played only while the player's level equals its level.
    bool rowActive() const;
    // One outcome at a time: while the player lies dead (revive or failure screen) the quest cannot
    // complete, and once completing has begun a death no longer fails it. Whichever comes first wins;
    // an objective met while dead completes after a revive.
    bool PlayerDown() const;
    bool ObjectiveMet() const;
    // A screen that holds play is up (pause, revive, failure, success, rating, end of quests, the
    // objective before its start button, a cut-scene's dialogue, the tutorial); the controls stay
    // hidden under it and no second such screen opens on top.
    bool PlayHeld() const;
    // The object of the character being played, or null.
    GameObject* playedCharacter() const;

    // Check-point and kill labels of the target panel by quest index.
    static std::string CheckPointLabel(int questIndex);
    static std::string KillLabel(int questIndex);
    // Quest indices played with the alternate character.
    static bool UsesCharacter1(int questIndex);
    static bool IsKidCareQuest(int questIndex);
    // What the player reads between rows while the next one waits for a higher level.
    static std::string UnlockHint(int level);

  private:
    void ReportProgression(bool completed);
    // Shows a button's notice (its first child) with a text for a while, unless it is up already.
    void Notice(const Ref<Button>& button, const std::string& text, float seconds);
    GamePlay* playedSurvival() const;
    void ShowScore();
    uint64_t videoSubscription_ = 0;
    bool scorePaid_ = false;
    bool completionGrant_ = false;
    bool hadFocus_ = true;
    int shownCoins_ = -1;
    int shownLevel_ = -1;
};

}  // namespace aq
