#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace aq {

class GameObject;
class inappurchase;

// Switches the menu scene between its two screens, which are never shown together.
class gameStartPoint : public Behaviour {
    AQ_CLASS(gameStartPoint, Behaviour)
  public:
    Ref<GameObject> MainMenu;
    Ref<GameObject> InApp;
    // Kept for reference; nothing reads it.
    Ref<inappurchase> setValues;

    void Awake() override;
    void gotoMainMenu();
    void gotoInApp();
};

}  // namespace aq
