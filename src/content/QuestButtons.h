#pragma once

#include <string>

#include "platform/engine/Reflection.h"

namespace aq {

class Button;
class GameObject;
struct UIPlace;

// Buttons of the level's screens, each bound to one of the quest controller's operations on the
// object that will carry it.
class QuestButtons {
  public:
    explicit QuestButtons(GameObject& questObject) : quest_(questObject) {}

    Button& Action(GameObject& parent, const std::string& name, const std::string& label,
                   const UIPlace& place, const std::string& method, Value arg = {});
    // A button whose first child is its hidden notice, as the play buttons have.
    Button& WithNotice(GameObject& parent, const std::string& name, const std::string& label,
                       const UIPlace& place, const std::string& method, Value arg = {},
                       const std::string& notice = "");
    // A button of a screen with its notice above it, left-aligned with it.
    Button& WithNoticeAbove(GameObject& parent, const std::string& name, const std::string& label,
                            const UIPlace& place, const std::string& method, Value arg = {});
    // A hidden button whose first child is the image that fills while it works (meals and drinks).
    Button& WithFill(GameObject& parent, const std::string& name, const std::string& label,
                     const UIPlace& place, const std::string& method);
    // A hidden panel with a title.
    GameObject& Screen(GameObject& parent, const std::string& name, const std::string& title,
                       const UIPlace& place);

  private:
    GameObject& quest_;
};

}  // namespace aq
