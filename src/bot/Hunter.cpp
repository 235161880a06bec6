#include "bot/Hunter.h"

#include <cmath>

#include "bot/BotEyes.h"
#include "bot/BotHands.h"
#include "bot/Navigator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CharacterController.h"
#include "status/StatusC.h"

namespace aq {
namespace {

constexpr double kRepick = 1.0;       // seconds between choices of prey
constexpr double kGiveUp = 25;        // seconds of chase without a wound before it is left alone
constexpr double kLeaveAlone = 40;    // and for how long
constexpr float kNotWantedCost = 40;  // metres an unwanted animal counts as farther away

const StatusC* Alive(const GameObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    const StatusC* st = o.GetComponent<StatusC>();
    return st && !st->dead && st->health > 0 ? st : nullptr;
}

float Ground(const GameObject& a, const GameObject& b) {
    Vec3 d = a.transform().position() - b.transform().position();
    d.y = 0;
    return glm::length(d);
}

}  // namespace

void Hunter::Reset() {
    prey_ = nullptr;
    leftAlone_.clear();
    lastHealth_ = -1;
}

bool Hunter::Wanted(const GameObject& animal) const {
    if (wanted_.empty()) return true;
    for (const std::string& w : wanted_)
        if (animal.name.find(w) != std::string::npos) return true;
    return false;
}

GameObject* Hunter::NearestAlive(const GameObject& player, float radius, bool wantedOnly) const {
    GameObject* best = nullptr;
    float bestDist = radius;
    for (GameObject* o : eyes_.Tagged("Enemy")) {
        if (!Alive(*o) || (wantedOnly && !Wanted(*o))) continue;
        const float d = Ground(*o, player);
        if (d < bestDist) {
            best = o;
            bestDist = d;
        }
    }
    return best;
}

GameObject* Hunter::Choose(const GameObject& player) {
    const double now = eyes_.now();
    GameObject* best = nullptr;
    float bestCost = 0;
    for (GameObject* o : eyes_.Tagged("Enemy")) {
        if (!Alive(*o)) continue;
        auto it = leftAlone_.find(o);
        if (it != leftAlone_.end() && it->second > now) continue;
        float cost = Ground(*o, player) + (Wanted(*o) ? 0 : kNotWantedCost);
        // Keep on the one being hunted unless another is much nearer.
        if (o == prey_.get()) cost -= 4;
        if (!best || cost < bestCost) {
            best = o;
            bestCost = cost;
        }
    }
    return best;
}

void Hunter::Stop() {
    hands_.Attack(false);
    nav_.Stop();
}

bool Hunter::Hunt(const GameObject& player) {
    const double now = eyes_.now();
    GameObject* prey = prey_.get();
    if (!prey || !Alive(*prey) || now >= repickAt_) {
        GameObject* next = Choose(player);
        if (next != prey) {
            chosenAt_ = woundedAt_ = now;
            lastHealth_ = -1;
        }
        prey_ = next;
        prey = next;
        repickAt_ = now + kRepick;
    }
    if (!prey) {
        Stop();
        return false;
    }
    const StatusC* st = prey->GetComponent<StatusC>();
    if (st && st->health != lastHealth_) {
        if (lastHealth_ >= 0) woundedAt_ = now;
        lastHealth_ = st->health;
    }
    if (now - woundedAt_ > kGiveUp) {
        leftAlone_[prey] = now + kLeaveAlone;
        prey_ = nullptr;
        Stop();
        return true;
    }
    distance_ = Ground(*prey, player);
    float size = 0.4f;
    if (const auto* cc = prey->GetComponent<CharacterController>()) size = cc->radius;
    const float reach = 1.3f + size;
    if (distance_ > reach) {
        hands_.Attack(distance_ < reach + 1.0f);
        nav_.WalkTo(player, prey->transform().position(), reach * 0.8f);
        return true;
    }
    // Close enough: face it and bite.
    Vec3 to = prey->transform().position() - player.transform().position();
    const float want = std::atan2(to.x, to.z) * math::kRad2Deg;
    const float off = std::abs(math::DeltaAngle(player.transform().eulerAngles().y, want));
    if (off > 35)
        hands_.Walk(Vec2(to.x, to.z), eyes_.ViewHeading(), 0.25f);
    else
        nav_.Stop();
    hands_.Attack(true);
    return true;
}

}  // namespace aq
