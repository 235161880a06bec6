#pragma once

#include <string>
#include <vector>

#include "core/StaticInstance.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "status/SkillSetting.h"
#include "status/whileAtk.h"

namespace aq {

class CharacterMotor;
class FollowCamera;
class GameObject;
class QuestManager;
class StatusC;
class Transform;

// The player's attacks: melee combo hits on key A, skill casts from the selected slot, aiming,
// the hurt reaction, the player's camera, and the two magic buttons with their saved charges.
class AttackTriggerC : public Behaviour, public StaticInstance<AttackTriggerC> {
    AQ_CLASS(AttackTriggerC, Behaviour)
  public:
    enum class AimType { Normal = 0, Raycast = 1 };

    struct AtkSound {
        std::vector<AudioClip> attackComboVoice = std::vector<AudioClip>(3);
        AudioClip magicCastVoice;
        AudioClip hurtVoice;
        static void Reflect(Fields<AtkSound>& r);
    };

    // Forward push of a melee dash, units per second.
    static constexpr float kDashSpeed = 5;
    // A combo press this long after nextFire starts the combo over.
    static constexpr float kComboReset = 0.5f;

    Ref<GameObject> mainModel;
    Ref<QuestManager> QM;
    Ref<Transform> attackPoint;
    Ref<Transform> cameraZoomPoint;
    const Prefab* attackPrefab = nullptr;
    bool useKinetra = false;
    whileAtk whileAttack = whileAtk::MeleeFwd;
    AimType aimingType = AimType::Normal;
    bool atkDelay = false;
    bool freeze = false;
    float attackSpeed = 0.15f;
    float nextFire = 0;
    float atkDelay1 = 0.1f;
    std::vector<std::string> attackCombo = std::vector<std::string>(3);
    float attackAnimationSpeed = 1;
    std::vector<SkillSetting> skill = std::vector<SkillSetting>(3);
    bool isAttacking = false;
    std::string hurt;
    bool meleefwd = false;
    bool isCasting = false;
    int c = 0;
    int conCombo = 0;
    Ref<Transform> Maincam;
    Ref<Transform> OtherCam;
    const Prefab* MaincamPrefab = nullptr;
    const Prefab* attackPointPrefab = nullptr;
    int str = 0;
    int matk = 0;
    bool flinch = false;
    int skillEquip = 0;
    AtkSound sound;
    Ref<GameObject> pet;
    Ref<GameObject> castEff;
    int currentAttackId = 0;
    // A combo turns the character at once toward the nearest living enemy in front of it (within
    // 90 degrees of its facing) this close, so a swipe lands on what the player meant to hit.
    float faceReach = 4;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Routine AttackCombo();
    Routine MeleeDash();
    Routine MagicSkill(int skillID);
    Routine KnockBack();
    void Aiming();
    void Flinch(Vec3 dir);
    void WhileAttackSet(int watk);
    // Turns toward the nearest living enemy in front within faceReach; false when there is none.
    bool FaceNearestEnemy();

    void MagicAttack(int id);
    Routine attackDisabler(int id);
    void watchVideoReward();
    void UpdateAttacksLeft();

    // Mana a cast from the slot costs after the status's mpReduce.
    int SkillCost(int skillID) const;
    // The status holds enough mana for a cast from the slot.
    bool CanPayFor(int skillID) const;

    StatusC* status() const;
    CharacterMotor* motor() const;
    FollowCamera* followCamera() const;

  private:
    QuestManager* quest() const;
    void SetControl(bool on);
    void RefreshAttackValues();
    float GameTime() const;
    static std::string CountKey(int id);

    std::vector<GameObject*> enemies_;  // reused by each swipe's look for the nearest enemy
};

}  // namespace aq
