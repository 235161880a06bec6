#pragma once

#include <string>
#include <vector>

#include "core/StaticInstance.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "quest/QuestReqs.h"
#include "quest/cutSceneManager.h"

namespace aq {

class GameObject;
class StatusC;

// The spine of a level scene: picks and places the played character, types the objective,
// starts play, counts progress, completes or fails the quest and leaves the scene.
class QuestManager : public Behaviour, public StaticInstance<QuestManager> {
    AQ_CLASS(QuestManager, Behaviour)
  public:
    std::vector<Ref<GameObject>> Player;
    std::vector<QuestReqs> Quest;
    Ref<GameObject> WildAnimals;
    Ref<GameObject> Clans;
    std::vector<Ref<GameObject>> PlayerSkin;
    std::vector<std::string> P_Tex;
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
    // Texts and buttons are the objects that carry them.
    Ref<GameObject> QuestDiscription;
    Ref<GameObject> InstructionalDiscription;
    Ref<GameObject> TargetText;
    Ref<GameObject> scoreOnSuccess;
    Ref<GameObject> scoreOnFail;
    Ref<GameObject> ScoreOnDead;
    Ref<GameObject> CountDownText;
    Ref<GameObject> CurrentScore;
    Ref<GameObject> pauseBtn;
    Ref<GameObject> resumeBtn;
    Ref<GameObject> nextLevelBtn;
    Ref<GameObject> DblRwrd;
    Ref<GameObject> ClanBtn;
    Ref<GameObject> PetBtn;
    Ref<GameObject> CareBtn;
    Ref<GameObject> FireBallAttackBtn;
    Ref<GameObject> EnergyBallAttackBtn;
    std::vector<Ref<GameObject>> AttacksLeft = std::vector<Ref<GameObject>>(2);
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
    int currentScore = 0;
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
    std::vector<Ref<GameObject>> dialogueText;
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
    void OnDestroy() override;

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
    void checkForQuest();
    void RaceLost();

    // The row at the current index, or null when the index lies outside the table.
    const QuestReqs* currentRow() const;
    // The row is played only while the player's level equals its level.
    bool rowActive() const;
    // The object of the character being played, or null.
    GameObject* playedCharacter() const;

    // Check-point and kill labels of the target panel by quest index.
    static std::string CheckPointLabel(int questIndex);
    static std::string KillLabel(int questIndex);
    // Quest indices played with the alternate character.
    static bool UsesCharacter1(int questIndex);
    static bool IsKidCareQuest(int questIndex);

  private:
    void ReportProgression(bool completed);
    void RefreshTarget();
};

}  // namespace aq
