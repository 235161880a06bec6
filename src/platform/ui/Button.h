#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"

namespace aq {

// One thing a click does: call `method` on `target` through the message registry. `method` is
// an operation name ("NextQuest", called on every component of the target that has it) or a
// class and an operation ("QuestManager.NextQuest", called on that component only).
struct ButtonBinding {
    Ref<GameObject> target;
    std::string method;
    Value arg;  // none, or the one (int, float, bool or string) argument the operation takes
    // An object argument, held weakly: a binding whose object is gone is skipped with a log line.
    Ref<Object> objectArg;

    static void Reflect(Fields<ButtonBinding>& r);
};

// A clickable element. The pointer presses it through the UISystem; scripts and the console
// press it with Click(). The object's Image (if any) is tinted by state for the renderer.
class Button : public Behaviour {
    AQ_CLASS(Button, Behaviour)
  public:
    bool interactable = true;
    std::vector<ButtonBinding> onClick;

    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // A press as a player makes it: nothing happens (false) unless the button is interactable,
    // enabled and shown. Runs every binding, then every listener.
    bool Click();
    // Runs the bindings and listeners regardless of state (a scripted trigger).
    void Invoke();

    // An Object* argument is kept as a Ref (see ButtonBinding::objectArg).
    void AddBinding(GameObject& target, std::string method, Value arg = {});
    // A callback from code; kept with the button.
    void AddListener(std::function<void()> listener);
    void RemoveAllListeners();

    // Held down by a pointer that started on it (set by the UISystem).
    bool pressed() const { return pressedBy_ > 0; }
    // The tint for the current state.
    Color stateColor() const;
    int clickCount() const { return clicks_; }

  private:
    friend class UISystem;
    std::vector<std::function<void()>> listeners_;
    int pressedBy_ = 0;
    int clicks_ = 0;
};

}  // namespace aq
