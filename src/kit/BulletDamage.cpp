/*
 * Carries one attack from its setup to its effects on a character. Setting fixes the side and the
 * total before contact; trigger and collision events then meet in Touch, which calls Hit and ends
 * a non-penetrating object after a hit. Hit keeps the list of characters already struck, while
 * Deal checks the target, applies the damage and adds popup, sparks, drain, flinch and status.
 * Callers that need repeated blows use Deal directly.
 */
#include "kit/BulletDamage.h"

#include <algorithm>
#include <charconv>

#include "kit/FloatingNumber.h"
#include "platform/engine/ParticleField.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(BulletDamage) {
    r.field("AttackType", &BulletDamage::AttackType);
    r.field("damage", &BulletDamage::damage);
    r.field("variance", &BulletDamage::variance);
    r.field("element", &BulletDamage::element);
    r.field("totalDamage", &BulletDamage::totalDamage);
    r.field("shooter", &BulletDamage::shooter);
    r.field("shooterTag", &BulletDamage::shooterTag);
    r.field("hitEffect", &BulletDamage::hitEffect);
    r.field("popup", &BulletDamage::popup);
    r.field("hitSparks", &BulletDamage::hitSparks);
    r.field("drainPercent", &BulletDamage::drainPercent);
    r.field("penetrate", &BulletDamage::penetrate);
    r.field("flinch", &BulletDamage::flinch);
    r.field("inflictStatus", &BulletDamage::inflictStatus);
    r.field("statusId", &BulletDamage::statusId);
    r.field("statusDuration", &BulletDamage::statusDuration);
    r.field("lifeTime", &BulletDamage::lifeTime);
    r.field("hits", &BulletDamage::hits);
    r.field("spent", &BulletDamage::spent);
    r.method("Setting", &BulletDamage::Setting);
    r.method("Hit", {TypeKind::Ref}, [](BulletDamage& b, std::span<const Value> a) -> std::string {
        // A missing argument or one that yields no object returns the same empty text as a refused
        // hit.
        GameObject* part = a.empty() ? nullptr : detail::FromValue<GameObject*>(a[0]);
        return part ? b.Hit(*part) : std::string();
    });
}

