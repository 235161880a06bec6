#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Ref.h"

namespace aq {

class Button;
class Component;
class GameObject;
class Image;
class Text;

// Small operations on interface objects that the game's rules use everywhere: show and hide, the
// text of a label, a button's interactable switch, an image's fill. A missing object is skipped.
class Widgets {
  public:
    static void Show(const Ref<GameObject>& obj, bool on);
    static bool Shown(const Ref<GameObject>& obj);
    // The object a component sits on.
    static void Show(const Ref<Button>& button, bool on);
    static bool Shown(const Ref<Button>& button);

    static void SetText(const Ref<Text>& text, std::string_view value);
    static std::string GetText(const Ref<Text>& text);
    // The text on the object or, failing that, the first one among its children.
    static Text* TextOn(GameObject* obj);
    static void SetText(GameObject* obj, std::string_view value);
    static std::string GetText(GameObject* obj);

    static void SetInteractable(const Ref<Button>& button, bool on);
    static bool Interactable(const Ref<Button>& button);
    static void SetInteractable(GameObject* obj, bool on);

    static void SetFill(const Ref<Image>& image, float fill);
    static float Fill(const Ref<Image>& image);
    // The image on the object (a button's fill image on its first child, for instance).
    static Image* ImageOn(GameObject* obj);

    // An object's first child, or null; a button's first child is its notice.
    static GameObject* FirstChild(const Ref<GameObject>& obj);
    static GameObject* FirstChild(const Ref<Button>& button);
};

}  // namespace aq
