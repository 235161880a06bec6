#pragma once

namespace aq {

// What a character does while a combo hit or a skill plays: pushed forward with the player's
// control off, standing with the control off, or free to walk.
enum class whileAtk { MeleeFwd = 0, Immobile = 1, WalkFree = 2 };

}  // namespace aq
