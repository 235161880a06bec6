#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "status/StatusC.h"

namespace aq {

class AttackTriggerC;
class ItemDataC;

// What the character wears and carries. Equipment is summed into its status (attack, defences,
// resistances and hidden stats on top of the status's own); equipping a weapon also hands its
// combo, speeds and while-attack movement to the attack controller, and its clips or weapon type
// to the animation controller. Items are indices into the scene's item database.
class Inventory : public Behaviour {
    AQ_CLASS(Inventory, Behaviour)
  public:
    Ref<ItemDataC> database;  // the scene's item database when empty
    Ref<StatusC> status;      // the status on its own object when empty
    int weaponEquip = -1;     // equipment index worn in each slot; -1 none
    int armorEquip = -1;
    int accessoryEquip = -1;

    void Start() override;

    // Wears an equipment item in the slot of its type; false for an unknown index.
    bool EquipItem(int id);
    // Takes off the item of a slot (0 weapon, 1 armour, 2 accessory).
    void UnEquip(int slot);
    // Uses a consumable; false when it is unknown or unusable.
    bool UseItem(int id);
    // Sums every worn item into the status again.
    void SettingEquipment();

  private:
    ItemDataC* Database();
    void ArmWeapon(int id);
    StatusC::HiddenStat ownHidden_;
    StatusC::Resist ownResist_;
    bool ownTaken_ = false;
};

}  // namespace aq
