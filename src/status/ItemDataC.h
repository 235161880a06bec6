/*
 * Defines the item tables as plain data: one list of Usable and one of Equip, each entry a value
 * with defaults for whatever is not filled in. No item logic runs here. Each struct declares a
 * Reflect function that names its members, so a list can be described through its element type.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "status/StatusC.h"
#include "status/whileAtk.h"

namespace aq {

// The item database of a scene: consumables and equipment, referred to by their index.
class ItemDataC : public Behaviour {
    AQ_CLASS(ItemDataC, Behaviour)
  public:
    // The numbers are written out, so reordering the names leaves the value of each unchanged.
    enum class EqType { Weapon = 0, Armor = 1, Accessory = 2 };

    // A consumable item.
    struct Usable {
        std::string itemName;
        std::string icon;
        std::string iconSprite;
        Color spriteColor{1, 1, 1, 1};
        // Null until set; the struct holds a plain pointer and does not free the template.
        const Prefab* model = nullptr;
        std::string description;
        std::string description2;
        std::string description3;
        int price = 10;
        int hpRecover = 0;
        int mpRecover = 0;
        // Added to the user's base stats for good.
        int atkPlus = 0;
        int defPlus = 0;
        int matkPlus = 0;
        int mdefPlus = 0;
        bool unusable = false;
        std::string sendMsg;  // sent to the user's components on use when not empty

        static void Reflect(Fields<Usable>& r);
    };

    // A piece of equipment.
    struct Equip {
        std::string itemName;
        std::string icon;
        std::string iconSprite;
        Color spriteColor{1, 1, 1, 1};
        const Prefab* model = nullptr;
        bool assignAllWeapon = true;
        std::string description;
        std::string description2;
        std::string description3;
        int price = 10;
        int weaponType = 0;
        int attack = 5;
        int defense = 0;
        int magicAttack = 0;
        int magicDefense = 0;
        EqType EquipmentType = EqType::Weapon;
        const Prefab* attackPrefab = nullptr;
        // Starts as three empty strings, not an empty list, so its size alone does not tell
        // whether a combo was filled in.
        std::vector<std::string> attackCombo = std::vector<std::string>(3);
        std::string idleAnimation;
        std::string runAnimation;
        std::string rightAnimation;
        std::string leftAnimation;
        std::string backAnimation;
        std::string jumpAnimation;
        std::string jumpUpAnimation;
        whileAtk whileAttack = whileAtk::MeleeFwd;
        float attackSpeed = 0.18f;
        float attackDelay = 0.12f;
        // Held by value, which needs the full StatusC.h rather than a forward declaration.
        StatusC::Resist statusResist;
        bool canDoubleJump = false;
        int autoGuard = 0;
        int drainTouch = 0;
        int mpReduce = 0;

        static void Reflect(Fields<Equip>& r);
    };

    // Both lists start with three default entries. Removing one shifts those after it: with entry
    // 0 gone, index 1 refers to what was index 2.
    std::vector<Usable> usableItem = std::vector<Usable>(3);
    std::vector<Equip> equipment = std::vector<Equip>(3);
};

}  // namespace aq
