/*
 * Checks how pointer input reaches buttons and how a button's click reaches the methods bound to
 * it. The Screen fixture builds a world with two overlapping buttons and a receiver object. Tests
 * set mouse or touch state and then call Step, since a press or release takes effect in the step
 * that follows it. Small components on the receiver or on a panel record what was called. Other
 * tests call Click directly, which skips the pointer but still refuses a button that cannot be
 * used.
 */
#include <gtest/gtest.h>

#include "platform/engine/PointerEvent.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISystem.h"

namespace aq {
namespace {

// Has one method for each form of binding used here: no argument, a number and a text. Each leaves
// a trace that the tests can read.
class ClickTarget : public Behaviour {
    AQ_CLASS(ClickTarget, Behaviour)
  public:
    int presses = 0;
    int lastArg = 0;
    std::string lastText;
    void Press() { ++presses; }
    void PressWith(int n) { lastArg = n; }
    void Named(std::string s) { lastText = std::move(s); }
};

// Notes pointer events in the order they arrive and adds up the movement.
class Stick : public Behaviour {
    AQ_CLASS(Stick, Behaviour)
  public:
    std::vector<std::string> events;
    Vec2 moved{0, 0};
    void OnPointerDown(const PointerEvent& e) override {
        events.push_back("down " + std::to_string(e.pointerId));
    }
    void OnPointerDrag(const PointerEvent& e) override {
        events.push_back("drag");
        moved += e.delta;
    }
    void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
};

// Shares the method name Press with ClickTarget, so that a binding by bare name and one by class
// give different counts.
class OtherTarget : public Behaviour {
    AQ_CLASS(OtherTarget, Behaviour)
  public:
    int presses = 0;
    void Press() { ++presses; }
};

}  // namespace

// Bindings find methods by these names, so a method not listed here cannot be called from a
// button.
AQ_REGISTER(ClickTarget) {
    r.method("Press", &ClickTarget::Press);
    r.method("PressWith", &ClickTarget::PressWith);
    r.method("Named", &ClickTarget::Named);
}
AQ_REGISTER(OtherTarget) {
    r.method("Press", &OtherTarget::Press);
}
// Nothing to list: pointer events reach Stick through its virtual methods, not by name.
AQ_REGISTER(Stick) {}

namespace {

// A canvas with two overlapping buttons: Back (left) under Front (right, made later).
struct Screen : ::testing::Test {
    // The pointers below refer to objects living in this world, and are good only until the object
    // is destroyed.
    World w;
    Canvas* canvas = nullptr;
    GameObject* receiver = nullptr;
    ClickTarget* target = nullptr;
    Button* back = nullptr;
    Button* front = nullptr;

    void SetUp() override {
        receiver = &w.CreateObject("Receiver");
        target = &receiver->AddComponent<ClickTarget>();
        canvas = &UIFactory::CreateCanvas(w);
        // Back covers x 100 to 400 and y 100 to 300; Front covers x 300 to 600 and y 150 to 350.
        // The point (350, 200) is therefore in both, and (150, 150) in Back alone.
        back = &UIFactory::CreateButton(canvas->gameObject(), "Back", "Back",
                                        UIPlace::At({0, 0}, {100, 100}, {300, 200}), receiver, "Press");
        front =
            &UIFactory::CreateButton(canvas->gameObject(), "Front", "Front",
                                     UIPlace::At({0, 0}, {300, 150}, {300, 200}), receiver, "PressWith", 7);
    }

