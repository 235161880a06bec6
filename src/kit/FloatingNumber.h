#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace aq {

// A text over a character that rises and fades for a short while, then removes itself.
class FloatingNumber : public Behaviour {
    AQ_CLASS(FloatingNumber, Behaviour)
  public:
    std::string text;
    Color color{1, 1, 1, 1};
    float duration = 1.0f;   // seconds on screen
    float riseSpeed = 1.5f;  // units per second upwards
    float height = 2.0f;     // start above the character's feet
    int fontSize = 40;
    float age = 0;

    void SetText(std::string t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
};

}  // namespace aq
