/*
 * Turns touches and the mouse button into presses, pointer hooks and button clicks. BeforeUpdate
 * sends starts to PressAt, ends to ReleaseAt and movement to DragTo, and presses_ holds what is
 * currently down, keyed by pointer id. A press remembers the element and button it began on, so
 * its later drags and release go there even after the pointer has left them. Pick finds that
 * element by running Probe over the canvases from the top one down, and the public hit queries use
 * the same path, so they agree with what a press would do.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/engine/PointerEvent.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace aq {

namespace {
// Presses are matched by pointer id alone, so this value must not equal a touch's fingerId.
constexpr int kMousePointer = -1;

// Both the drawing walk and Probe stop at a node that fails this, so a disabled canvas hides its
// whole subtree, nested or not.
bool NodeShown(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    const Canvas* c = o.GetComponent<Canvas>();
    return !c || c->enabled();
}

// The rectangle of a node in screen pixels, or none when the node has no rect of its own.
bool NodeRect(const GameObject& o, Vec2 screen, Rect& out) {
    if (const UIRect* u = o.GetComponent<UIRect>()) {
        out = u->ScreenRect(screen);
        return true;
    }
    return false;
}

// An enabled button counts even without a graphic that takes the pointer.
bool IsTarget(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (auto* g = ComponentCast<const Graphic>(c.get()); g && g->enabled() && g->raycastTarget)
            return true;
        if (auto* b = ComponentCast<const Button>(c.get()); b && b->enabled()) return true;
    }
    return false;
}

// The button that owns a hit on `o`: on the object or its nearest ancestor, up to the canvas.
Button* OwningButton(GameObject& o) {
    for (Transform* t = &o.transform(); t; t = t->parent()) {
        GameObject& g = t->gameObject();
        // A disabled button is passed over and the climb goes on, so an enabled one further up can
        // still own the hit.
        if (auto* b = g.GetComponent<Button>(); b && b->enabled()) return b;
        // Tested after the button, so a button on the root canvas's own object is still found.
        if (auto* c = g.GetComponent<Canvas>(); c && c->isRoot()) break;
    }
    return nullptr;
}
}  // namespace

UISystem::UISystem(World& world) : world_(world) {}

Vec2 UISystem::screenSize() const {
    Input& in = world_.input();
    return {static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())};
}

void UISystem::Register(Canvas& canvas) {
    Ref<Canvas> ref(canvas);
    // Registering twice has no effect, so a canvas is neither drawn nor probed twice.
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

void UISystem::Unregister(Canvas& canvas) {
    Ref<Canvas> ref(canvas);
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), ref), canvases_.end());
}

std::vector<Canvas*> UISystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& r : canvases_) {
        Canvas* c = r.get();
        if (c && c->isActiveAndEnabled() && c->isRoot() &&
            c->renderMode == CanvasRenderMode::ScreenSpaceOverlay)
            out.push_back(c);
    }
    // The stable sort keeps registration order among equal sortingOrder values; Pick reads the
    // list backwards, so the later one is hit first.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UISystem::ForEachInDrawOrder(Canvas& canvas, const std::function<void(GameObject&)>& visit) const {
    // The lambda receives itself as a parameter so that it can recurse.
    auto walk = [&](auto& self, GameObject& node) -> void {
        if (!NodeShown(node)) return;
        visit(node);
        for (Transform* child : node.transform().children())
            self(self, child->gameObject());
    };
    walk(walk, canvas.gameObject());
}

// Children are tried before the node and in reverse order, which mirrors drawing. The node's
// rectangle is tested only after them, so a child that sticks out of its parent can still be hit.
UISystem::Hit UISystem::Probe(GameObject& node, Vec2 p, Vec2 screen, Picked& out) const {
    if (!NodeShown(node)) return Hit::None;
    const auto& kids = node.transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Hit h = Probe((*it)->gameObject(), p, screen, out);
        if (h != Hit::None) return h;
    }
    Rect r;
    // A node without a UIRect is never hit itself, though its children can be.
    if (!IsTarget(node) || !NodeRect(node, screen, r) || !r.Contains(p)) return Hit::None;
    Button* b = OwningButton(node);
    if (b && !b->interactable) return Hit::None;  // lets the pointer through
    // A hit on a button's child reports the button's object, so the pointer hooks run there and
    // not on the child.
    out.element = b ? &b->gameObject() : &node;
    out.button = b;
    return b ? Hit::Button : Hit::Blocked;
}

UISystem::Picked UISystem::Pick(Vec2 p) const {
    const Vec2 screen = screenSize();
    std::vector<Canvas*> order = CanvasesInDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Picked picked;
        if (Probe((*it)->gameObject(), p, screen, picked) != Hit::None) return picked;
    }
    return {};
}

Button* UISystem::HitTest(Vec2 p) const {
    return Pick(p).button;
}

GameObject* UISystem::PickElement(Vec2 p) const {
    return Pick(p).element;
}

bool UISystem::IsPointerOverUI(Vec2 p) const {
    return Pick(p).element != nullptr;
}

namespace {
// Behaviours may add or remove components from a hook: walk a snapshot of live refs.
template <class F>
void Deliver(GameObject& element, F hook) {
    std::vector<Ref<Behaviour>> targets;
    for (const auto& c : element.components())
        if (auto* b = ComponentCast<Behaviour>(c.get())) targets.emplace_back(b);
    for (const Ref<Behaviour>& r : targets)
        if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) hook(*b);
}
}  // namespace

void UISystem::BeforeUpdate() {
    const Input& in = world_.input();
    for (const Touch& t : in.touches()) {
        if (t.phase == TouchPhase::Began)
            PressAt(t.fingerId, t.position);
        else if (t.phase == TouchPhase::Ended)
            ReleaseAt(t.fingerId, t.position, false);
        else if (t.phase == TouchPhase::Canceled)
            ReleaseAt(t.fingerId, t.position, true);
    }
    // The mouse button also follows simulated touches; those presses were handled above.
    if (in.GetMouseButtonDown(0)) {
        // Remembered until the button goes up, because the touch may be gone from the list by then
        // and the release must be ignored as well.
        mouseFromTouch_ = in.simulateMouseWithTouches && in.touchCount() > 0;
        if (!mouseFromTouch_) PressAt(kMousePointer, in.mousePosition());
    }
    if (in.GetMouseButtonUp(0)) {
        if (!mouseFromTouch_) ReleaseAt(kMousePointer, in.mousePosition(), false);
        mouseFromTouch_ = false;
    }
    // Drags come after presses and releases, so a press that ended this frame gets no drag.
    if (presses_.empty()) return;
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Moved) DragTo(t.fingerId, t.position);
    if (!mouseFromTouch_ && in.GetMouseButton(0)) DragTo(kMousePointer, in.mousePosition());
}

void UISystem::PressAt(int pointer, Vec2 p) {
    ReleaseAt(pointer, p, true);  // a pointer holds one press at a time
    const Picked picked = Pick(p);
    if (!picked.element) return;
    // A count rather than a flag, since several pointers can hold one button; ReleaseAt takes this
    // one back.
    if (picked.button) ++picked.button->pressedBy_;
    presses_.push_back(Press{pointer, Ref<Button>(picked.button), Ref<GameObject>(picked.element), p});
    PointerEvent e;
    e.position = p;
    e.pointerId = pointer;
    Deliver(*picked.element, [&](Behaviour& b) { b.OnPointerDown(e); });
}

void UISystem::DragTo(int pointer, Vec2 p) {
    auto it =
        std::find_if(presses_.begin(), presses_.end(), [&](const Press& x) { return x.pointer == pointer; });
    // A pointer whose press landed on nothing has no entry here, and one that has not moved sends
    // no event.
    if (it == presses_.end() || it->last == p) return;
    PointerEvent e;
    e.position = p;
    // Movement since the last event, not since the press: from (100, 50) to (108, 47) gives (8,
    // -3).
    e.delta = p - it->last;
    e.pointerId = pointer;
    it->last = p;
    if (GameObject* element = it->element.get()) Deliver(*element, [&](Behaviour& b) { b.OnPointerDrag(e); });
}

void UISystem::ReleaseAt(int pointer, Vec2 p, bool cancel) {
    auto it =
        std::find_if(presses_.begin(), presses_.end(), [&](const Press& x) { return x.pointer == pointer; });
    if (it == presses_.end()) return;
    // Copied because erasing invalidates the iterator, and erased first so that the press is
    // already over when the hooks and the click run.
    const Press press = *it;
    presses_.erase(it);
    if (GameObject* element = press.element.get()) {
        PointerEvent e;
        e.position = p;
        e.delta = p - press.last;
        e.pointerId = pointer;
        Deliver(*element, [&](Behaviour& b) { b.OnPointerUp(e); });
    }
    // Read only after the hooks, which may have destroyed the button. OnPointerUp has been sent by
    // now, even for a cancelled press.
    Button* b = press.button.get();
    if (!b) return;
    if (b->pressedBy_ > 0) --b->pressedBy_;
    // The hit test runs again at the release point, so a button that has since been covered,
    // hidden or made not interactable gets no click.
    if (!cancel && HitTest(p) == b) b->Click();
}

}  // namespace aq
