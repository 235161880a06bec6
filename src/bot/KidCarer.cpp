#include "bot/KidCarer.h"

#include <cstdlib>

#include "bot/BotEyes.h"
#include "bot/BotHands.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"

namespace aq {
namespace {

constexpr int kDragSteps = 12;        // frames from the item to the cub
constexpr double kAfterDrop = 1.5;    // seconds to wait after a drop before looking again
constexpr int kTriesBeforeClose = 8;  // drops that changed nothing before the screen is closed

// "a : b" as two numbers.
bool Pair(const std::string& s, float& a, float& b) {
    const size_t colon = s.find(':');
    if (colon == std::string::npos) return false;
    a = std::strtof(s.c_str(), nullptr);
    b = std::strtof(s.c_str() + colon + 1, nullptr);
    return true;
}

}  // namespace

void KidCarer::Reset() {
    step_ = -1;
    waitUntil_ = 0;
    tries_ = 0;
}

bool KidCarer::open() const {
    return eyes_.Shown("QuestManager.careCanvas");
}

bool KidCarer::Drag(const char* item, const char* zone) {
    const GameObject* from = eyes_.Object(item);
    const GameObject* to = eyes_.Object(zone);
    if (!from || !to || !from->activeInHierarchy()) return false;
    if (!eyes_.OnPickScreen(from->transform().position(), from_) ||
        !eyes_.OnPickScreen(to->transform().position(), to_))
        return false;
    hands_.DragStart(from_);
    step_ = 0;
    return true;
}

bool KidCarer::Care() {
    const double now = eyes_.now();
    if (step_ >= 0) {
        // Along the way a frame at a time, so the item is carried, then let go over the cub.
        ++step_;
        const float t = static_cast<float>(step_) / kDragSteps;
        hands_.DragTo(from_ + (to_ - from_) * std::min(1.0f, t));
        if (step_ > kDragSteps + 3) {
            hands_.DragEnd();
            step_ = -1;
            waitUntil_ = now + kAfterDrop;
            ++tries_;
        }
        return true;
    }
    if (now < waitUntil_) return true;
    // The guide's OK is the screen handler's.
    if (eyes_.Shown("KidCareSystem.GuidePnl")) return true;
    // While the cub eats or plays nothing is dropped.
    if (eyes_.Read("KidCareSystem.inAction") == "true") return true;
    // Each counter shows what was done of what can be done.
    float eats = 0, eatsNeeded = 0, played = 0, toys = 0, washed = 0, washes = 0;
    const bool hungry =
        Pair(eyes_.Read("KidCareSystem.BonesLeft.text"), eats, eatsNeeded) && eats < eatsNeeded;
    const bool toysLeft = Pair(eyes_.Read("KidCareSystem.ToysLeft.text"), played, toys) && played < toys;
    const bool washLeft = Pair(eyes_.Read("KidCareSystem.WashLeft.text"), washed, washes) && washed < washes;
    const bool moodFull = eyes_.ReadFloat("KidCareSystem.Mood.fillAmount") >= 1;
    const bool bonesOut = eyes_.Shown("KidCareSystem.BonesLeft.child[0]");
    if (tries_ < kTriesBeforeClose) {
        if (hungry && !bonesOut && Drag("KidCare/CareSystem/Bone", "KidCare/CareSystem/Kid/FoodZone"))
            return true;
        if (!moodFull && toysLeft && Drag("KidCare/CareSystem/Toy", "KidCare/CareSystem/Kid/ToyZone"))
            return true;
        if (!moodFull && washLeft && Drag("KidCare/CareSystem/Soap", "KidCare/CareSystem/Kid/ToyZone"))
            return true;
    }
    // Nothing more to do here now: close the screen.
    if (Button* close = eyes_.Reachable("OpenCloseCare", "false")) hands_.Tap(*close);
    tries_ = 0;
    waitUntil_ = now + 1;
    return false;
}

}  // namespace aq
