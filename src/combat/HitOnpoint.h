#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/physics/RaycastHit.h"
#include "platform/services/Broadcast.h"

namespace aq {

class Button;
class GameObject;
class QuestManager;
class Text;

// The super attack, on the player character: the world slows to a crawl while the player picks
// up to four marked enemies by touching them, then a special attack kills them one after another.
// Attacks left are saved; with none left a panel offers one for a video.
class HitOnpoint : public Behaviour {
    AQ_CLASS(HitOnpoint, Behaviour)
  public:
    static constexpr int kMaxPicks = 4;

    RaycastHit hit;  // valid only in the frame of the pick
    bool GetTarget = false;
    Ref<GameObject> CastEffect;
    int AttackLeft = 0;
    Ref<GameObject> WatchVideoMsg;
    Ref<Text> AttackLeftText;
    const Prefab* SpecialAttackPrefab = nullptr;
    Ref<QuestManager> QM;
    std::vector<Ref<GameObject>> EnemiesPicked = std::vector<Ref<GameObject>>(kMaxPicks);
    int noOfEnemies = 0;
    Ref<Button> attackBtn;
    // Shown while the player picks (the cancel control and a hint); hidden at launch or cancel.
    Ref<GameObject> SelectPanel;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void GetTargets();
    void BeginSuperAttack();
    void CancelAttack();
    void EndAttack();
    Routine AttackInProgress();
    void watchVideo();
    void watchVideoReward();
    void UpdateAttacks(int x);
    // The offer panel's control: plays a rewarded video; its completion grants the attack.
    void WatchVideoForAttack();
    // The offer declined: back to play with nothing granted.
    void CloseOffer();

  private:
    void Pick(const Vec2& screen);
    void ShowGame(bool on);
    void ClearPicks();
    bool videoAsked_ = false;
    SubscriptionToken videoSubscription_ = kNoSubscription;
};

}  // namespace aq
