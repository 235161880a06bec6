#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace aq {

class Collider;
class GameObject;
class StatusC;

// The damage of one attack object. The attacker hands it its attack values, its side's tag and
// itself through Setting; the first touch of each opposing character deals the damage, shows the
// result over it and ends the object, unless the object penetrates (then it goes on and hits each
// character once).
class BulletDamage : public Behaviour {
    AQ_CLASS(BulletDamage, Behaviour)
  public:
    enum class AtkType { Physic = 0, Magic = 1 };

    AtkType AttackType = AtkType::Physic;
    int damage = 10;   // the object's own base damage, added to the attacker's value
    int variance = 5;  // a uniform extra from 0 to this, drawn once by Setting
    int element = 0;   // index into the target's element table
    int totalDamage = 0;
    Ref<GameObject> shooter;
    std::string shooterTag = "Player";
    const Prefab* hitEffect = nullptr;    // shown by the movers that end the object
    const Prefab* popup = nullptr;        // floating-number template; a plain one is made when unset
    std::string hitSparks = "HitSparks";  // the particle burst where a blow lands ("" for none)
    int drainPercent = 0;                 // percent of the damage dealt that heals the shooter
    bool penetrate = false;
    bool flinch = false;         // the target hears "Flinch"
    bool inflictStatus = false;  // also start an abnormal status on the target
    int statusId = 0;            // 0 poison, 1 silence, 2 stun, 3 webbed up
    float statusDuration = 5;
    float lifeTime = 0;  // seconds before the object ends itself; 0 leaves that to its movers
    int hits = 0;        // characters damaged so far
    bool spent = false;  // a non-penetrating object that has hit already

    void Setting(int str, int mag, std::string tag, GameObject* owner);
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(Collision& c) override;

    // Deals totalDamage to the character that `part` belongs to, once per attack object; returns
    // the text shown over it, or "" when it is no target (same side, no status, dead, hit already).
    std::string Hit(GameObject& part);
    // Deals totalDamage to one character without the once-per-target bookkeeping.
    std::string Deal(GameObject& part);

    // "Player" and "Ally" attacks hit "Enemy"; "Enemy" attacks hit "Player" and "Ally".
    static bool Opposes(std::string_view shooterTag, std::string_view targetTag);
    // The status of the character a collider belongs to (on its object or up its parents).
    static StatusC* StatusOf(GameObject& part);
    // Shows a text over a character for a short while (the floating-number popup).
    static void PopUp(GameObject& over, const std::string& text, const Color& color, const Prefab* prefab);

  private:
    void Touch(GameObject& part);
    std::vector<Handle> hitTargets_;
};

}  // namespace aq
