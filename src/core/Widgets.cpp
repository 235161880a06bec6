#include "core/Widgets.h"

#include "core/ByName.h"
#include "platform/engine/GameObject.h"

namespace aq {

namespace {
Component* TextOn(GameObject& o) {
    if (Component* c = ByName::Find(o, "Text")) return c;
    for (Transform* child : o.transform().children())
        if (Component* c = TextOn(child->gameObject())) return c;
    return nullptr;
}
}  // namespace

void Widgets::Show(const Ref<GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

bool Widgets::Shown(const Ref<GameObject>& obj) {
    return obj && obj->activeSelf();
}

void Widgets::SetText(const Ref<GameObject>& obj, std::string_view text) {
    if (!obj) return;
    if (Component* c = TextOn(*obj)) ByName::SetField(*c, "text", text);
}

std::string Widgets::GetText(const Ref<GameObject>& obj) {
    if (!obj) return "";
    Component* c = TextOn(*obj);
    if (!c) return "";
    const FieldInfo* f = c->classInfo().FindField("text");
    if (!f) return "";
    return f->get ? f->get(c) : f->type->toString(f->address(c));
}

void Widgets::SetInteractable(const Ref<GameObject>& obj, bool on) {
    if (!obj) return;
    if (Component* c = ByName::Find(*obj, "Button"))
        ByName::SetField(*c, "interactable", on ? "true" : "false");
}

bool Widgets::Interactable(const Ref<GameObject>& obj) {
    if (!obj) return false;
    Component* c = ByName::Find(*obj, "Button");
    return c && ByName::GetBool(*c, "interactable");
}

void Widgets::SetFill(const Ref<GameObject>& obj, float fill) {
    if (!obj) return;
    if (Component* c = ByName::Find(*obj, "Image")) ByName::SetField(*c, "fillAmount", std::to_string(fill));
}

float Widgets::Fill(const Ref<GameObject>& obj) {
    if (!obj) return 0;
    Component* c = ByName::Find(*obj, "Image");
    if (!c) return 0;
    const FieldInfo* f = c->classInfo().FindField("fillAmount");
    if (!f) return 0;
    std::string text = f->get ? f->get(c) : f->type->toString(f->address(c));
    return std::stof(text);
}

GameObject* Widgets::FirstChild(const Ref<GameObject>& obj) {
    if (!obj || obj->transform().childCount() == 0) return nullptr;
    return &obj->transform().GetChild(0)->gameObject();
}

}  // namespace aq
