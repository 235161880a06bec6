/*
 * Keeps one equipment index per slot and turns the worn set into status values, recomputed as a
 * whole at each change instead of adjusted by differences. EquipItem and UnEquip change a slot and
 * then call SettingEquipment, which sums the slots and has the status recalculate. A weapon also
 * goes through ArmWeapon, which sets up whichever attack and animation components the object has.
 * UseItem is separate: it reads the database's usable list and changes the status's own stats
 * directly.
 */
#include "kit/Inventory.h"

#include "combat/AttackTriggerC.h"
#include "combat/PlayerAnimationC.h"
#include "combat/PlayerKinetraAnimationC.h"
#include "platform/engine/World.h"
#include "status/ItemDataC.h"

namespace aq {

AQ_REGISTER(Inventory) {
    r.field("database", &Inventory::database);
    r.field("status", &Inventory::status);
    r.field("weaponEquip", &Inventory::weaponEquip);
    r.field("armorEquip", &Inventory::armorEquip);
    r.field("accessoryEquip", &Inventory::accessoryEquip);
    r.method("EquipItem", &Inventory::EquipItem);
    r.method("UnEquip", &Inventory::UnEquip);
    r.method("UseItem", &Inventory::UseItem);
    r.method("SettingEquipment", &Inventory::SettingEquipment);
}

namespace {
// The bounds check lets an empty slot (-1), an index past the end and a missing database all come
// back as null, so callers need one test. The pointer leads into the database's own vector and
// should not be kept while that list may change.
const ItemDataC::Equip* Piece(ItemDataC* db, int id) {
    if (!db || id < 0 || id >= static_cast<int>(db->equipment.size())) return nullptr;
    return &db->equipment[static_cast<size_t>(id)];
}
}  // namespace

// The result of the search is kept, and while none is found each call searches again.
ItemDataC* Inventory::Database() {
    if (!database) database = world().FindObjectOfType<ItemDataC>();
    return database.get();
}

void Inventory::Start() {
    if (!status) status = GetComponent<StatusC>();
    // What the scene put on the character at the start is worn from the first frame. With nothing
    // worn the status is left alone: a recomputation would drop bonuses others put on its totals.
    if (weaponEquip < 0 && armorEquip < 0 && accessoryEquip < 0) return;
    SettingEquipment();
    if (Piece(Database(), weaponEquip)) ArmWeapon(weaponEquip);
}

bool Inventory::EquipItem(int id) {
    const ItemDataC::Equip* e = Piece(Database(), id);
    if (!e) {
        log().Write("No equipment " + std::to_string(id) + " in the item database");
        return false;
    }
    // The new index simply overwrites the slot, so whatever was worn there drops out of the next
    // sum.
    switch (e->EquipmentType) {
        case ItemDataC::EqType::Weapon:
            weaponEquip = id;
            ArmWeapon(id);
            break;
        case ItemDataC::EqType::Armor:
            armorEquip = id;
            break;
        case ItemDataC::EqType::Accessory:
            accessoryEquip = id;
            break;
    }
    SettingEquipment();
    return true;
}

// A slot number other than 0 to 2 clears nothing, but the sums are still recomputed.
void Inventory::UnEquip(int slot) {
    if (slot == 0) weaponEquip = -1;
    if (slot == 1) armorEquip = -1;
    if (slot == 2) accessoryEquip = -1;
    SettingEquipment();
}

void Inventory::SettingEquipment() {
    StatusC* st = status.get();
    if (!st) return;
    // The status's own hidden stats and resistances (editor values) stay under the equipment's.
    if (!ownTaken_) {
        // Taken once, before the first write to hiddenStatus below. Taken on each call, it would
        // include the equipment's share: with an own autoGuard of 5 and an item giving 10, the
        // first call gives 15 and a second would give 25.
        ownHidden_ = st->hiddenStatus;
        ownResist_ = st->statusResist;
        ownTaken_ = true;
    }
    ItemDataC* db = Database();
    int atk = 0, def = 0, matk = 0, mdef = 0;
    StatusC::Resist resist;
    StatusC::HiddenStat hidden = ownHidden_;
    // Empty slots are skipped. A weapon with attack 10 and an accessory with attack 3 give 13, and
    // one piece with double jump is enough to grant it.
    for (int id : {weaponEquip, armorEquip, accessoryEquip}) {
        const ItemDataC::Equip* e = Piece(db, id);
        if (!e) continue;
        atk += e->attack;
        def += e->defense;
        matk += e->magicAttack;
        mdef += e->magicDefense;
        resist = resist + e->statusResist;
        hidden.doubleJump = hidden.doubleJump || e->canDoubleJump;
        hidden.autoGuard += e->autoGuard;
        hidden.drainTouch += e->drainTouch;
        hidden.mpReduce += e->mpReduce;
    }
    // These are assigned, not added, so calling this again with the same items gives the same
    // values.
    st->weaponAtk = atk;
    st->addDef = def;
    st->weaponMatk = matk;
    st->addMdef = mdef;
    st->eqResist = resist;
    st->hiddenStatus = hidden;
    st->CalculateStatus();
}

void Inventory::ArmWeapon(int id) {
    const ItemDataC::Equip* e = Piece(Database(), id);
    if (!e) return;
    if (auto* attack = GetComponent<AttackTriggerC>()) {
        // A weapon without an attack prefab leaves the present one in place, while the combo,
        // speed, delay and movement mode are always replaced.
        if (e->attackPrefab) attack->attackPrefab = e->attackPrefab;
        attack->attackCombo = e->attackCombo;
        attack->attackSpeed = e->attackSpeed;
        attack->atkDelay1 = e->attackDelay;
        attack->WhileAttackSet(static_cast<int>(e->whileAttack));
    }
    if (auto* kinetra = GetComponent<PlayerKinetraAnimationC>())
        kinetra->SetWeaponType(e->weaponType, e->idleAnimation);
    if (auto* clips = GetComponent<PlayerAnimationC>()) {
        // An empty clip name in the item keeps the clip already set, so a weapon needs to name
        // only the clips it changes.
        auto take = [](std::string& clip, const std::string& weapons) {
            if (!weapons.empty()) clip = weapons;
        };
        take(clips->idle, e->idleAnimation);
        take(clips->run, e->runAnimation);
        take(clips->right, e->rightAnimation);
        take(clips->left, e->leftAnimation);
        take(clips->back, e->backAnimation);
        take(clips->jump, e->jumpAnimation);
        // Comes after the clip names are replaced, so that it works on the new ones.
        clips->AnimationSpeedSet();
    }
}

bool Inventory::UseItem(int id) {
    ItemDataC* db = Database();
    StatusC* st = status.get();
    if (!db || !st || id < 0 || id >= static_cast<int>(db->usableItem.size())) return false;
    const ItemDataC::Usable& u = db->usableItem[static_cast<size_t>(id)];
    if (u.unusable) return false;
    st->Heal(u.hpRecover, u.mpRecover);
    // The gains go into the status's own stats, not the equipment fields, so SettingEquipment does
    // not overwrite them. They add up: an item with atkPlus 2 used twice adds 4.
    st->atk += u.atkPlus;
    st->def += u.defPlus;
    st->matk += u.matkPlus;
    st->mdef += u.mdefPlus;
    st->CalculateStatus();
    // Sent last, so receivers on this object run after the healing and the recalculation.
    if (!u.sendMsg.empty()) gameObject().SendMessage(u.sendMsg);
    return true;
}

}  // namespace aq