namespace {
const Color kPlain{1, 1, 1, 1};
const Color kMagic{0.4f, 0.7f, 1, 1};
const Color kHurt{1, 0.3f, 0.2f, 1};  // damage taken by the player's side
const Color kMiss{0.8f, 0.8f, 0.8f, 1};
const Color kHealed{0, 1, 0, 1};

// True only when the whole text is one integer: "12" passes, while "12x" or a word fails. Deal
// uses this to tell a landed blow from a miss.
bool ParseDamage(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

void BulletDamage::Setting(int str, int mag, std::string tag, GameObject* owner) {
    shooter = owner;
    shooterTag = std::move(tag);
    int value = AttackType == AtkType::Magic ? mag : str;
    // Drawn here and not per hit, so a penetrating object brings the same total to each character.
    // With str 20, damage 10 and variance 5, a physical attack totals 30 to 35.
    int spread = variance > 0 ? random().RangeInt(0, variance) : 0;
    totalDamage = std::max(0, value + damage + spread);
}

void BulletDamage::Awake() {
    // Attack objects are reused: each one hits afresh.
    hits = 0;
    spent = false;
    hitTargets_.clear();
}

void BulletDamage::Start() {
    if (lifeTime > 0) world().Destroy(&gameObject(), lifeTime);
}

// A tag outside these three sides opposes nobody, and an untagged target is refused by both
// branches.
bool BulletDamage::Opposes(std::string_view shooterTag, std::string_view targetTag) {
    if (shooterTag == "Player" || shooterTag == "Ally") return targetTag == "Enemy";
    if (shooterTag == "Enemy") return targetTag == "Player" || targetTag == "Ally";
    return false;
}

StatusC* BulletDamage::StatusOf(GameObject& part) {
    return part.GetComponentInParent<StatusC>();
}

void BulletDamage::PopUp(GameObject& over, const std::string& text, const Color& color,
                         const Prefab* prefab) {
    // Hits come every few seconds: the numbers are reused.
    static const Prefab* const plain =
        Prefab::Register("DamageNumber", [](GameObject& root) { root.AddComponent<FloatingNumber>(); });
    World& w = over.world();
    GameObject& o =
        w.InstantiatePooled(prefab ? *prefab : *plain, over.transform().position(), math::Identity());
    FloatingNumber* f = o.GetComponentInChildren<FloatingNumber>();
    // A template without a FloatingNumber gets one on the spot. Text and colour are then set on
    // each call, since a pooled object may still hold those of its last use.
    if (!f) f = &o.AddComponent<FloatingNumber>();
    f->text = text;
    f->color = color;
}

void BulletDamage::OnTriggerEnter(Collider& other) {
    Touch(other.gameObject());
}

void BulletDamage::OnCollisionEnter(Collision& c) {
    if (c.gameObject) Touch(*c.gameObject);
}

void BulletDamage::Touch(GameObject& part) {
    if (spent) return;
    // An empty result means nothing was struck, such as scenery or a character of the same side,
    // so the object carries on.
    if (Hit(part).empty() || penetrate) return;
    // Set before the destroy call, so any contact reported while the object still exists is
    // ignored.
    spent = true;
    world().Destroy(&gameObject());
}

std::string BulletDamage::Hit(GameObject& part) {
    StatusC* st = StatusOf(part);
    if (!st) return {};
    // One hit per character, even when the character has several colliders.
    Handle key = st->gameObject().handle();
    if (std::find(hitTargets_.begin(), hitTargets_.end(), key) != hitTargets_.end()) return {};
    std::string text = Deal(part);
    // Remembered only when Deal returned a text. A refused character can still be hit later,
    // whereas a miss uses up its one hit.
    if (!text.empty()) hitTargets_.push_back(key);
    return text;
}

std::string BulletDamage::Deal(GameObject& part) {
    StatusC* st = StatusOf(part);
    // The side is the character's, not the collider's: a hit box on a child needs no tag of its own.
    // A dead body no longer takes hits; the blow goes through it.
    if (!st || st->dead || !Opposes(shooterTag, st->gameObject().tag())) return {};
    GameObject& body = st->gameObject();

    bool magic = AttackType == AtkType::Magic;
    // The status works out the final result and reports it as text, so the amount dealt is read
    // back from that text and may differ from totalDamage.
    std::string text = magic ? st->OnMagicDamage(totalDamage, element) : st->OnDamage(totalDamage, element);
    ++hits;

    int dealt = 0;
    bool landed = ParseDamage(text, dealt);
    // The colour follows the target: enemies show white for physical and blue for magic damage,
    // other targets red, and a miss is grey whoever it was.
    Color color = !landed ? kMiss : body.CompareTag("Enemy") ? (magic ? kMagic : kPlain) : kHurt;
    PopUp(body, text, color, popup);
    // A miss keeps its popup and its place in the hit count but causes no sparks, drain, flinch or
    // status.
    if (!landed) return text;
    if (!hitSparks.empty()) {
        // On the side of the body the blow came from, flying back toward it.
        const Vec3 middle = body.transform().position() + Vec3(0, 0.6f, 0);
        const Vec3 from =
            shooter ? shooter->transform().position() + Vec3(0, 0.6f, 0) : transform().position();
        Vec3 back = from - middle;
        back.y = 0;
        const float len = glm::length(back);
        // Below a thousandth of a unit there is no usable direction, and dividing would blow up;
        // the burst then simply goes upward. Otherwise a shooter 3 units along x gives (1, 0, 0),
        // and the sparks start 0.6 units out on that side.
        back = len > 1e-3f ? back / len : Vec3(0, 0, 0);
        ParticleField::Burst(world(), hitSparks, middle + back * 0.6f, back + Vec3(0, 0.6f, 0));
    }

    if (drainPercent > 0 && shooter) {
        // Integer division drops fractions: at 10 percent, 35 dealt heals 3, while 9 dealt heals 0
        // and shows no number.
        int heal = dealt * drainPercent / 100;
        if (StatusC* own = shooter->GetComponent<StatusC>(); own && heal > 0 && !own->dead) {
            own->Heal(heal, 0);
            PopUp(*shooter, std::to_string(heal), kHealed, popup);
        }
    }
    // A blow that killed its target leaves the body alone.
    if (flinch && !st->dead) body.SendMessage("Flinch");
    if (inflictStatus && !st->dead) st->ApplyAbnormalStat(statusId, statusDuration);
    return text;
}

}  // namespace aq
