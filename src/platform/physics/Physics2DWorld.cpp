/*
 * Mirrors 2D colliders into a Box2D world, steps it, and turns its contacts into OnTriggerEnter2D
 * calls. Every collider has an entry with a body of its own, even when several hang on one
 * Rigidbody2D. Flush and Sync bring changes made by game code into those bodies before a step or a
 * point query; after the step, the poses and velocities of simulated bodies go back to their
 * Transform and Rigidbody2D. Touching pairs are then compared with those of the step before, and
 * only new trigger pairs are reported. Entries, bodies and pair lists are shared through Impl.
 */
#include "platform/physics/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace aq {

using SideKey2D = std::pair<uint64_t, uint64_t>;  // object creation order, then collider id

struct Physics2DEntry {
    Collider2D* collider = nullptr;
    uint64_t id = 0;
    b2Body* body = nullptr;
    Rigidbody2D* rb = nullptr;
    bool simulated = false;  // moved by the 2D world (a body of its own that is not kinematic)
    bool moving = false;     // has a body, own or a parent's
    bool needsRebuild = true;
    // Transform version the body was last placed from; Sync places the body again when the two
    // differ.
    uint64_t tfVersion = ~0ull;
    // Shape fingerprint from KeyOf: offset, scale, trigger flag, shape kind and its sizes. Eight
    // polygon points fill slots 8 to 23, which is why there are 24.
    std::array<float, 24> key{};
    // The Rigidbody2D settings used at the last Build; Sync rebuilds when one of them no longer
    // matches.
    bool builtKinematic = false, builtFreeze = false;
    float builtGravity = 1, builtMass = 1;
    // Position in Impl::entries, kept current by Remove so that an entry can be taken out without
    // a search.
    size_t index = 0;
};

namespace {

// Turns the X axis by q and measures where it lands in the X/Y plane, in radians. A quarter turn
// about Z takes (1, 0) to (0, 1), giving about 1.57; tilt about other axes does not survive in the
// body.
float AngleZ(const Quat& q) {
    Vec3 fwd = q * Vec3(1, 0, 0);
    return std::atan2(fwd.y, fwd.x);
}

// Build stores the entry's address in the fixture's user data, so an entry has to outlive its
// fixtures; Remove and ~Impl destroy the body first.
Physics2DEntry* EntryOf(const b2Fixture* f) {
    return f ? reinterpret_cast<Physics2DEntry*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}

// Requires every corner to turn the same way, clockwise or counter-clockwise. The square (0,0),
// (1,0), (1,1), (0,1) gives a cross product of 1 at each corner and passes. A nearly straight
// corner fails, and so does a tiny outline: a square with sides of 0.0003 gives 9e-8, below the
// limit.
bool Convex(const std::vector<Vec2>& pts) {
    if (pts.size() < 3 || pts.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    float sign = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()], c = pts[(i + 2) % pts.size()];
        float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (std::abs(cross) < 1e-7f) return false;
        if (sign == 0) sign = cross;
        if ((cross > 0) != (sign > 0)) return false;
    }
    return true;
}

// Touches of a body moved by code are reported but never pushed.
struct NoPush : b2ContactListener {
    // Box2D enables a contact again at each step, so this has to run each time. A disabled contact
    // still counts as touching, so FixedStep keeps seeing the pair.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        Physics2DEntry* a = EntryOf(contact->GetFixtureA());
        Physics2DEntry* b = EntryOf(contact->GetFixtureB());
        if ((a && a->moving && !a->simulated) || (b && b->moving && !b->simulated))
            contact->SetEnabled(false);
    }
};

}  // namespace

struct Physics2DWorld::Impl {
    b2World world{b2Vec2(0, -9.81f)};
    NoPush listener;
    std::vector<std::unique_ptr<Physics2DEntry>> entries;
    std::vector<Ref<Collider2D>> pending;
    // Starts at 1 because a physicsId_ of 0 means that no id was given yet.
    uint64_t nextId = 1;
    bool bodiesDirty = false;
    // One touch, with lo the smaller collider id. Matching by id rather than by b2Contact means
    // that a body rebuilt between steps does not make a lasting touch look new.
    struct Pair {
        uint64_t lo, hi;
        bool trigger;
        Ref<Collider2D> a, b;
        SideKey2D ka, kb;
        bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    };
    std::vector<Pair> previous, current;
    std::vector<const Pair*> enters;
    std::vector<Ref<Behaviour>> listeners;

