#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Ref.h"

namespace aq {

class GameObject;

// Small operations on interface objects that the game's rules use everywhere: show and hide,
// the text of a label, a button's interactable switch. A missing object is skipped.
class Widgets {
  public:
    static void Show(const Ref<GameObject>& obj, bool on);
    static bool Shown(const Ref<GameObject>& obj);
    // The text component on the object or, failing that, the first one among its children.
    static void SetText(const Ref<GameObject>& obj, std::string_view text);
    static std::string GetText(const Ref<GameObject>& obj);
    static void SetInteractable(const Ref<GameObject>& obj, bool on);
    static bool Interactable(const Ref<GameObject>& obj);
    // An image's fill fraction (0..1); 0 when the object has no image.
    static void SetFill(const Ref<GameObject>& obj, float fill);
    static float Fill(const Ref<GameObject>& obj);
    // An object's first child, or null.
    static GameObject* FirstChild(const Ref<GameObject>& obj);
};

}  // namespace aq
