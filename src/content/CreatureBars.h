#pragma once

namespace aq {

class GameObject;

// The health bar that hangs over an enemy or an ally: a small world-space canvas with the level
// and a red fill, driven by a HealthBar1 on the character.
class CreatureBars {
  public:
    // Levels are drawn from 1 to the maximum - 1, and the bar makes the level the attack: animals
    // come at 1 to 3; companions at 1 to 11, about the attack of 6 they are built with.
    static constexpr int kMaxLevel = 4;
    static constexpr int kAllyMaxLevel = 12;
    // Hangs the bar `height` units above the character's feet; returns the bar's canvas object.
    static GameObject& Attach(GameObject& character, float height, int maxLevel = kMaxLevel);
    // How tall a character stands: its model's, else its controller's, else 1.
    static float HeightOf(const GameObject& character);
};

}  // namespace aq