    Impl() { world.SetContactListener(&listener); }
    // Runs while the listener member is still alive, since destroying a touching body makes Box2D
    // call its contact listener.
    ~Impl() {
        for (auto& e : entries)
            Detach(*e);
    }

    void Detach(Physics2DEntry& e) {
        if (e.body) world.DestroyBody(e.body);
        e.body = nullptr;
    }

    // The scale is passed in so that Sync can reuse the last one instead of working out lossyScale
    // for colliders that did not move.
    std::array<float, 24> KeyOf(const Physics2DEntry& e, const Vec3& scale) const {
        std::array<float, 24> k{};
        Collider2D& c = *e.collider;
        k[0] = c.offset.x, k[1] = c.offset.y, k[2] = scale.x, k[3] = scale.y,
        k[4] = c.isTrigger ? 1.0f : 0.0f;
        if (auto* b = dynamic_cast<BoxCollider2D*>(&c)) {
            k[5] = 1, k[6] = b->size.x, k[7] = b->size.y;
        } else if (auto* ci = dynamic_cast<CircleCollider2D*>(&c)) {
            k[5] = 2, k[6] = ci->radius;
        } else if (auto* p = dynamic_cast<PolygonCollider2D*>(&c)) {
            k[5] = 3, k[6] = static_cast<float>(p->points.size());
            for (size_t i = 0; i < p->points.size() && i < 8; ++i)
                k[8 + 2 * i] = p->points[i].x, k[9 + 2 * i] = p->points[i].y;
        }
        return k;
    }

