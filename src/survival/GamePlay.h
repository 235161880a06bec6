#pragma once

#include <string>
#include <vector>

#include "core/StaticInstance.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;
class Animator;
class Collider;
class QuestManager;
class Button;

// The played character's survival behaviour: meals, drinks, check points and the level-up
// celebration. Lives on the character object tagged "Player".
class GamePlay : public Behaviour, public StaticInstance<GamePlay> {
    AQ_CLASS(GamePlay, Behaviour)
  public:
    Ref<QuestManager> questManager;
    Ref<GameObject> mainModel;
    Ref<Animator> Anim;
    std::string ChangeAnim;
    Ref<GameObject> EatBtn;
    Ref<GameObject> DrinkBtn;
    // The panel of the Eat and Drink buttons: it goes with the other controls, but stays while a
    // meal or a drink runs so that its button's fill shows how far it has come.
    Ref<GameObject> ActionBtns;
    Ref<GameObject> Eatable;
    Ref<GameObject> C_Effect;
    Ref<GameObject> FindParticles;
    Ref<GameObject> swimEffect;
    Ref<GameObject> heartEffect;
    Ref<GameObject> LevelUpPopUp;
    Ref<GameObject> HpEffext;
    Ref<GameObject> MpEffect;
    const Prefab* PopUpsPrefab = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void LateUpdate() override;
    // Counts a check point the played character reached (the cub's too, see CheckPointReach).
    void CheckPoint(Collider& volume);

    // false: begins a meal on `Eatable`; true: ends it (heals, feeds, gives experience).
    void StartEating(bool end);
    Routine Eating(Ref<GameObject> obj);
    // A drink; the quest controller runs it on itself.
    Routine StartDrinking();
    // The level-up celebration; ends by completing the quest or checking for a new one.
    Routine UpgradePlayer();
    Routine ObjectOnOff(Ref<GameObject> Obj, float sec);

    // The Clan and Pet buttons of the first character: from quest index 11 (clan) and 19 (pet)
    // the allies are shown once and the button is spent; before that a notice says when.
    void CallYourClan();
    void CallYourPet();

    bool mealUnderWay() const { return meal_; }
    bool drinkUnderWay() const { return drink_; }
    // Inside a water volume still there to drink from.
    bool inWater();

  private:
    struct AtWork;
    // Shows the controls and puts the player back in play, unless a screen holds play now.
    bool GiveBackPlay(QuestManager& q);
    bool meal_ = false;
    bool drink_ = false;
    // The water volumes the character stands in: a pond may be several, and leaving one of
    // them for the next is not leaving the water.
    std::vector<Ref<Collider>> waters_;
    bool swimming() const;
    void Summoned(const Ref<Button>& button);
    void Locked(const Ref<Button>& button, const char* text);
    QuestManager* quest() const;
};

}  // namespace aq