    // Press and release each get a step of their own; set together before one step, the press
    // would be overwritten.
    void Tap(Vec2 p) {
        w.input().SetMousePosition(p.x, p.y);
        w.input().SetMouseButton(0, true);
        w.Step(1.0f / 60);
        w.input().SetMouseButton(0, false);
        w.Step(1.0f / 60);
    }
};

TEST_F(Screen, TopmostInteractableButtonIsHit) {
    UISystem& ui = w.system<UISystem>();
    EXPECT_EQ(ui.HitTest({150, 150}), back);
    EXPECT_EQ(ui.HitTest({350, 200}), front);  // the overlap goes to the later sibling
    EXPECT_EQ(ui.HitTest({50, 50}), nullptr);

    front->interactable = false;  // lets the pointer through to the button below
    EXPECT_EQ(ui.HitTest({350, 200}), back);
    front->interactable = true;
    front->gameObject().SetActive(false);  // hidden panels are never hit
    EXPECT_EQ(ui.HitTest({350, 200}), back);
    front->gameObject().SetActive(true);

    // A visible panel on top blocks what is below it, even on a higher canvas.
    Canvas& top = UIFactory::CreateCanvas(w, "Popup", 10);
    GameObject& shade = UIFactory::Panel(top.gameObject(), "Shade", UIPlace::Fill(), {0, 0, 0, 0.5f});
    EXPECT_EQ(ui.HitTest({150, 150}), nullptr);
    // No button is at this point, but the panel that fills the canvas is.
    EXPECT_TRUE(ui.IsPointerOverUI({1000, 1000}));
    shade.SetActive(false);
    EXPECT_EQ(ui.HitTest({150, 150}), back);
    canvas->setEnabled(false);  // a disabled canvas hides its tree
    EXPECT_EQ(ui.HitTest({150, 150}), nullptr);
}

TEST_F(Screen, ReleaseOverTheSameButtonClicksEvenWhenPaused) {
    // Stops game time, while the steps still have to handle the pointer.
    w.time.timeScale = 0;
    Tap({150, 150});
    EXPECT_EQ(target->presses, 1);
    Tap({350, 200});
    EXPECT_EQ(target->lastArg, 7);
    // The click in the overlap went to Front and did not also reach Back.
    EXPECT_EQ(target->presses, 1);

    // Press on one button, release on another: nothing.
    w.input().SetMousePosition(150, 150);
    w.input().SetMouseButton(0, true);
    w.Step(1.0f / 60);
    EXPECT_TRUE(back->pressed());
    // This point lies inside Front only, so the release is over a button, just not the pressed
    // one.
    w.input().SetMousePosition(500, 300);
    w.input().SetMouseButton(0, false);
    w.Step(1.0f / 60);
    EXPECT_FALSE(back->pressed());
    EXPECT_EQ(target->presses, 1);
}

TEST_F(Screen, StateChangesWhilePressed) {
    // Made not interactable while held: the release does nothing.
    w.input().SetMousePosition(150, 150);
    w.input().SetMouseButton(0, true);
    w.Step(1.0f / 60);
    back->interactable = false;
    // The colour follows the flag at once, without a step in between.
    EXPECT_EQ(back->stateColor(), back->disabledColor);
    w.input().SetMouseButton(0, false);
    w.Step(1.0f / 60);
    EXPECT_EQ(target->presses, 0);
    back->interactable = true;
    // Removed while held: the release finds nothing and nothing breaks.
    w.input().SetMouseButton(0, true);
    w.Step(1.0f / 60);
    EXPECT_TRUE(back->pressed());
    EXPECT_EQ(back->stateColor(), back->pressedColor);
    w.Destroy(&back->gameObject());
    // A step passes before the release, so that the button is gone by then. From here on back must
    // not be used.
    w.Step(1.0f / 60);
    w.input().SetMouseButton(0, false);
    w.Step(1.0f / 60);
    EXPECT_EQ(target->presses, 0);
}

TEST_F(Screen, ObjectArgumentsAreHeldWeakly) {
    GameObject& payload = w.CreateObject("Payload");
    // Drops the binding to PressWith from SetUp, so that index 0 below is the new one.
    front->onClick.clear();
    front->AddBinding(*receiver, "Named", &payload);
    ASSERT_TRUE(front->onClick[0].objectArg);
    w.Destroy(&payload);
    w.Step(1.0f / 60);
    // The click itself counts as done; the missing argument is only reported in the log.
    EXPECT_TRUE(front->Click());
    EXPECT_TRUE(w.log.Contains("argument of Named is gone"));
}

TEST_F(Screen, TouchesClickIndependently) {
    // One finger holds a spot off the buttons (a movement stick); another taps a button.
    w.input().BeginTouch(0, 1500, 900);
    w.Step(1.0f / 60);
    w.input().BeginTouch(1, 150, 150);
    w.Step(1.0f / 60);
    // Finger 1 is lifted while finger 0 is still down, so the click cannot depend on all touches
    // ending.
    w.input().EndTouch(1);
    w.Step(1.0f / 60);
    w.input().EndTouch(0);
    w.Step(1.0f / 60);
    w.Step(1.0f / 60);
    EXPECT_EQ(target->presses, 1);
}

TEST_F(Screen, PressedElementsGetPointerEvents) {
    GameObject& pad = UIFactory::Panel(canvas->gameObject(), "Pad", UIPlace::At({0, 1}, {0, 0}, {400, 400}),
                                       {1, 1, 1, 0.3f});
    auto& stick = pad.AddComponent<Stick>();
    EXPECT_EQ(w.system<UISystem>().PickElement({100, 900}), &pad);
    w.input().BeginTouch(3, 100, 900);
    w.Step(1.0f / 60);
    w.input().MoveTouch(3, 140, 880);
    w.Step(1.0f / 60);
    w.input().MoveTouch(3, 900, 500);  // a drag goes on outside the element
    w.Step(1.0f / 60);
    w.input().EndTouch(3);
    w.Step(1.0f / 60);
    // The step that brings the press and the one that brings the release add no drag of their own.
    const std::vector<std::string> expected{"down 3", "drag", "drag", "up"};
    EXPECT_EQ(stick.events, expected);
    // The moves add up to 40 + 760 = 800 across and -20 - 380 = -400 down, the second one being
    // counted although it ends outside the pad.
    EXPECT_FLOAT_EQ(stick.moved.x, 800);
    EXPECT_FLOAT_EQ(stick.moved.y, -400);
}

TEST_F(Screen, ClickNeedsAnInteractableShownButton) {
    EXPECT_TRUE(back->Click());
    back->interactable = false;
    EXPECT_FALSE(back->Click());
    back->interactable = true;
    back->setEnabled(false);
    EXPECT_FALSE(back->Click());
    back->setEnabled(true);
    canvas->setEnabled(false);
    EXPECT_FALSE(back->Click());
    // Only the first of the four clicks went through.
    EXPECT_EQ(target->presses, 1);
}

TEST_F(Screen, BindingsByNameAndByClass) {
    auto& other = receiver->AddComponent<OtherTarget>();
    Button& b = *back;
    b.onClick.clear();
    b.AddBinding(*receiver, "Press");  // every component with the operation
    b.AddBinding(*receiver, "OtherTarget.Press");
    b.AddBinding(*receiver, "Named", std::string("hello"));
    b.AddBinding(*receiver, "Missing");
    int listened = 0;
    b.AddListener([&] { ++listened; });
    ASSERT_TRUE(b.Click());
    EXPECT_EQ(target->presses, 1);
    // Once through the bare name, which also reached ClickTarget, and once through
    // "OtherTarget.Press".
    EXPECT_EQ(other.presses, 2);
    EXPECT_EQ(target->lastText, "hello");
    EXPECT_EQ(listened, 1);
    // The name that nothing answers to is logged, and the listener added after it still ran.
    EXPECT_TRUE(w.log.Contains("Missing"));

    // A binding to a removed object reports it and the others still run.
    GameObject& gone = w.CreateObject("Gone");
    b.AddBinding(gone, "Press");
    w.Destroy(&gone);
    w.Step(1.0f / 60);
    ASSERT_TRUE(b.Click());
    // The bindings made earlier ran again, so the count goes from 1 to 2.
    EXPECT_EQ(target->presses, 2);
    EXPECT_TRUE(w.log.Contains("is gone"));
}

TEST_F(Screen, ReflectedForTheConsole) {
    const ClassInfo& info = Button::StaticClass();
    const FieldInfo* f = info.FindField("interactable");
    ASSERT_NE(f, nullptr);
    ASSERT_NE(info.FindField("enabled"), nullptr);
    *static_cast<bool*>(f->address(back)) = false;
    EXPECT_FALSE(back->interactable);
    // Must be set back, or the Click below would give "false".
    back->interactable = true;
    std::string result;
    // The return value says whether the call was made; what Click returned arrives as text in
    // result.
    ASSERT_TRUE(w.Call(*back, "Click", {}, &result));
    EXPECT_EQ(result, "true");
    EXPECT_EQ(target->presses, 1);
}

}  // namespace
}  // namespace aq