    void Build(Physics2DEntry& e, World& w) {
        Detach(e);
        e.needsRebuild = false;
        Collider2D& c = *e.collider;
        Transform& t = c.transform();
        Vec3 scale = t.lossyScale();
        e.key = KeyOf(e, scale);
        e.tfVersion = t.version();
        e.rb = c.attachedRigidbody();
        e.moving = e.rb != nullptr;
        // Only a collider on the Rigidbody2D's own object is simulated; one on a child object
        // follows its Transform like a kinematic one.
        e.simulated = e.rb && &e.rb->gameObject() == &c.gameObject() && !e.rb->isKinematic;
        b2BodyDef def;
        Vec3 p = t.position();
        def.position.Set(p.x, p.y);
        def.angle = AngleZ(t.rotation());
        if (e.moving) {
            // Box2D reports nothing for its kinematic bodies, so every body here is dynamic; one moved by
            // code has no gravity, a fixed rotation, and its touches do not push (see NoPush).
            def.type = b2_dynamicBody;
            Rigidbody2D& rb = *e.rb;
            e.builtKinematic = rb.isKinematic, e.builtFreeze = rb.freezeRotation;
            e.builtGravity = rb.gravityScale, e.builtMass = rb.mass;
            def.gravityScale = e.simulated ? rb.gravityScale : 0.0f;
            def.fixedRotation = !e.simulated || rb.freezeRotation;
            def.linearVelocity.Set(e.simulated ? rb.velocity.x : 0, e.simulated ? rb.velocity.y : 0);
            // Box2D stops updating a contact once neither body is awake, so bodies are kept awake.
            def.allowSleep = false;
            // Remembers the velocity both sides agree on; a later difference means that game code
            // set a new one.
            rb.writtenVelocity_ = rb.velocity;
        } else {
            def.type = b2_staticBody;
        }
        e.body = world.CreateBody(&def);
        b2FixtureDef fd;
        fd.isSensor = c.isTrigger;
        fd.density = 1;
        fd.friction = 0.4f;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&e);
        // Sizes use the absolute scale with a floor, so a zero scale still gives a usable shape.
        // Offsets and centres keep the sign: scale -2 with offset 0.5 puts the shape at -1.
        const float sx = std::max(std::abs(scale.x), 1e-4f), sy = std::max(std::abs(scale.y), 1e-4f);
        const b2Vec2 off(c.offset.x * scale.x, c.offset.y * scale.y);
        if (auto* ci = dynamic_cast<CircleCollider2D*>(&c)) {
            b2CircleShape s;
            // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 at scale (2,
            // 3) becomes 1.5.
            s.m_radius = std::max(ci->radius * std::max(sx, sy), 1e-4f);
            s.m_p = off;
            fd.shape = &s;
            e.body->CreateFixture(&fd);
        } else {
            b2PolygonShape s;
            auto* poly = dynamic_cast<PolygonCollider2D*>(&c);
            if (poly && Convex(poly->points)) {
                b2Vec2 v[b2_maxPolygonVertices];
                for (size_t i = 0; i < poly->points.size(); ++i)
                    v[i].Set(poly->points[i].x * scale.x + off.x, poly->points[i].y * scale.y + off.y);
                // Set computes the hull itself, so the winding may be either way, also after a
                // negative scale has mirrored the points.
                s.Set(v, static_cast<int32>(poly->points.size()));
            } else {
                Vec2 lo(-0.5f), hi(0.5f);
                if (auto* box = dynamic_cast<BoxCollider2D*>(&c)) {
                    lo = -box->size * 0.5f, hi = box->size * 0.5f;
                } else if (poly) {
                    w.log.Write("PolygonCollider2D on " + c.gameObject().name +
                                ": the outline is not convex (3 to 8 points); its bounding box is used");
                    // Starts from the first point so that the default unit box does not widen the
                    // bounds. Points (0,0), (4,0), (1,1), (0,4) at scale 1 without offset give
                    // half sizes of 2 around (2, 2).
                    if (!poly->points.empty()) lo = hi = poly->points[0];
                    for (const Vec2& q : poly->points)
                        lo = glm::min(lo, q), hi = glm::max(hi, q);
                }
                float hx = std::max((hi.x - lo.x) * 0.5f * sx, 1e-4f),
                      hy = std::max((hi.y - lo.y) * 0.5f * sy, 1e-4f);
                b2Vec2 centre((lo.x + hi.x) * 0.5f * scale.x + off.x, (lo.y + hi.y) * 0.5f * scale.y + off.y);
                s.SetAsBox(hx, hy, centre, 0);
            }
            fd.shape = &s;
            e.body->CreateFixture(&fd);
        }
        // With density 1 the shape's mass equals its area. The wanted mass replaces it and the
        // inertia grows in proportion: a 2 by 1 box with mass 6 gets three times its inertia.
        if (e.simulated) {
            b2MassData md;
            e.body->GetMassData(&md);
            float m = std::max(e.rb->mass, 1e-4f);
            if (md.mass > 0) md.I *= m / md.mass;
            md.mass = m;
            e.body->SetMassData(&md);
        }
    }

    // Brings one entry up to date, rebuilding only when shape or body settings changed; a plain
    // move just places the existing body.
    void Sync(Physics2DEntry& e, World& w) {
        Collider2D& c = *e.collider;
        if (!e.needsRebuild && e.rb &&
            (e.rb->isKinematic != e.builtKinematic || e.rb->freezeRotation != e.builtFreeze ||
             e.rb->gravityScale != e.builtGravity || e.rb->mass != e.builtMass))
            e.needsRebuild = true;
        Transform& t = c.transform();
        bool ownBody = e.rb && &e.rb->gameObject() == &c.gameObject();
        // A kinematic move goes through the Transform, so it has to come before the version check
        // below to count in this same call.
        if (ownBody && !e.simulated && e.rb->hasMove_) {
            e.rb->hasMove_ = false;
            t.setPosition(Vec3(e.rb->movePosition_, t.position().z));
        }
        bool moved = t.version() != e.tfVersion;
        Vec3 scale(e.key[2], e.key[3], 1);
        if (moved) scale = t.lossyScale();
        if (e.needsRebuild || KeyOf(e, scale) != e.key) {
            Build(e, w);
            return;
        }
        // A simulated move goes straight to the body and keeps its angle. After a rebuild, which
        // returns above, the request stays set for the next Sync. If the Transform was moved too,
        // the placement further down wins.
        if (ownBody && e.simulated && e.rb->hasMove_) {
            e.rb->hasMove_ = false;
            e.body->SetTransform(b2Vec2(e.rb->movePosition_.x, e.rb->movePosition_.y), e.body->GetAngle());
        }
        if (e.simulated && e.rb->velocity != e.rb->writtenVelocity_)
            e.body->SetLinearVelocity(b2Vec2(e.rb->velocity.x, e.rb->velocity.y));
        if (!moved) return;
        e.tfVersion = t.version();
        Vec3 p = t.position();
        e.body->SetTransform(b2Vec2(p.x, p.y), AngleZ(t.rotation()));
        // A body moved by code must stay where its Transform puts it, so it carries no velocity
        // into the step.
        if (!e.simulated) e.body->SetLinearVelocity(b2Vec2(0, 0));
    }

    void Flush(World& w) {
        // A Rigidbody2D change can affect colliders on other objects, so every entry looks up its
        // body again; those that differ are rebuilt in Sync.
        if (bodiesDirty) {
            bodiesDirty = false;
            for (auto& e : entries)
                if (e->collider->attachedRigidbody() != e->rb) e->needsRebuild = true;
        }
        std::vector<Ref<Collider2D>> added = std::move(pending);
        pending.clear();
        // The collider may be gone or removed by now. One that was added twice is built once,
        // because Build clears needsRebuild.
        for (auto& r : added)
            if (Collider2D* c = r.get(); c && c->entry_ && c->entry_->needsRebuild) Build(*c->entry_, w);
    }
};

