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

    void CalculateStatus();
    std::string OnDamage(int amount, int element);
    std::string OnMagicDamage(int amount, int element);
    void Heal(int hp, int mp);
    void gainEXP(int gain);
    void LevelUp(int remainingEXP);
    void Death();
    // Timed effects and buffs come with their own routines later; for now they change nothing.
    void ApplyAbnormalStat(int statId, float dur);
    void ApplyBuff(int statId, float dur, int amount);

    // Kills in each quest index count only for enemies whose name holds one of these words;
    // an index with no words counts every enemy.
    static bool PassesKillFilter(int questIndex, const std::string& enemyName);
    // The name parts a row's kills must hold; empty for a row that counts every kill.
    static std::span<const std::string_view> KillFilter(int questIndex);

  private:
    std::string TakeDamage(int amount, int element, bool magic);
    QuestManager* quest() const;
    void RefreshExpDisplay();
    void DeathOfPlayer(QuestManager* q);
    void DeathOfAlly();
    void DeathOfEnemy(QuestManager* q);
    void StopBody();
};

}  // namespace aq
