/*
 * Reads and writes interface objects without asking callers to test them first. Setters do nothing
 * when the object or component is missing, and getters then answer false, an empty string, zero or
 * null. The text calls that take a plain object go through TextOn, so reading and writing reach
 * the same label.
 */
#include "core/Widgets.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace aq {

void Widgets::Show(const Ref<GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

bool Widgets::Shown(const Ref<GameObject>& obj) {
    // Reads the object's own switch, not its parents', so this can be true under a hidden parent.
    return obj && obj->activeSelf();
}

void Widgets::Show(const Ref<Button>& button, bool on) {
    if (button) button->gameObject().SetActive(on);
}

bool Widgets::Shown(const Ref<Button>& button) {
    return button && button->gameObject().activeSelf();
}

void Widgets::SetText(const Ref<Text>& text, std::string_view value) {
    if (text) text->text = std::string(value);
}

std::string Widgets::GetText(const Ref<Text>& text) {
    return text ? text->text : std::string();
}

Text* Widgets::TextOn(GameObject* obj) {
    if (!obj) return nullptr;
    // A text on the object itself wins, so a child's label is reached only when the object has
    // none.
    if (Text* t = obj->GetComponent<Text>()) return t;
    return obj->GetComponentInChildren<Text>(true);
}

void Widgets::SetText(GameObject* obj, std::string_view value) {
    if (Text* t = TextOn(obj)) t->text = std::string(value);
}

std::string Widgets::GetText(GameObject* obj) {
    Text* t = TextOn(obj);
    return t ? t->text : std::string();
}

void Widgets::SetInteractable(const Ref<Button>& button, bool on) {
    if (button) button->interactable = on;
}

bool Widgets::Interactable(const Ref<Button>& button) {
    return button && button->interactable;
}

void Widgets::SetInteractable(GameObject* obj, bool on) {
    if (!obj) return;
    if (auto* b = obj->GetComponent<Button>()) b->interactable = on;
}

void Widgets::SetFill(const Ref<Image>& image, float fill) {
    if (image) image->fillAmount = fill;
}

float Widgets::Fill(const Ref<Image>& image) {
    return image ? image->fillAmount.value() : 0.0f;
}

Image* Widgets::ImageOn(GameObject* obj) {
    return obj ? obj->GetComponent<Image>() : nullptr;
}

GameObject* Widgets::FirstChild(const Ref<GameObject>& obj) {
    // The count is tested first because GetChild(0) needs a child to return.
    if (!obj || obj->transform().childCount() == 0) return nullptr;
    return &obj->transform().GetChild(0)->gameObject();
}

GameObject* Widgets::FirstChild(const Ref<Button>& button) {
    if (!button) return nullptr;
    return FirstChild(Ref<GameObject>(button->gameObject()));
}

}  // namespace aq
