#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;
class GamePlay;
class QuestManager;

// The status of every fighting character: stats, health, mana, experience, level, the flags of the
// running effects and buffs, damage, healing and death.
class StatusC : public Behaviour {
    AQ_CLASS(StatusC, Behaviour)
  public:
    // What a level-up adds: the experience to the next level grows by a draw from this range.
    static constexpr int kMaxExpGrowthMin = 25, kMaxExpGrowthMax = 39;
    static constexpr int kHealthPerLevel = 7, kManaPerLevel = 3;
    // The score a kill adds to the quest's.
    static constexpr int kKillScoreMin = 75, kKillScoreMax = 149;

    // Damage percentage of one element number: 100 normal, 200 double, 50 half.
    struct elem {
        std::string elementName;
        int effective = 100;
        static void Reflect(Fields<elem>& r);
    };
    // Percentage points taken off the chance of each effect.
    struct Resist {
        int poisonResist = 0;
        int silenceResist = 0;
        int webResist = 0;
        int stunResist = 0;
        Resist operator+(const Resist& o) const {
            return {poisonResist + o.poisonResist, silenceResist + o.silenceResist, webResist + o.webResist,
                    stunResist + o.stunResist};
        }
        static void Reflect(Fields<Resist>& r);
    };
    struct HiddenStat {
        bool doubleJump = false;
        int drainTouch = 0;
        int autoGuard = 0;
        int mpReduce = 0;
        static void Reflect(Fields<HiddenStat>& r);
    };

    std::string characterName;
    int characterId = 0;
    int level = 1;
    int atk = 0;
    int def = 0;
    int matk = 0;
    int mdef = 0;
    int exp = 0;
    int maxExp = 100;
    int maxHealth = 0;
    int health = 0;
    int maxMana = 100;
    float mana = 100.0f;
    int statusPoint = 0;
    int skillPoint = 0;
    bool dead = false;
    bool immortal = false;
    bool temp = false;
    Ref<QuestManager> Quest;
    Ref<GamePlay> manager;
    Ref<GameObject> player;
    std::string popDamage;
    const Prefab* Popup = nullptr;
    Ref<GameObject> mainModel;
    int addAtk = 0;
    int addDef = 0;
    int addMatk = 0;
    int addMdef = 0;
    const Prefab* deathBody = nullptr;
    std::string DeathAnimation;
    std::string spawnPointName;
    int buffAtk = 0;
    int buffDef = 0;
    int buffMatk = 0;
    int buffMdef = 0;
    int weaponAtk = 0;
    int weaponMatk = 0;
    bool poison = false;
    bool iced = false;
    bool silence = false;
    bool web = false;
    bool stun = false;
    bool freeze = false;
    bool dodge = false;
    bool brave = false;
    bool barrier = false;
    bool mbarrier = false;
    bool faith = false;
    const Prefab* poisonEffect = nullptr;
    const Prefab* silenceEffect = nullptr;
    const Prefab* stunEffect = nullptr;
    const Prefab* webbedUpEffect = nullptr;
    std::string stunAnimation;
    std::string webbedUpAnimation;
    std::string icedUpAnimation;
    std::vector<elem> elementEffective = std::vector<elem>(5);
    Resist statusResist;
    Resist eqResist;
    Resist totalResist;
    HiddenStat hiddenStatus;
    bool useKinetra = false;
    std::string sendMsgWhenDead;

    void Awake() override;
    // Deactivation (or the status being switched off at death) ends the running effects and buffs.
    void OnDisable() override;

    void CalculateStatus();
    std::string OnDamage(int amount, int element);
    std::string OnMagicDamage(int amount, int element);
    void Heal(int hp, int mp);
    void gainEXP(int gain);
    void LevelUp(int remainingEXP);
    void Death();
    // 0 poison (dur: ticks), 1 silence, 2 stun, 3 webbed up (dur: seconds), 4 iced (dur: ticks).
    void ApplyAbnormalStat(int statId, float dur);
    // 1 barrier, 2 magic barrier, 3 brave, 4 faith.
    void ApplyBuff(int statId, float dur, int amount);

    // The timed routines behind the two operations above.
    Routine OnPoison(int hurtTime);
    Routine OnSilence(float dur);
    Routine OnStun(float dur);
    Routine OnWebbedUp(float dur);
    Routine OnIced(int hurtTime);
    Routine OnBarrier(int amount, float dur);
    Routine OnMagicBarrier(int amount, float dur);
    Routine OnBrave(int amount, float dur);
    Routine OnFaith(int amount, float dur);

    // Ends every running effect and buff at once: flags down, buff amounts back to 0, effect
    // objects removed. Death and deactivation call it.
    void EndEffects();

    // Kills in each quest index count only for enemies whose name holds one of these words;
    // an index with no words counts every enemy.
    static bool PassesKillFilter(int questIndex, const std::string& enemyName);
    // The name parts a row's kills must hold; empty for a row that counts every kill.
    static std::span<const std::string_view> KillFilter(int questIndex);

  private:
    // Which effect or buff a routine belongs to, for ending it early.
    enum Effect { kPoison, kSilence, kStun, kWeb, kIce, kBarrier, kMagicBarrier, kBrave, kFaith, kEffects };

    bool ChanceRoll(int resist);
    bool& FlagOf(Effect which);
    void Run(Effect which, Routine routine);
    // A copy of the template on the character that follows it; `ownRotation` keeps the
    // template's rotation, otherwise it takes the character's.
    void PlaceEffect(Effect which, const Prefab* effect, bool ownRotation);
    void RemoveEffect(Effect which);
    void PlayEffectClip(const std::string& clip, bool iced);
    void StopEffectClip(const std::string& clip);
    // Stun and web: the same hold on the character, each under its own flag.
    Routine Hold(Effect which, float dur);
    Routine Buff(Effect which, int amount, float dur);

    std::string TakeDamage(int amount, int element, bool magic);
    QuestManager* quest() const;
    void RefreshExpDisplay();
    void DeathOfPlayer(QuestManager* q);
    void DeathOfAlly();
    void DeathOfEnemy(QuestManager* q);
    void StopBody();

    RoutineId effectRoutine_[kEffects] = {};
    Ref<GameObject> effectObject_[kEffects];
};

}  // namespace aq
