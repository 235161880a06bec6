#include "content/MainMenuPlaceholder.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"

namespace aq {

namespace {

void BuildMainMenu(World& w) {
    GameObject& canvas = w.CreateObject("Canvas");
    GameObject& menu = w.CreateObject("Menu", &canvas.transform());
    w.CreateObject("PlayBtn", &menu.transform());
    w.CreateObject("MenuController").AddComponent<MainMenuPlaceholder>();
}

const bool registered = (Scenes::Register("MainMenu", BuildMainMenu), true);

}  // namespace
}  // namespace aq
