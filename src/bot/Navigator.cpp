#include "bot/Navigator.h"

#include <cmath>

#include "bot/BotEyes.h"
#include "bot/BotHands.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"

namespace aq {
namespace {

constexpr float kBodyMargin = 0.55f;  // the character's half width and a little air
constexpr float kLookAhead = 2.2f;    // metres checked along a heading
constexpr double kNoHeadway = 1.2;    // seconds without moving before a sidestep
constexpr double kNoNearer = 6;       // seconds of moving without getting nearer, likewise
constexpr double kSidestep = 0.9;     // seconds a sidestep lasts
// Before it, the stick is pulled back: a character pushed forward at an obstacle just ahead is
// held where it stands, facing it, until the stick is pulled back.
constexpr double kBackOff = 0.3;
constexpr float kHeadway = 0.4f;  // metres nearer that count as headway
constexpr double kFresh = 0.5;    // seconds without a walk after which the next starts afresh

Vec2 Flat(const Vec3& v) {
    return {v.x, v.z};
}

Vec2 Turned(const Vec2& d, float degrees) {
    const float a = degrees * math::kDeg2Rad, c = std::cos(a), s = std::sin(a);
    // Clockwise seen from above, as a heading grows.
    return {d.x * c + d.y * s, -d.x * s + d.y * c};
}

}  // namespace

void Navigator::Reset() {
    boxes_.clear();
    scene_ = -1;
    lastWalk_ = -1e9;
    sideUntil_ = backUntil_ = 0;
}

void Navigator::Gather() {
    boxes_.clear();
    for (const char* tag : {"Props", "Wall", "Building"})
        for (GameObject* o : eyes_.Tagged(tag)) {
            const BoxCollider* box = o->GetComponent<BoxCollider>();
            if (!box || box->isTrigger) continue;
            const Transform& t = o->transform();
            const Vec3 s = t.lossyScale();
            Box b;
            b.centre = t.TransformPoint(box->center);
            b.half =
                Vec2(std::abs(box->size.x * s.x), std::abs(box->size.z * s.z)) * 0.5f + Vec2(kBodyMargin);
            b.yaw = t.eulerAngles().y;
            boxes_.push_back(b);
        }
}

bool Navigator::Blocked(const Vec2& at) const {
    for (const Box& b : boxes_) {
        const Vec2 d = Turned(at - Flat(b.centre), -b.yaw);
        if (std::abs(d.x) < b.half.x && std::abs(d.y) < b.half.y) return true;
    }
    return false;
}

bool Navigator::Clear(const Vec2& from, const Vec2& dir, float reach) const {
    for (float s = 0.5f; s <= reach; s += 0.5f)
        if (Blocked(from + dir * s)) return false;
    return true;
}

void Navigator::Stop() {
    hands_.Stop();
    hands_.Jump(false);
}

double Navigator::stalledFor() const {
    return eyes_.now() - progressAt_;
}

bool Navigator::WalkTo(const GameObject& player, const Vec3& goal, float arrive, bool flatOut) {
    World& w = eyes_.world();
    if (w.sceneLoadCount() != scene_) {
        scene_ = w.sceneLoadCount();
        Gather();
    }
    const double now = eyes_.now();
    const Vec2 at = Flat(player.transform().position());
    Vec2 to = Flat(goal) - at;
    const float dist = glm::length(to);
    // A walk not driven for a moment (arrived, or busy with something else) starts afresh.
    if (now - lastWalk_ > kFresh) {
        progressAt_ = movedAt_ = now;
        checkAt_ = progressFrom_ = at;
    }
    lastWalk_ = now;
    if (dist <= arrive) {
        Stop();
        lastWalk_ = -1e9;
        return true;
    }
    const Vec2 want = to / dist;
    // Headway is the character's own way towards the goal: a goal that moves or jumps about
    // (running prey, the point where it will be met) neither gives nor takes it.
    if (glm::dot(at - progressFrom_, want) > kHeadway) {
        progressFrom_ = at;
        progressAt_ = now;
    }
    // Going round something wide takes a while of walking no nearer.
    if (glm::length(at - checkAt_) > kHeadway) {
        checkAt_ = at;
        movedAt_ = now;
    }
    Vec2 dir = want;
    const float view = eyes_.ViewHeading() * math::kDeg2Rad;
    const Vec2 back(-std::sin(view), -std::cos(view));
    if (now < backUntil_) {
        dir = back;
    } else if (now < sideUntil_) {
        dir = sideDir_;
        hands_.Jump(true);
    } else if (now - movedAt_ > kNoHeadway || now - progressAt_ > kNoNearer) {
        // No headway: back off, then step aside, the other way each time, and hop.
        sideSign_ = -sideSign_;
        sideDir_ = Turned(want, 80 * sideSign_);
        backUntil_ = now + kBackOff;
        sideUntil_ = backUntil_ + kSidestep;
        progressAt_ = movedAt_ = now;
        progressFrom_ = at;
        dir = back;
    } else {
        hands_.Jump(false);
        const float reach = std::min(kLookAhead, dist);
        if (!Clear(at, want, reach)) {
            // The clear heading nearest the goal, trying both sides in turn.
            for (float a = 20; a <= 160; a += 20) {
                const Vec2 l = Turned(want, -a), r = Turned(want, a);
                if (Clear(at, r, reach)) {
                    dir = r;
                    break;
                }
                if (Clear(at, l, reach)) {
                    dir = l;
                    break;
                }
            }
        }
    }
    // Slow down at the very end so a small mark is not overrun.
    const float push = dist < 1.5f && !flatOut ? 0.6f : 1.0f;
    hands_.Walk(dir, eyes_.ViewHeading(), push);
    return false;
}

}  // namespace aq
