#include "app/DemoPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace aq {
namespace {

// The level's screens a player gets past, with the button pressed on each.
struct PanelPress {
    const char* field;   // the quest controller's reference to the panel
    const char* method;  // the operation the button is bound to
    const char* said;
    float readSeconds;  // how long a player looks at it first
};
constexpr PanelPress kPanels[] = {
    {"TutorialPnl", "SkipTutorial", "the tutorial is shown: pressing Skip", 0.6f},
    {"dialogPnl", "SkipCutScene", "a cut scene: pressing Skip", 1.0f},
    {"InstructionPanel", "StartGame", "pressing Start", 1.4f},
    {"RevivePanel", "QuestFail", "no revive: pressing No thanks", 1.0f},
    {"FailurePanel", "RetryQuest", "pressing Retry", 1.0f},
    {"SuccessPanel", "NextQuest", "pressing Next", 1.5f},
    {"RateUsPanel", "NextQuest", "asked for a rating: pressing Next", 1.0f},
    {"pausePanel", "Resume", "paused: pressing Resume", 0.5f},
    {"QuestEndPanel", "GotoHome", "every quest is done: pressing Home", 2.0f},
};

constexpr int kFinger = 9;      // the finger that touches buttons (the view is dragged with the mouse)
constexpr int kWatchEvery = 6;  // frames between looks at the quest's state (10 a second)
constexpr double kRepickSeconds = 0.5;  // how often the nearest goal is chosen again
constexpr float kAttackReach = 2.5f;    // metres at which the attack key is held
constexpr float kStandOff = 1.2f;       // metres from prey at which the walk stops
// The view turns by a pointer drag: Mouse X is the pixels moved times the input's sensitivity,
// and the follow camera turns by that times its own 0.3 degrees.
constexpr float kDegreesPerPixelGuess = 0.3f;
constexpr float kTurnGain = 0.35f;  // share of the remaining angle turned in one frame
constexpr float kMaxTurn = 12.0f;   // degrees a frame at most

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail &&
           (s.size() == tail.size() || s[s.size() - tail.size() - 1] == '.');
}

bool Bound(const Button& b, std::string_view method) {
    for (const ButtonBinding& binding : b.onClick)
        if (EndsWith(binding.method, method)) return true;
    return false;
}

}  // namespace

DemoPilot::DemoPilot(World& world, std::ostream& out, uint64_t seed)
    : world_(world), out_(out), targets_(world), random_(seed ^ 0x9e3779b97f4a7c15ULL) {}

void DemoPilot::Say(const std::string& line) {
    char when[32];
    std::snprintf(when, sizeof when, "[%5.1f s] ", world_.time.unscaledTime);
    out_ << "demo " << when << line << "\n";
}

std::string DemoPilot::Read(std::string_view target) const {
    ConsoleNode node;
    ConsoleError error;
    if (!targets_.Resolve(target, node, error)) return "";
    return node.Text();
}

GameObject* DemoPilot::ObjectAt(std::string_view target) const {
    ConsoleNode node;
    ConsoleError error;
    if (!targets_.Resolve(target, node, error) || node.kind != ConsoleNode::Kind::Object) return nullptr;
    return node.gameObject();
}

Button* DemoPilot::BoundButton(GameObject& root, std::string_view method) {
    for (Button* b : root.GetComponentsInChildren<Button>())
        if (b->interactable && b->isActiveAndEnabled() && Bound(*b, method)) return b;
    return nullptr;
}

void DemoPilot::BeforeFrame() {
    if (touching_) {
        world_.input().EndTouch(kFinger);
        touching_ = false;
    }
    if (world_.sceneLoadCount() != sceneLoads_) {
        sceneLoads_ = world_.sceneLoadCount();
        Say("scene " + world_.sceneName());
        pending_ = nullptr;
        goal_ = nullptr;
        panel_.clear();
        bodies_ = 0;
        completed_ = false;
        StopSteering();
    }
    if (frame_++ % kWatchEvery == 0) {
        Watch();
        PickPress();
    }
    Press();
    if (busy_)
        StopSteering();
    else
        Steer();
}

