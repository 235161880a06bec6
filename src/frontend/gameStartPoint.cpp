#include "frontend/gameStartPoint.h"

#include "core/Widgets.h"
#include "frontend/inappurchase.h"
#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(gameStartPoint) {
    r.field("MainMenu", &gameStartPoint::MainMenu);
    r.field("InApp", &gameStartPoint::InApp);
    r.field("setValues", &gameStartPoint::setValues);
    r.method("gotoMainMenu", &gameStartPoint::gotoMainMenu);
    r.method("gotoInApp", &gameStartPoint::gotoInApp);
}

void gameStartPoint::Awake() {
    // The customisation screen starts hidden, so it is looked for among hidden objects too.
    setValues = world().FindObjectOfType<inappurchase>(true);
}

void gameStartPoint::gotoMainMenu() {
    Widgets::Show(InApp, false);
    Widgets::Show(MainMenu, true);
}

void gameStartPoint::gotoInApp() {
    Widgets::Show(MainMenu, false);
    Widgets::Show(InApp, true);
}

}  // namespace aq
