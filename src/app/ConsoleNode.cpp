/*
 * Tells what a node stands for by probing its object pointer with dynamic casts, so a component
 * can also answer for its game object.
 */
#include "app/ConsoleNode.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace aq {

GameObject* ConsoleNode::gameObject() const {
    if (kind != Kind::Object || !object) return nullptr;
    if (auto* g = dynamic_cast<GameObject*>(object)) return g;
    if (auto* c = dynamic_cast<Component*>(object)) return &c->gameObject();
    return nullptr;
}

Component* ConsoleNode::component() const {
    return kind == Kind::Object ? dynamic_cast<Component*>(object) : nullptr;
}

std::string ConsoleNode::Text() const {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Value:
            return get ? get() : std::string();
        case Kind::Object:
            // Components are tested first because gameObject() accepts them too and would drop the
            // class: class Lock on object Door prints "Door:Lock".
            if (Component* c = component()) return c->gameObject().name + ":" + c->classInfo().name();
            return gameObject() ? gameObject()->name : std::string();
    }
    return "";
}

}  // namespace aq