Physics2DWorld::Physics2DWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    impl_->world.SetGravity(b2Vec2(gravity_.x, gravity_.y));
}

Physics2DWorld::~Physics2DWorld() = default;

void Physics2DWorld::setGravity(const Vec2& g) {
    gravity_ = g;
    impl_->world.SetGravity(b2Vec2(g.x, g.y));
}

// Only registers the collider; its body is made at the next Flush. An id given earlier is kept
// when the collider returns.
void Physics2DWorld::Add(Collider2D& c) {
    if (c.entry_) return;
    auto e = std::make_unique<Physics2DEntry>();
    e->collider = &c;
    if (!c.physicsId_) c.physicsId_ = impl_->nextId++;
    e->id = c.physicsId_;
    e->index = impl_->entries.size();
    c.entry_ = e.get();
    impl_->entries.push_back(std::move(e));
    impl_->pending.emplace_back(&c);
}

void Physics2DWorld::Remove(Collider2D& c) {
    Physics2DEntry* e = c.entry_;
    if (!e) return;
    c.entry_ = nullptr;
    impl_->Detach(*e);
    auto& list = impl_->entries;
    size_t i = e->index;
    // The last entry fills the gap: removing the first of A, B, C leaves C, B. Its index is set
    // before pop_back frees the removed entry, which also works when that entry is itself the
    // last. Entry order therefore says nothing about creation order.
    std::swap(list[i], list.back());
    list[i]->index = i;
    list.pop_back();
}

void Physics2DWorld::BodyChanged(Rigidbody2D&) {
    impl_->bodiesDirty = true;
}

size_t Physics2DWorld::touchingPairCount() const {
    // After a step, previous holds that step's touches, solid pairs included.
    return impl_->previous.size();
}

