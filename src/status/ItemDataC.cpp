/*
 * Gives the reflection system the layout of the item database. Usable and Equip are plain structs,
 * so each lists its members in a static Reflect, while the component itself is registered through
 * AQ_REGISTER with the two lists that hold them. Each entry pairs a string with a member pointer;
 * renaming a member in code leaves its string as it was.
 */
#include "status/ItemDataC.h"

namespace aq {

// Every data member of Usable is listed, in the order of its declaration; a new one has to be
// added here as well to be reflected.
void ItemDataC::Usable::Reflect(Fields<Usable>& r) {
    r.field("itemName", &Usable::itemName);
    r.field("icon", &Usable::icon);
    r.field("iconSprite", &Usable::iconSprite);
    r.field("spriteColor", &Usable::spriteColor);
    r.field("model", &Usable::model);
    r.field("description", &Usable::description);
    r.field("description2", &Usable::description2);
    r.field("description3", &Usable::description3);
    r.field("price", &Usable::price);
    r.field("hpRecover", &Usable::hpRecover);
    r.field("mpRecover", &Usable::mpRecover);
    r.field("atkPlus", &Usable::atkPlus);
    r.field("defPlus", &Usable::defPlus);
    r.field("matkPlus", &Usable::matkPlus);
    r.field("mdefPlus", &Usable::mdefPlus);
    r.field("unusable", &Usable::unusable);
    r.field("sendMsg", &Usable::sendMsg);
}

// The names shared with Usable, such as itemName and price, are registered separately because the
// two structs have no common base.
void ItemDataC::Equip::Reflect(Fields<Equip>& r) {
    r.field("itemName", &Equip::itemName);
    r.field("icon", &Equip::icon);
    r.field("iconSprite", &Equip::iconSprite);
    r.field("spriteColor", &Equip::spriteColor);
    r.field("model", &Equip::model);
    r.field("assignAllWeapon", &Equip::assignAllWeapon);
    r.field("description", &Equip::description);
    r.field("description2", &Equip::description2);
    r.field("description3", &Equip::description3);
    r.field("price", &Equip::price);
    r.field("weaponType", &Equip::weaponType);
    r.field("attack", &Equip::attack);
    r.field("defense", &Equip::defense);
    r.field("magicAttack", &Equip::magicAttack);
    r.field("magicDefense", &Equip::magicDefense);
    r.field("EquipmentType", &Equip::EquipmentType);
    r.field("attackPrefab", &Equip::attackPrefab);
    r.field("attackCombo", &Equip::attackCombo);
    r.field("idleAnimation", &Equip::idleAnimation);
    r.field("runAnimation", &Equip::runAnimation);
    r.field("rightAnimation", &Equip::rightAnimation);
    r.field("leftAnimation", &Equip::leftAnimation);
    r.field("backAnimation", &Equip::backAnimation);
    r.field("jumpAnimation", &Equip::jumpAnimation);
    r.field("jumpUpAnimation", &Equip::jumpUpAnimation);
    r.field("whileAttack", &Equip::whileAttack);
    r.field("attackSpeed", &Equip::attackSpeed);
    r.field("attackDelay", &Equip::attackDelay);
    r.field("statusResist", &Equip::statusResist);
    r.field("canDoubleJump", &Equip::canDoubleJump);
    r.field("autoGuard", &Equip::autoGuard);
    r.field("drainTouch", &Equip::drainTouch);
    r.field("mpReduce", &Equip::mpReduce);
}

// The elements of both lists are described by the Reflect functions above.
AQ_REGISTER(ItemDataC) {
    r.field("usableItem", &ItemDataC::usableItem);
    r.field("equipment", &ItemDataC::equipment);
}

}  // namespace aq