void DemoPilot::Watch() {
    busy_ = false;
    GameObject* quest = ObjectAt("QuestManager");
    quest_ = quest;
    row_ = quest ? Read("QuestManager.currentQuest") : "";
    if (!quest) return;
    // What changed since the last look, told on one line.
    std::string news;
    auto add = [&news](const std::string& part) { news += (news.empty() ? "" : ", ") + part; };
    const std::string kills = Read("QuestManager.enemyDead");
    const bool counted = !kills.empty() && kills != kills_ && kills != "0";
    if (counted) add("animals hunted: " + kills);
    kills_ = kills;
    // A kill outside a hunting row still leaves a body (and experience).
    world_.FindGameObjectsWithTag("DeathBody", found_);
    const int bodies = static_cast<int>(found_.size());
    if (bodies > bodies_ && !counted) add("an animal hunted");
    bodies_ = bodies;
    const bool counting = Read("QuestManager.TargetPnl.active") == "true";
    const std::string counter = counting ? Read("QuestManager.TargetText.text") : "";
    if (counting && counter != counter_) add("target " + counter);
    counter_ = counter;
    const std::string health = Read("QuestManager.status.health");
    if (!health.empty()) {
        const int h = std::atoi(health.c_str());
        // Small knocks are not news; a bite that shows, and the last point, are.
        if (health_ < 0 || std::abs(h - health_) >= 5 || (h == 0 && health_ != 0)) {
            add("health " + health);
            health_ = h;
        }
    }
    // Between rows the player hunts freely until the next row's level is reached.
    const std::string level = Read("QuestManager.status.level");
    if (!level.empty() && level != level_ && !level_.empty()) add("level " + level);
    level_ = level;
    const bool completed = Read("QuestManager.isCompleted") == "true";
    if (completed && !completed_) add("quest complete!");
    completed_ = completed;
    if (!news.empty()) Say(news);

    std::string panel;
    for (const PanelPress& p : kPanels) {
        GameObject* o = ObjectAt(std::string("QuestManager.") + p.field);
        if (o && o->activeInHierarchy()) {
            panel = p.field;
            break;
        }
    }
    if (panel != panel_ && panel == "SuccessPanel")
        Say("the success panel: \"" + Read("QuestManager.SuccessPanel.child[0].text") + "\", score " +
            Read("QuestManager.scoreOnSuccess.text"));
    if (panel != panel_ && panel == "FailurePanel") Say("the quest failed");
    // The revive offer comes up each time the health runs out.
    if (panel != panel_ && panel == "RevivePanel") ++deaths_;
    panel_ = panel;
    busy_ = !panel.empty();
}

void DemoPilot::PickPress() {
    if (pending_) return;
    const PanelPress* chosen = nullptr;
    Button* button = nullptr;
    if (quest_) {
        for (const PanelPress& p : kPanels) {
            GameObject* o = ObjectAt(std::string("QuestManager.") + p.field);
            if (!o || !o->activeInHierarchy()) continue;
            if ((button = BoundButton(*o, p.method))) {
                chosen = &p;
                break;
            }
        }
    } else {
        // The start screen as a new player meets it: agree to the privacy notice, save a name
        // (which opens customisation; home leads back), then the demo button (or one bound to Play).
        struct MenuPress {
            const char* method;
            const char* said;
        };
        static constexpr MenuPress kMenu[] = {{"Agree", "agreeing to the privacy notice"},
                                              {"SaveName", "saving the name"},
                                              {"playDemo", "pressing Play"},
                                              {"GotoHome", "going back to the menu"},
                                              {"Play", "pressing Play"}};
        for (const MenuPress& m : kMenu) {
            for (GameObject* root : world_.RootObjects())
                if ((button = BoundButton(*root, m.method))) break;
            if (button) {
                pendingLabel_ = m.said;
                break;
            }
        }
    }
    if (!button) return;
    const float read = chosen ? chosen->readSeconds : 0.8f;
    if (chosen) pendingLabel_ = chosen->said;
    if (chosen && std::string_view(chosen->method) == "StartGame") pendingLabel_ = "objective";
    pending_ = button;
    pressAt_ = world_.time.unscaledTime + read + 0.4 * random_.Value01();
}

