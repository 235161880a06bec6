/*
 * Builds the Sandbox scene and registers it under its name. Plain placed objects come first, then
 * the counter and its canvas panel, and then the separate pieces add bodies, behaviours and looks
 * to the objects passed in a SandboxBuild. Add-ons run last, so they find the whole scene in
 * place.
 */
#include "content/Sandbox.h"
#include "content/SandboxCounter.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace aq {
namespace {

GameObject& Place(World& w, const char* name, const char* tag, Vec3 at, Transform* parent = nullptr) {
    GameObject& o = w.CreateObject(name, parent);
    o.setTag(tag);
    o.transform().setLocalPosition(at);
    return o;
}

}  // namespace

void BuildSandbox(World& w, const std::vector<SandboxAddOn>& addOns) {
    GameObject& ground = Place(w, "Ground", "Untagged", {0, 0, 0});
    ground.transform().setLocalScale({20, 1, 20});
    GameObject& player = Place(w, "Player", "Player", {0, 0, 0});
    GameObject& crateA = Place(w, "CrateA", "Props", {2, 0, 3});
    GameObject& crateB = Place(w, "CrateB", "Props", {-2, 0, 3});
    GameObject& goal = Place(w, "Goal", "CheckPoint", {5, 0, 5});

    GameObject& counterObject = w.CreateObject("Counter");
    auto& counter = counterObject.AddComponent<SandboxCounter>();

    // A panel at the top of the reference canvas, clear of the player: the count on top, the
    // button below it (centred at 960, 240 on a 1920x1080 screen), and the button's notice as
    // its first child.
    GameObject& canvas = UIFactory::CreateCanvas(w, "Canvas").gameObject();
    GameObject& panel = UIFactory::Panel(canvas, "Panel", UIPlace::At({0.5f, 0}, {0, 40}, {600, 280}),
                                         {0.1f, 0.12f, 0.15f, 0.8f});
    Text& label =
        UIFactory::CreateText(panel, "Label", "Count: 0", UIPlace::At({0.5f, 0}, {0, 30}, {500, 90}), 48);
    // The counter's object is made earlier because the button takes it as its target, and
    // "Increment" must match the name registered in SandboxCounter. The panel covers 40 to 320
    // down the canvas; the button, 100 high and 30 above the panel's bottom, covers 190 to 290,
    // which centres it at 240.
    Button& button = UIFactory::CreateButton(
        panel, "Button", "Add one", UIPlace::At({0.5f, 1}, {0, 30}, {360, 100}), &counterObject, "Increment");
    Text& notice = UIFactory::CreateText(button.gameObject(), "Notice", "+1",
                                         UIPlace::At({1, 0}, {0, -60}, {120, 60}), 36);
    notice.gameObject().SetActive(false);

    counter.panel = &panel;
    counter.label = &label;
    counter.button = &button;
    counter.notice = &notice.gameObject();
    counter.props = {&crateA, &crateB};

    SandboxBuild b{w, ground, player, crateA, crateB, goal};
    BuildSandboxKit(b);
    BuildSandboxLook(b);
    BuildPhysicsCorner(b);
    for (const SandboxAddOn& addOn : addOns)
        addOn(w);
}

namespace {
// The comma expression runs Register while statics are initialised and then yields true for the
// constant.
const bool registered = (Scenes::Register(sandbox::kSceneName, [](World& w) { BuildSandbox(w); }), true);
}

}  // namespace aq
