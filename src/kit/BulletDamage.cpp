#include "kit/BulletDamage.h"

#include <algorithm>
#include <charconv>

#include "kit/FloatingNumber.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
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
    r.field("drainPercent", &BulletDamage::drainPercent);
    r.field("penetrate", &BulletDamage::penetrate);
    r.field("flinch", &BulletDamage::flinch);
    r.field("inflictStatus", &BulletDamage::inflictStatus);
    r.field("statusId", &BulletDamage::statusId);
    r.field("statusDuration", &BulletDamage::statusDuration);
    r.field("hits", &BulletDamage::hits);
    r.field("spent", &BulletDamage::spent);
    r.method("Setting", &BulletDamage::Setting);
    r.method("Deal", {TypeKind::Ref}, [](BulletDamage& b, std::span<const Value> a) -> std::string {
        GameObject* t = a.empty() ? nullptr : detail::FromValue<GameObject*>(a[0]);
        return t ? b.Deal(*t) : std::string();
    });
}

void BulletDamage::Setting(int str, int mag, std::string tag, GameObject* owner) {
    shooter = owner;
    shooterTag = std::move(tag);
    int value = AttackType == AtkType::Magic ? mag : str;
    int spread = variance > 0 ? random().RangeInt(0, variance) : 0;
    totalDamage = std::max(0, value + damage + spread);
}

bool BulletDamage::Opposes(std::string_view shooterTag, std::string_view targetTag) {
    if (shooterTag == "Player" || shooterTag == "Ally") return targetTag == "Enemy";
    if (shooterTag == "Enemy") return targetTag == "Player" || targetTag == "Ally";
    return false;
}

StatusC* BulletDamage::StatusOf(GameObject& character) { return character.GetComponentInParent<StatusC>(); }

void BulletDamage::PopUp(GameObject& over, const std::string& text, const Color& color, const Prefab* prefab) {
    World& w = over.world();
    Vec3 at = over.transform().position();
    GameObject& o = prefab ? w.Instantiate(*prefab, at, math::Identity()) : w.CreateObject("FloatingNumber");
    if (!prefab) o.transform().setPosition(at);
    FloatingNumber* f = o.GetComponentInChildren<FloatingNumber>();
    if (!f) f = &o.AddComponent<FloatingNumber>();
    f->SetText(text);
    f->color = color;
}

void BulletDamage::OnTriggerEnter(Collider& other) {
    if (spent) return;
    GameObject& target = other.gameObject();
    if (!Opposes(shooterTag, target.tag())) return;
    StatusC* st = StatusOf(target);
    if (!st) return;
    // One hit per character per attack object, even when it has several colliders.
    Handle key = st->gameObject().handle();
    if (std::find(hitTargets_.begin(), hitTargets_.end(), key) != hitTargets_.end()) return;
    if (Deal(target).empty()) return;
    hitTargets_.push_back(key);
    if (!penetrate) {
        spent = true;
        world().Destroy(&gameObject());
    }
}

std::string BulletDamage::Deal(GameObject& target) {
    if (!Opposes(shooterTag, target.tag())) return {};
    StatusC* st = StatusOf(target);
    // A dead body no longer takes hits; the blow goes through it.
    if (!st || st->dead) return {};
    GameObject& body = st->gameObject();

    bool magic = AttackType == AtkType::Magic;
    std::string text = magic ? st->OnMagicDamage(totalDamage, element) : st->OnDamage(totalDamage, element);
    ++hits;

    int dealt = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), dealt);
    bool numeric = ec == std::errc() && p == text.data() + text.size();
    Color color = !numeric ? Color{0.8f, 0.8f, 0.8f, 1} : magic ? Color{0.4f, 0.7f, 1, 1} : Color{1, 1, 1, 1};
    if (body.CompareTag("Player") && numeric) color = Color{1, 0.3f, 0.2f, 1};
    PopUp(body, text, color, popup);

    if (numeric && drainPercent > 0 && shooter) {
        int heal = dealt * drainPercent / 100;
        if (StatusC* own = shooter->GetComponent<StatusC>(); own && heal > 0) {
            own->Heal(heal, 0);
            PopUp(*shooter, std::to_string(heal), Color{0, 1, 0, 1}, popup);
        }
    }
    if (flinch && numeric) body.SendMessage("Flinch");
    if (inflictStatus && numeric) {
        st->ApplyAbnormalStat(statusId, statusDuration);
    }
    return text;
}

}  // namespace aq
