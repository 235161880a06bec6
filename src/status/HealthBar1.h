#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class Image;
class StatusC;
class Text;

// The health bar over an enemy or an ally, on the character's own object. At creation it gives
// the character a random level below MaxLevel with the health and attack of that level; then its
// fill follows the character's health a step each frame.
class HealthBar1 : public Behaviour {
    AQ_CLASS(HealthBar1, Behaviour)
  public:
    Ref<Text> LevelText;
    Ref<Image> _healthSlider;
    int _currentHealth = 0;
    float _maxHealth = 0;
    int MaxLevel = 1;
    int level = 0;

    void Awake() override;
    void Update() override;

  private:
    Ref<StatusC> status_;
};

}  // namespace aq
