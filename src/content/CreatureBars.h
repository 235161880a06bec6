#pragma once

namespace aq {

class GameObject;

// The health bar that hangs over an enemy or an ally: a small world-space canvas with the level
// and a red fill, driven by a HealthBar1 on the character.
class CreatureBars {
  public:
    // Levels are drawn from 1 to kMaxLevel - 1.
    static constexpr int kMaxLevel = 4;
    // Hangs the bar `height` units above the character's feet; returns the bar's canvas object.
    static GameObject& Attach(GameObject& character, float height, int maxLevel = kMaxLevel);
    // How tall a character stands: its model's, else its controller's, else 1.
    static float HeightOf(const GameObject& character);
};

}  // namespace aq
