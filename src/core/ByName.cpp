#include "core/ByName.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

#include <vector>

namespace aq {

Component* ByName::Find(const GameObject& object, std::string_view className) {
    const ClassInfo* info = ClassInfo::Find(className);
    return info ? object.GetComponent(*info) : nullptr;
}

Behaviour* ByName::FindBehaviour(const GameObject& object, std::string_view className) {
    return dynamic_cast<Behaviour*>(Find(object, className));
}

bool ByName::SetEnabled(const GameObject& object, std::string_view className, bool on) {
    Behaviour* b = FindBehaviour(object, className);
    if (!b) return false;
    b->setEnabled(on);
    return true;
}

bool ByName::SetField(Object& target, std::string_view field, std::string_view text) {
    const FieldInfo* f = target.classInfo().FindField(field);
    if (!f) return false;
    if (f->set) return f->set(&target, text);
    if (!f->address || !f->type->fromString) return false;
    return f->type->fromString(f->address(&target), text);
}

bool ByName::SetRefField(Object& target, std::string_view field, Object* value) {
    const FieldInfo* f = target.classInfo().FindField(field);
    if (!f || !f->address || f->type->kind != TypeKind::Ref) return false;
    return f->type->assign(f->address(&target), value);
}

Object* ByName::GetRefField(Object& target, std::string_view field) {
    const FieldInfo* f = target.classInfo().FindField(field);
    if (!f || !f->address || f->type->kind != TypeKind::Ref) return nullptr;
    return f->type->deref(f->address(&target));
}

bool ByName::GetBool(Object& target, std::string_view field) {
    const FieldInfo* f = target.classInfo().FindField(field);
    if (!f) return false;
    std::string text = f->get ? f->get(&target) : (f->address ? f->type->toString(f->address(&target)) : "");
    return text == "true" || text == "1";
}

bool ByName::Call(Component& target, std::string_view method, const Value& arg) {
    const MethodInfo* m = target.classInfo().FindMethod(method);
    if (!m) return false;
    if (std::holds_alternative<std::monostate>(arg)) {
        m->invoke(target, {});
    } else {
        const Value args[1] = {arg};
        m->invoke(target, args);
    }
    return true;
}

bool ByName::SetTrigger(GameObject& object, const std::string& trigger) {
    const ClassInfo* info = ClassInfo::Find("Animator");
    if (!info) return false;
    std::vector<GameObject*> todo{&object};
    for (size_t i = 0; i < todo.size(); ++i) {
        if (Component* a = todo[i]->GetComponent(*info)) return Call(*a, "SetTrigger", trigger);
        for (Transform* c : todo[i]->transform().children())
            todo.push_back(&c->gameObject());
    }
    return false;
}

}  // namespace aq