void DemoPilot::Press() {
    if (!pending_ || world_.time.unscaledTime < pressAt_) return;
    Button* b = pending_.get();
    pending_ = nullptr;
    std::string said = pendingLabel_;
    // The objective is typed out letter by letter: it is read when Start is pressed.
    if (said == "objective")
        said =
            "the quest panel: \"" + Read("QuestManager.InstructionalDiscription.text") + "\"; pressing Start";
    if (!b || !b->interactable || !b->isActiveAndEnabled()) return;
    // Touched at the middle of where it is shown, if nothing covers that point.
    const UIRect* rect = b->gameObject().GetComponent<UIRect>();
    const UISystem* ui = world_.findSystem<UISystem>();
    if (!rect || !ui) return;
    const Vec2 at = rect->ScreenRect().center();
    if (ui->HitTest(at) != b) return;
    world_.input().BeginTouch(kFinger, at.x, at.y);
    touching_ = true;
    Say(said);
}

GameObject* DemoPilot::Nearest(const char* tag, const Vec3& from) {
    world_.FindGameObjectsWithTag(tag, found_);
    GameObject* best = nullptr;
    float bestDist = 0;
    for (GameObject* o : found_) {
        Vec3 d = o->transform().position() - from;
        d.y = 0;
        const float dist = glm::length(d);
        if (!best || dist < bestDist) {
            best = o;
            bestDist = dist;
        }
    }
    return best;
}

bool DemoPilot::FreePoint(Vec2& out) const {
    const UISystem* ui = world_.findSystem<UISystem>();
    const Input& in = world_.input();
    const float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
    // Right of the middle, where a player drags the view on a phone too.
    for (Vec2 p : {Vec2(0.72f * w, 0.42f * h), Vec2(0.62f * w, 0.6f * h), Vec2(0.8f * w, 0.3f * h)})
        if (!ui || !ui->IsPointerOverUI(p)) {
            out = p;
            return true;
        }
    return false;
}

void DemoPilot::Steer() {
    GameObject* player = quest_ ? world_.FindWithTag("Player") : nullptr;
    if (!player) {
        StopSteering();
        return;
    }
    const Vec3 at = player->transform().position();
    const double now = world_.time.unscaledTime;
    if (!goal_ || !goal_->activeInHierarchy() || now >= repickAt_) {
        // The row's paw marks first (they are only shown while their row is played), else prey.
        GameObject* next = Nearest("CheckPoint", at);
        if (!next) next = Nearest("Enemy", at);
        goal_ = next;
        repickAt_ = now + kRepickSeconds;
    }
    GameObject* goal = goal_.get();
    if (!goal) {
        StopSteering();
        return;
    }
    Vec3 to = goal->transform().position() - at;
    to.y = 0;
    const float dist = glm::length(to);
    const bool prey = goal->CompareTag("Enemy");
    Input& in = world_.input();

    // Turn the view toward the goal by dragging the pointer; the character walks where it looks.
    GameObject* cam = world_.FindWithTag("MainCamera");
    const float heading = cam ? cam->transform().eulerAngles().y : player->transform().eulerAngles().y;
    const float wanted = std::atan2(to.x, to.z) * math::kRad2Deg;
    const float turn = std::clamp(math::DeltaAngle(heading, wanted) * kTurnGain, -kMaxTurn, kMaxTurn);
    Vec2 point;
    if (!dragging_ && FreePoint(point)) {
        in.SetMousePosition(point.x, point.y);
        in.SetMouseButton(0, true);
        dragging_ = true;
    }
    if (dragging_ && dist > 0.1f) in.AddMouseDelta(turn / (in.mouseSensitivity * kDegreesPerPixelGuess), 0);

    const bool close = prey && dist < kStandOff;  // a paw mark is walked onto
    const bool facing = std::abs(math::DeltaAngle(heading, wanted)) < 30;
    in.SetAxis("Vertical", close || !facing ? 0.0f : 1.0f);
    in.SetAxis("Horizontal", 0);
    steering_ = true;
    const bool attack = prey && dist < kAttackReach;
    if (attack != attacking_) in.SetKey("A", attack);
    attacking_ = attack;
}

void DemoPilot::StopSteering() {
    if (!steering_ && !attacking_ && !dragging_) return;
    Input& in = world_.input();
    in.SetAxis("Vertical", 0);
    in.SetAxis("Horizontal", 0);
    if (attacking_) in.SetKey("A", false);
    if (dragging_) in.SetMouseButton(0, false);
    steering_ = attacking_ = dragging_ = false;
}

std::string DemoPilot::screen() const {
    return world_.sceneName() + (panel_.empty() ? "" : " / " + panel_);
}

void DemoPilot::Release() {
    StopSteering();
    if (touching_) world_.input().EndTouch(kFinger);
    touching_ = false;
}

}  // namespace aq
