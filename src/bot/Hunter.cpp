#include "bot/Hunter.h"

#include <algorithm>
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
// A swipe lands a moment after the key (the hunter standing still meanwhile), as a ball this
// far in front of it and this wide: the cub's is smaller than the grown animal's.
constexpr float kSwipeAhead = 1.2f, kCubSwipe = 1.0f, kSwipe = 1.5f;
constexpr float kSwipeDelay = 0.12f;  // seconds, with a frame to spare
constexpr float kSwipeMargin = 0.3f;  // metres kept inside the swipe's edge
constexpr float kFleeing = 1.0f;      // metres a second away from the hunter that count as running
constexpr float kLeadAtMost = 2.0f;   // seconds ahead a chase aims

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
    seenAt_ = -1;
    topSpeed_ = 0;
}

void Hunter::Watch(const GameObject& player, const GameObject& prey) {
    const double now = eyes_.now();
    const Vec3 p = prey.transform().position(), me = player.transform().position();
    const Vec2 preyAt(p.x, p.z), selfAt(me.x, me.z);
    const float dt = static_cast<float>(now - seenAt_);
    if (seenAt_ < 0 || dt > 0.5f) {
        preyVel_ = Vec2(0);
    } else if (dt > 0) {
        const Vec2 v = (preyAt - preyAt_) / dt;
        // A jump no animal could run is a body taken from the pool and placed anew.
        if (glm::length(v) < 15) preyVel_ = glm::mix(preyVel_, v, 0.3f);
        const float self = glm::length(selfAt - selfAt_) / dt;
        if (self < 15) topSpeed_ = std::max(self, topSpeed_ - 0.5f * dt);
    }
    if (dt != 0) {
        preyAt_ = preyAt;
        selfAt_ = selfAt;
        seenAt_ = now;
    }
}

bool Hunter::Chase(const GameObject& player, const GameObject& prey, float strike) {
    const Vec3 me = player.transform().position(), p = prey.transform().position();
    const Vec2 rel(p.x - me.x, p.z - me.z);
    const float away = glm::length(rel) > 1e-3f ? glm::dot(preyVel_, glm::normalize(rel)) : 0;
    if (away < kFleeing) return false;
    // Where it will be when the hunter gets there, running as fast as it has been seen to.
    const float speed = std::max(topSpeed_, 4.0f);
    const float a = glm::dot(preyVel_, preyVel_) - speed * speed, b = 2 * glm::dot(rel, preyVel_),
                c = glm::dot(rel, rel);
    float t = glm::length(rel) / speed;
    if (a < -1e-3f) t = (-b - std::sqrt(b * b - 4 * a * c)) / (2 * a);
    t = std::clamp(t, 0.0f, kLeadAtMost);
    const Vec2 aim = Vec2(p.x, p.z) + preyVel_ * t;
    nav_.WalkTo(player, Vec3(aim.x, me.y, aim.y), 0, true);
    // Only a swipe sure to reach: each one holds the hunter while the prey runs on.
    hands_.Attack(glm::length(rel + preyVel_ * kSwipeDelay) < strike);
    return true;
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
            seenAt_ = -1;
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
    Watch(player, *prey);
    float size = 0.4f;
    if (const auto* cc = prey->GetComponent<CharacterController>()) size = cc->radius;
    const bool cub = player.name == "Cub";
    const float strike = kSwipeAhead + (cub ? kCubSwipe : kSwipe) + size - kSwipeMargin;
    if (Chase(player, *prey, strike)) return true;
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
