#pragma once

namespace aq {

class Button;
class GameObject;

// The collections screen: four packs, each unlocked by watching its number of videos; the last
// stands for the whole collection. Built hidden, wherever a screen opens it (the main menu, the
// level's pause panel).
class CollectionsScreen {
  public:
    // Builds the hidden panel on `parent`; its Back button hides it again.
    static GameObject& Build(GameObject& parent);
    // Makes `button` show the panel; `behind`, when given, is hidden while the panel is open.
    static void OpenWith(Button& button, GameObject& panel, GameObject* behind = nullptr);
};

}  // namespace aq
