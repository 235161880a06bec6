#include "content/Sandbox.h"
#include "content/SandboxCounter.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

GameObject& Place(World& w, const char* name, const char* tag, Vec3 at, Transform* parent = nullptr) {
    GameObject& o = w.CreateObject(name, parent);
    o.setTag(tag);
    o.transform().setLocalPosition(at);
    return o;
}

}  // namespace

void BuildSandbox(World& w) {
    Place(w, "Ground", "Untagged", {0, 0, 0}).transform().setLocalScale({20, 1, 20});
    Place(w, "Player", "Player", {0, 0, 0});
    GameObject& crateA = Place(w, "CrateA", "Props", {2, 0, 3});
    GameObject& crateB = Place(w, "CrateB", "Props", {-2, 0, 3});
    Place(w, "Goal", "CheckPoint", {5, 0, 5});

    GameObject& canvas = w.CreateObject("Canvas");
    GameObject& panel = w.CreateObject("Panel", &canvas.transform());
    GameObject& label = w.CreateObject("Label", &panel.transform());
    GameObject& button = w.CreateObject("Button", &panel.transform());
    GameObject& notice = w.CreateObject("Notice", &button.transform());
    notice.SetActive(false);
    (void)label;

    GameObject& counterObject = w.CreateObject("Counter");
    auto& counter = counterObject.AddComponent<SandboxCounter>();
    counter.panel = &panel;
    counter.props = {&crateA, &crateB};

    detail::RunSandboxExtras(w);
}

namespace {
const bool registered = (Scenes::Register(sandbox::kSceneName, BuildSandbox), true);
}

}  // namespace aq
