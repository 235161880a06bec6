/*
 * Carries a click from the button to the operations it is bound to. Click checks that the button
 * can be pressed, tells the UISystem's hook and calls Invoke, which runs the bindings through the
 * World's message calls and then the code listeners. A binding whose target, argument or component
 * cannot be found is logged and skipped, and the remaining ones still run.
 */
#include "platform/ui/Button.h"

#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

namespace aq {

void ButtonBinding::Reflect(Fields<ButtonBinding>& r) {
    r.field("target", &ButtonBinding::target);
    r.field("method", &ButtonBinding::method);
    r.field("objectArg", &ButtonBinding::objectArg);
    // Reads as text and writes as a string, so an argument set through this property becomes a
    // string whatever type it had before.
    r.property(
        "arg", [](const ButtonBinding& b) { return detail::ToText(b.arg); },
        [](ButtonBinding& b, std::string v) { b.arg = std::move(v); });
}

AQ_REGISTER(Button) {
    r.field("interactable", &Button::interactable);
    r.field("onClick", &Button::onClick);
    r.field("normalColor", &Button::normalColor);
    r.field("pressedColor", &Button::pressedColor);
    r.field("disabledColor", &Button::disabledColor);
    r.property(
        "pressed", [](const Button& b) { return b.pressed(); }, nullptr);
    r.property(
        "clickCount", [](const Button& b) { return b.clickCount(); }, nullptr);
    r.method("Click", &Button::Click);
    r.method("Invoke", &Button::Invoke);
}

namespace {

// Shown: active in the hierarchy and under no disabled canvas.
bool Shown(const Behaviour& b) {
    if (!b.isActiveAndEnabled()) return false;
    // Starts at the button's own object and goes up to the root, so a disabled canvas at any level
    // hides it.
    for (Transform* t = &b.transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && !c->enabled()) return false;
    return true;
}

void Dispatch(World& w, const Button& from, const ButtonBinding& b) {
    GameObject* target = b.target.get();
    if (!target) {
        w.log.Write("Button " + from.name() + ": the target of " + b.method + " is gone");
        return;
    }
    Value arg = b.arg;
    // A set handle means an object argument was given, which tells "none" from "given but gone";
    // it takes precedence over `arg`.
    if (b.objectArg.handle()) {
        Object* o = b.objectArg.get();
        if (!o) {
            w.log.Write("Button " + from.name() + ": the argument of " + b.method + " is gone");
            return;
        }
        arg = o;
    }
    // An empty Value means no argument, so the operation is called with an empty span.
    const bool hasArg = !std::holds_alternative<std::monostate>(arg);
    std::span<const Value> args(&arg, hasArg ? 1 : 0);
    // "QuestManager.NextQuest" has its dot at 12: the class is "QuestManager" and the operation
    // "NextQuest". A name without a dot goes to the whole object.
    const size_t dot = b.method.find('.');
    if (dot == std::string::npos) {
        w.Call(*target, b.method, args);
        return;
    }
    const std::string className = b.method.substr(0, dot);
    const ClassInfo* type = ClassInfo::Find(className);
    // An unknown class name and a target lacking that component both end in the same log line.
    Component* c = type ? target->GetComponent(*type) : nullptr;
    if (!c) {
        w.log.Write("Button " + from.name() + ": no " + className + " on " + target->name);
        return;
    }
    w.Call(*c, std::string_view(b.method).substr(dot + 1), args);
}

}  // namespace

bool Button::Click() {
    if (!interactable || !Shown(*this)) return false;
    // The hook runs before the bindings, so it sees the button before they can change or remove
    // it.
    if (const auto hook = world().system<UISystem>().onClick) hook(*this);
    Invoke();
    return true;
}

void Button::Invoke() {
    // Counts scripted calls to Invoke as well as real clicks.
    ++clicks_;
    // A binding may change this button (or remove it): walk copies.
    const std::vector<ButtonBinding> bindings = onClick;
    // A listener added during this click first runs on the next one, and one removed during it
    // still runs now.
    const auto listeners = listeners_;
    World& w = world();
    for (const ButtonBinding& b : bindings)
        Dispatch(w, *this, b);
    // Calling an empty std::function would throw, so empty ones are skipped.
    for (const auto& l : listeners)
        if (l) l();
}

void Button::AddBinding(GameObject& target, std::string method, Value arg) {
    ButtonBinding b{Ref<GameObject>(target), std::move(method), std::move(arg), {}};
    // A raw Object* could dangle by the time of a click, so it moves into the weak objectArg and
    // `arg` is cleared.
    if (auto* o = std::get_if<Object*>(&b.arg)) {
        b.objectArg = Ref<Object>(*o);
        b.arg = {};
    }
    onClick.push_back(std::move(b));
}

void Button::AddListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

// Drops only the callbacks from code; the bindings in onClick stay.
void Button::RemoveAllListeners() {
    listeners_.clear();
}

// Disabled wins over pressed, so a button turned off while held shows disabledColor.
Color Button::stateColor() const {
    if (!interactable) return disabledColor;
    return pressed() ? pressedColor : normalColor;
}

}  // namespace aq
