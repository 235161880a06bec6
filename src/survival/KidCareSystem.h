#pragma once

#include <string>
#include <vector>

#include "core/StaticInstance.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "survival/Item_Type.h"

namespace aq {

class Animator;
class DragDropScript;
class GameObject;
class Image;
class QuestManager;
class Text;

// The care screen of the kid quests: bones feed the kid, toys and the washing item cheer it up.
// Meals count towards the quest's feedings, plays and washes towards its check points; a short
// guide of hand icons and texts walks the player through it.
class KidCareSystem : public Behaviour, public StaticInstance<KidCareSystem> {
    AQ_CLASS(KidCareSystem, Behaviour)
  public:
    Ref<QuestManager> QM;
    Ref<GameObject> Kid;
    // Taken from the kid when left empty; bool parameters "Eat", "Happy" and "Drink".
    Ref<Animator> anim;
    Ref<GameObject> MainCanvas;
    Ref<GameObject> eatEffect;
    Ref<GameObject> joyEffect;
    Ref<GameObject> washEffect;
    Ref<GameObject> FoodDropEffect;
    Ref<GameObject> ToyDropEffect;
    Ref<GameObject> BoneBeingEaten;
    Ref<GameObject> ToyBeingPlayedWith;
    Ref<GameObject> GuidePnl;
    std::vector<std::string> instructions;
    std::vector<Ref<GameObject>> HandIcons;
    // Each counter's first child is its notice.
    Ref<Text> BonesLeft;
    Ref<Text> ToysLeft;
    Ref<Text> WashLeft;
    int BonesCount = 0;
    int ToysCount = 0;
    int washCount = 0;
    float m_ball = 0;
    float m_wash = 0;
    Ref<Image> Hunger;
    Ref<Image> Mood;
    float cp = 0;
    float joys = 0;
    bool inAction = false;
    int step = 0;
    bool Tut = true;

    void Awake() override;
    void OnDestroy() override;

    void UpdateStats();
    void CheckWhatIsPickedOrDropped(Item_Type Type, bool isDropped);
    void PerformAction(Item_Type Type, DragDropScript* Obj);
    void SetBtns();

    Routine BeginEating(Ref<GameObject> obj, Item_Type type);
    Routine StartPlaying(Ref<GameObject> obj);
    Routine StartWash(Ref<GameObject> obj);
    Routine ResetItem(Ref<DragDropScript> Obj);

    void initiateTutorial();
    void nextStep();
    void watchVideoToGetItems(int id);
    void GiveReward(int id);

    // The row's feedings and check points (0 without a quest controller or a row).
    int eatsNeeded() const;
    int checkPointsNeeded() const;

  private:
    // Raises a bar by 0.01 every 0.1 s until it reaches the target (a bar never passes 1).
    Routine Fill(Ref<Image> bar, float target);
    void SetPose(const char* parameter, bool on);
};

}  // namespace aq
