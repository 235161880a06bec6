/*
 * Answers the bot's questions about the world: values and objects by console target, buttons that
 * can be pressed, and where things lie on the screen. Target lookups turn a failure into an empty
 * text, a fallback number or null, so callers need no error handling. Button searches work on a
 * list gathered once a frame and test each button's state afresh.
 */
#include "bot/BotEyes.h"

#include <cstdlib>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace aq {
namespace {

// Matches whole dotted parts: "Shop.Buy" ends with "Buy" but "Shop.ReBuy" does not. Equal lengths
// are tested first, since there is then no character before the tail to read.
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail &&
           (s.size() == tail.size() || s[s.size() - tail.size() - 1] == '.');
}

// A null arg accepts any argument; otherwise the binding's argument must have the same text.
bool Bound(const Button& b, std::string_view method, const std::string* arg) {
    for (const ButtonBinding& binding : b.onClick)
        if (EndsWith(binding.method, method) && (!arg || detail::ToText(binding.arg) == *arg)) return true;
    return false;
}

Button* Search(const std::vector<Button*>& all, std::string_view method, const std::string* arg,
               const UISystem* ui) {
    for (Button* b : all) {
        if (!b->interactable || !b->isActiveAndEnabled() || !Bound(*b, method, arg)) continue;
        // The button must itself be what a touch at its centre hits. A covered one is passed over
        // and the search goes on to the next match; without a UI system this test is left out.
        if (ui && ui->HitTest(BotEyes::Centre(*b)) != b) continue;
        return b;
    }
    return nullptr;
}

}  // namespace

bool BotEyes::VideoShowing() const {
    Services* s = world_.services();
    return s && s->ads().IsVideoShowing();
}

double BotEyes::now() const {
    return world_.time.unscaledTime;
}

// An empty result can mean a target that did not resolve or a value whose text is empty.
std::string BotEyes::Read(std::string_view target) const {
    ConsoleNode node;
    ConsoleError error;
    if (!targets_.Resolve(target, node, error)) return "";
    return node.Text();
}

float BotEyes::ReadFloat(std::string_view target, float otherwise) const {
    const std::string s = Read(target);
    if (s.empty()) return otherwise;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // strtof reads a leading number and ignores the rest, so "12/30" gives 12. The fallback is
    // used only when no number could be read at all.
    return end == s.c_str() ? otherwise : v;
}

GameObject* BotEyes::Object(std::string_view target) const {
    ConsoleNode node;
    ConsoleError error;
    // A target that resolves to something other than an object, such as a plain value, also gives
    // null.
    if (!targets_.Resolve(target, node, error) || node.kind != ConsoleNode::Kind::Object) return nullptr;
    return node.gameObject();
}

bool BotEyes::Shown(std::string_view target) const {
    const GameObject* o = Object(target);
    return o && o->activeInHierarchy();
}

Vec2 BotEyes::Centre(const Button& b) {
    const UIRect* rect = b.gameObject().GetComponent<UIRect>();
    // A button without a rectangle gets a point outside the screen.
    return rect ? rect->ScreenRect().center() : Vec2(-1, -1);
}

const std::vector<Button*>& BotEyes::Buttons() const {
    const long long frame = world_.time.frameCount;
    // Refilled on the first call of each frame. A button added later in the same frame is missing
    // until the next one, and the returned reference is to a list that will be refilled.
    if (frame != buttonsFrame_) {
        buttonsFrame_ = frame;
        buttons_.clear();
        for (GameObject* root : world_.RootObjects())
            if (root->activeInHierarchy() && root->GetComponent<Canvas>())
                for (Button* b : root->GetComponentsInChildren<Button>())
                    buttons_.push_back(b);
    }
    return buttons_;
}

Button* BotEyes::Reachable(std::string_view method) const {
    return Search(Buttons(), method, nullptr, world_.findSystem<UISystem>());
}

Button* BotEyes::Reachable(std::string_view method, std::string_view arg) const {
    // Search takes a pointer to a string so that null can mean any argument; this copy gives it
    // one to point at.
    const std::string a(arg);
    return Search(Buttons(), method, &a, world_.findSystem<UISystem>());
}

GameObject* BotEyes::Player() const {
    return world_.FindWithTag("Player");
}

// Falls back to the player's own heading when there is no tagged camera, and to 0 without either.
float BotEyes::ViewHeading() const {
    if (GameObject* cam = world_.FindWithTag("MainCamera")) return cam->transform().eulerAngles().y;
    if (GameObject* p = Player()) return p->transform().eulerAngles().y;
    return 0;
}

const std::vector<GameObject*>& BotEyes::Tagged(const char* tag) const {
    // One buffer serves every tag, so a second call overwrites the list an earlier caller still
    // refers to. Copy it if both are needed.
    world_.FindGameObjectsWithTag(tag, found_);
    return found_;
}

bool BotEyes::OnScreen(const Vec3& at, Vec2& out) const {
    Camera* cam = Camera::main(world_);
    if (!cam) return false;
    const Vec3 v = cam->WorldToViewportPoint(at);
    // Points behind the camera are turned away before out is written.
    if (v.z <= 0) return false;
    const Input& in = world_.input();
    // Viewport height runs upwards and input pixels downwards, hence the flip: (0.25, 0.75) on an
    // 800 by 600 screen becomes (200, 150). out is filled even when the point lies past an edge
    // and the result is false.
    out = Vec2(v.x * static_cast<float>(in.screenWidth()), (1 - v.y) * static_cast<float>(in.screenHeight()));
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

}  // namespace aq

namespace aq {

// Unlike OnScreen, this neither flips the height nor tests the screen's edges. True means only
// that the point is in front of the camera, and out is written even when it is behind.
bool BotEyes::OnPickScreen(const Vec3& at, Vec2& out) const {
    Camera* cam = Camera::main(world_);
    if (!cam) return false;
    const Vec3 s = cam->WorldToScreenPoint(at);
    out = Vec2(s.x, s.y);
    return s.z > 0;
}

}  // namespace aq