void Physics2DWorld::FixedStep(float dt) {
    Impl& im = *impl_;
    im.Flush(world_);
    for (auto& e : im.entries)
        im.Sync(*e, world_);
    im.world.Step(dt, 8, 3);
    for (auto& e : im.entries) {
        if (!e->simulated || !e->body) continue;
        b2Vec2 p = e->body->GetPosition();
        Transform& t = e->collider->transform();
        Vec3 old = t.position();
        // Z is kept from the Transform, while the rotation becomes a pure turn about Z.
        t.SetPositionAndRotation(Vec3(p.x, p.y, old.z), glm::angleAxis(e->body->GetAngle(), Vec3(0, 0, 1)));
        // Taking the new version here keeps the next Sync from mistaking this write for a move by
        // game code.
        e->tfVersion = t.version();
        b2Vec2 v = e->body->GetLinearVelocity();
        e->rb->velocity = e->rb->writtenVelocity_ = Vec2(v.x, v.y);
    }

    std::vector<Impl::Pair>& current = im.current;
    current.clear();
    for (b2Contact* c = im.world.GetContactList(); c; c = c->GetNext()) {
        // Box2D also lists contacts whose bounding boxes overlap without the shapes touching.
        if (!c->IsTouching()) continue;
        Physics2DEntry* a = EntryOf(c->GetFixtureA());
        Physics2DEntry* b = EntryOf(c->GetFixtureB());
        if (!a || !b || (!a->moving && !b->moving)) continue;
        if (b->id < a->id) std::swap(a, b);
        current.push_back({a->id, b->id, a->collider->isTrigger || b->collider->isTrigger,
                           Ref<Collider2D>(a->collider), Ref<Collider2D>(b->collider),
                           SideKey2D{a->collider->gameObject().serial(), a->id},
                           SideKey2D{b->collider->gameObject().serial(), b->id}});
    }
    // Sorted by ids for the duplicate removal here and for the binary search in previous at the
    // next step.
    std::sort(current.begin(), current.end());
    current.erase(
        std::unique(current.begin(), current.end(),
                    [](const Impl::Pair& x, const Impl::Pair& y) { return x.lo == y.lo && x.hi == y.hi; }),
        current.end());
    std::vector<const Impl::Pair*>& enters = im.enters;
    enters.clear();
    for (const Impl::Pair& p : current) {
        auto it = std::lower_bound(im.previous.begin(), im.previous.end(), p);
        // The trigger flag is compared too, so a solid pair that turns into a trigger while
        // touching is reported as an enter.
        bool was = it != im.previous.end() && it->lo == p.lo && it->hi == p.hi && it->trigger == p.trigger;
        if (!was && p.trigger) enters.push_back(&p);
    }
    // Orders the calls by object serial, whatever order Box2D lists the contacts in: a pair of
    // objects 5 and 2 comes before one of 3 and 4, since 2 is the smallest.
    std::sort(enters.begin(), enters.end(), [](const Impl::Pair* x, const Impl::Pair* y) {
        return std::minmax(x->ka, x->kb) < std::minmax(y->ka, y->kb);
    });
    std::swap(im.previous, im.current);  // both keep their storage for the next step
    // previous now holds the pairs the enters point at; nothing below changes it.
    for (const Impl::Pair* p : enters) {
        // The side with the lower key, the object serial first, is told first.
        bool aFirst = p->ka < p->kb;
        for (int side = 0; side < 2; ++side) {
            // Fetched again for each side, because a handler on the first side may have destroyed
            // a collider.
            Collider2D* a = p->a.get();
            Collider2D* b = p->b.get();
            if (!a || !b) break;
            Collider2D* self = (side == 0) == aFirst ? a : b;
            Collider2D* other = self == a ? b : a;
            std::vector<Ref<Behaviour>>& targets = im.listeners;
            targets.clear();
            GameObject* objects[2] = {&self->gameObject(), nullptr};
            if (Rigidbody2D* rb = self->attachedRigidbody(); rb && &rb->gameObject() != objects[0])
                objects[1] = &rb->gameObject();
            // Targets are gathered before any call, so a handler may add or remove components
            // without disturbing this loop.
            for (GameObject* o : objects)
                if (o)
                    for (auto& comp : o->components())
                        if (auto* beh = ComponentCast<Behaviour>(comp.get())) targets.emplace_back(beh);
            // Each call checks again, since an earlier handler may have destroyed or disabled this
            // behaviour or destroyed either collider.
            for (auto& r : targets)
                if (Behaviour* beh = r.get(); beh && beh->isActiveAndEnabled() && p->a.get() && p->b.get())
                    beh->OnTriggerEnter2D(*other);
        }
    }
}

// Syncs every entry first, so moves made since the last step are seen, at a cost that grows with
// the number of colliders. No step is run.
std::vector<Collider2D*> Physics2DWorld::OverlapPoint(const Vec2& point, bool includeTriggers) {
    Impl& im = *impl_;
    im.Flush(world_);
    for (auto& e : im.entries)
        im.Sync(*e, world_);
    struct Query : b2QueryCallback {
        b2Vec2 p;
        bool triggers;
        std::vector<Physics2DEntry*> found;
        bool ReportFixture(b2Fixture* f) override {
            Physics2DEntry* e = EntryOf(f);
            if (e && (triggers || !f->IsSensor()) && f->TestPoint(p)) found.push_back(e);
            // Returning true keeps the query going, so that all overlapping shapes are found.
            return true;
        }
    } q;
    q.p.Set(point.x, point.y);
    q.triggers = includeTriggers;
    // The small box only picks candidates; TestPoint makes the exact decision.
    b2AABB box;
    box.lowerBound.Set(point.x - 1e-3f, point.y - 1e-3f);
    box.upperBound.Set(point.x + 1e-3f, point.y + 1e-3f);
    im.world.QueryAABB(&q, box);
    // Smaller z comes first, then solid before trigger, then object serial and collider id, so
    // ties never depend on Box2D's order.
    std::sort(q.found.begin(), q.found.end(), [](Physics2DEntry* a, Physics2DEntry* b) {
        float za = a->collider->transform().position().z, zb = b->collider->transform().position().z;
        if (za != zb) return za < zb;
        // An item held over a zone is what a press means, not the zone under it.
        if (a->collider->isTrigger != b->collider->isTrigger) return !a->collider->isTrigger;
        return std::make_pair(a->collider->gameObject().serial(), a->id) <
               std::make_pair(b->collider->gameObject().serial(), b->id);
    });
    q.found.erase(std::unique(q.found.begin(), q.found.end()), q.found.end());
    std::vector<Collider2D*> out;
    for (Physics2DEntry* e : q.found)
        out.push_back(e->collider);
    return out;
}

}  // namespace aq
