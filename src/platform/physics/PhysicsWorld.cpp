#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxGrid.h"
#include "platform/physics/CapsuleBoxQuery.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCapsuleAlgorithm.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"

namespace aq {
namespace {

// Collision groups. Static colliders pair only with moving ones, so two static colliders never
// meet (not even in the broadphase); queries carry their own group so that rays can leave
// triggers out.
constexpr int kStaticSolid = 1;
constexpr int kStaticTrigger = 2;
constexpr int kMovingSolid = 4;
constexpr int kMovingTrigger = 8;
constexpr int kQuery = 16;
// Marks a simulated (dynamic) body's proxy; in no mask, so it changes no filtering.
constexpr int kDynamicBody = 32;
constexpr int kSolids = kStaticSolid | kMovingSolid;
constexpr int kAll = kSolids | kStaticTrigger | kMovingTrigger;
// Bullet's broadphase pairs a shape that is not simulated only with simulated bodies: the pairs
// without one are found in the grid.
constexpr int kUnsimulatedMask = kDynamicBody | kQuery;
// Two shapes whose exact boxes are further apart than this on some axis do not touch.
constexpr float kSlack = 0.01f;

// A solid pair touches while its closest points are at most this far apart; resting bodies
// hover around zero.
constexpr float kSolidTouch = 0.005f;
// How far a box may move inside the broadphase tree before its leaf is re-inserted.
constexpr float kTreeMargin = 0.3f;
// Rays "without limit" still need an end for Bullet.
constexpr float kLongestRay = 1.0e5f;

btVector3 B(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
Vec3 G(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
btQuaternion B(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Quat G(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Asks for an object's memory ahead of its use: a pass over thousands of entries otherwise
// waits for each one's scattered parts in turn.
void Prefetch(const void* p, size_t size) {
    const char* c = static_cast<const char*>(p);
    for (size_t at = 0; at < size; at += 64)
        __builtin_prefetch(c + at);
}

using SideKey = std::pair<uint64_t, uint64_t>;  // object creation order, then collider id

// A sphere or a capsule: a segment (empty for a sphere) grown by a radius.
struct Round {
    btVector3 centre{0, 0, 0};
    btVector3 axis{0, 0, 0};  // unit, along the segment
    btScalar half = 0;        // half the segment's length
    btScalar radius = 0;
};

bool RoundOf(const btCollisionShape& s, const btTransform& t, Round& r) {
    if (s.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        r = Round{t.getOrigin(), btVector3(0, 0, 0), 0, static_cast<const btSphereShape&>(s).getRadius()};
        return true;
    }
    if (s.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& c = static_cast<const btCapsuleShape&>(s);
        r = Round{t.getOrigin(), t.getBasis().getColumn(c.getUpAxis()), c.getHalfHeight(), c.getRadius()};
        return true;
    }
    return false;
}

}  // namespace

struct PhysicsEntry {
    enum Kind { kBox, kSphere, kCapsule, kController, kTerrain };
    // First what a step's pass over every entry reads, in as few cache lines as may be.
    Collider* collider = nullptr;
    Transform* tf = nullptr;    // the collider's transform
    Rigidbody* body = nullptr;  // the body that moves it, own or a parent's
    std::unique_ptr<btCollisionObject> object;
    uint64_t tfVersion = ~0ull;
    Kind kind = kBox;
    bool simulated = false;  // it is that body's own shape (a btRigidBody)
    bool dynamic = false;
    bool moving = false;
    bool trigger = false;
    bool needsRebuild = true;
    bool boxStale = false;      // Bullet's broadphase has not seen its latest placement
    bool staticObject = false;  // Bullet's static flag (set on kinematic bodies too)
    std::array<float, 12> shapeKey{};
    // Body settings the Bullet object was built with.
    bool builtKinematic = false, builtGravity = true, builtFreeze = false;
    float builtMass = 1, builtDrag = 0, builtAngularDrag = 0;
    // The shape's exact world box as Bullet holds the object now, and its place in the grid.
    Vec3 lo{0}, hi{0};
    int gridSlot = -1;
    int group = 0, mask = 0;             // its broadphase filter, as built
    btBroadphaseProxy* proxy = nullptr;  // its object's, once built
    uint64_t id = 0;
    SideKey key;          // its object's creation order, then id: the delivery order
    Ref<Collider> alive;  // empty once the collider is gone
    std::unique_ptr<btCollisionShape> shape;
    std::vector<float> heights;  // the terrain samples Bullet reads from
    float breaking = 0;          // Bullet's contact breaking threshold for the shape
    // A sphere or a capsule keeps its segment where Bullet holds it, and its box's half size for
    // the rotation `basis`: moves and sweeps of round shapes then never read the Bullet shape.
    bool round = false;
    bool extentKnown = false;
    Round roundNow;
    btVector3 extent{0, 0, 0};
    btMatrix3x3 basis;
    size_t index = 0;  // in Impl::entries
};

namespace {

// A removed entry made as good as new, for the next collider added.
void Blank(PhysicsEntry& e) {
    std::destroy_at(&e);
    std::construct_at(&e);
}

PhysicsEntry* EntryOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr;
}

// Ignored pairs of ids, sorted in one array: every broadphase pair looks here, and a volume adds
// to it whenever it first meets a body it lets through; the room kept ahead makes that free.
struct IgnoredPairs {
    using Key = std::pair<uint64_t, uint64_t>;
    std::vector<Key> keys;
    IgnoredPairs() { keys.reserve(4096); }
    bool empty() const { return keys.empty(); }
    size_t count(const Key& k) const { return std::binary_search(keys.begin(), keys.end(), k) ? 1 : 0; }
    std::pair<std::vector<Key>::iterator, bool> insert(const Key& k) {
        auto at = std::lower_bound(keys.begin(), keys.end(), k);
        if (at != keys.end() && *at == k) return {at, false};
        return {keys.insert(at, k), true};
    }
    size_t erase(const Key& k) {
        auto at = std::lower_bound(keys.begin(), keys.end(), k);
        if (at == keys.end() || *at != k) return 0;
        keys.erase(at);
        return 1;
    }
};

// The pair filter: groups both ways, then the ignored pairs.
struct PairFilter : btOverlapFilterCallback {
    const IgnoredPairs* ignored = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        if (ignored->empty()) return true;
        PhysicsEntry* a = EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        PhysicsEntry* b = EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        return !ignored->count(std::minmax(a->id, b->id));
    }
};

// The closest points of two capsules whose segments are parallel (or one a sphere, the other a
// capsule or sphere): the gap between their surfaces, the normal from b toward a and the point on
// b. False when the segments are not parallel.
bool RoundGap(const Round& a, const Round& b, btScalar& gap, btVector3& normal, btVector3& point) {
    const bool segment = a.half > 0 || b.half > 0;
    const btVector3 u = a.half > 0 ? a.axis : b.axis;
    if (a.half > 0 && b.half > 0 && std::abs(a.axis.dot(b.axis)) < 1 - 1e-6f) return false;
    btVector3 d = a.centre - b.centre;
    btScalar ya = 0, yb = 0;  // along u from b's centre: the closest points of the two segments
    if (segment) {
        const btScalar along = d.dot(u);
        d -= u * along;
        const btScalar lo = std::max(along - a.half, -b.half), hi = std::min(along + a.half, b.half);
        if (lo <= hi)
            ya = yb = (lo + hi) * 0.5f;
        else if (along > 0)
            ya = along - a.half, yb = b.half;
        else
            ya = along + a.half, yb = -b.half;
    }
    const btVector3 between = d + (segment ? u * (ya - yb) : btVector3(0, 0, 0));
    const btScalar len = between.length();
    normal = len > SIMD_EPSILON ? between / len : btVector3(1, 0, 0);
    point = b.centre + (segment ? u * yb : btVector3(0, 0, 0)) + normal * b.radius;
    gap = len - a.radius - b.radius;
    return true;
}

// A touch of a sphere and a capsule, neither simulated, measured in the near callback instead
// of a contact manifold: as SphereCapsuleAlgorithm would report it, without Bullet's per-pair
// contact setup. Seen from body0: the normal points from body1 toward it, the point is on body1.
struct RoundTouch {
    const btCollisionObject* body0;
    const btCollisionObject* body1;
    btVector3 normal, point;
    btScalar distance;
};

struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    std::vector<RoundTouch> touches;  // this step's, reused

    // Bullet's pass over the pairs, in its order, asking for the proxies of the pairs ahead: most
    // pairs are answered from them alone, and each is elsewhere in memory.
    void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        if (info.m_deterministicOverlappingPairs) {
            btCollisionDispatcher::dispatchAllCollisionPairs(cache, info, dispatcher);
            return;
        }
        btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
        const btNearCallback near = getNearCallback();
        for (int i = 0; i < pairs.size(); ++i) {
            if (i + 8 < pairs.size()) {
                __builtin_prefetch(pairs[i + 8].m_pProxy0);
                __builtin_prefetch(pairs[i + 8].m_pProxy1);
            }
            near(pairs[i], *this, info);
        }
    }
};

// Forgets the contact points Bullet keeps for a pair.
void DropPoints(btBroadphasePair& pair) {
    if (!pair.m_algorithm) return;
    static btManifoldArray manifolds;  // kept, so dropping points allocates nothing
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
        manifolds[i]->clearManifold();
}

// The gap between a controller and a box in closed form, with the normal from `b` toward `a`
// and the point on `b`. False when one is not a controller, the other not a box, or the box is
// tilted off the controller's axis.
bool ControllerBoxGap(const btCollisionObject* a, const btCollisionObject* b, btScalar& gap,
                      btVector3& normal, btVector3& point) {
    const PhysicsEntry* ea = EntryOf(a);
    const PhysicsEntry* eb = EntryOf(b);
    if (!ea || !eb) return false;
    const bool boxFirst = ea->kind == PhysicsEntry::kBox;
    const btCollisionObject* cc = boxFirst ? b : a;
    const btCollisionObject* box = boxFirst ? a : b;
    if ((boxFirst ? eb : ea)->kind != PhysicsEntry::kController ||
        box->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return false;
    Round r;
    if (!RoundOf(*cc->getCollisionShape(), cc->getWorldTransform(), r)) return false;
    const CapsuleBoxQuery q(r.centre, r.axis, r.half, r.radius,
                            *static_cast<const btBoxShape*>(box->getCollisionShape()),
                            box->getWorldTransform());
    if (!q.fits()) return false;
    btVector3 n, onBox;
    gap = q.Gap(n, onBox);
    // Seen from the controller's side: the point on the controller is the box's point pushed across the gap.
    normal = boxFirst ? -n : n;
    point = boxFirst ? onBox + n * gap : onBox;
    return true;
}

// Round shapes when both only go where code puts them: sphere against capsule as
// SphereCapsuleAlgorithm measures it, two parallel capsules and a controller against an upright
// box in closed form. The closest-point distance decides, so no manifold is kept. False when the
// pair is not such a pair.
bool RoundNear(btBroadphasePair& pair, btCollisionObject* a, btCollisionObject* b, Dispatcher& dispatcher) {
    const btCollisionShape* sa = a->getCollisionShape();
    const btCollisionShape* sb = b->getCollisionShape();
    const int ta = sa->getShapeType(), tb = sb->getShapeType();
    const bool sphereCapsule = (ta == SPHERE_SHAPE_PROXYTYPE && tb == CAPSULE_SHAPE_PROXYTYPE) ||
                               (ta == CAPSULE_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE);
    const PhysicsEntry* ea = EntryOf(a);
    const PhysicsEntry* eb = EntryOf(b);
    if (!ea || !eb) return false;
    btScalar distance = 0;
    btVector3 normal, point;  // from body1 toward body0; on body1
    if (ta == BOX_SHAPE_PROXYTYPE || tb == BOX_SHAPE_PROXYTYPE) {
        if (!ControllerBoxGap(a, b, distance, normal, point)) return false;
    } else if (!sphereCapsule && !(ta == CAPSULE_SHAPE_PROXYTYPE && tb == CAPSULE_SHAPE_PROXYTYPE)) {
        return false;
    } else if (sphereCapsule) {
        const bool sphereFirst = ta == SPHERE_SHAPE_PROXYTYPE;
        const btCollisionObject* so = sphereFirst ? a : b;
        const btCollisionObject* co = sphereFirst ? b : a;
        const auto& sphere = *static_cast<const btSphereShape*>(so->getCollisionShape());
        const auto& capsule = *static_cast<const btCapsuleShape*>(co->getCollisionShape());
        btVector3 n, onSegment;
        distance = SphereCapsuleAlgorithm::Measure(sphere, so->getWorldTransform(), capsule,
                                                   co->getWorldTransform(), n, onSegment);
        normal = sphereFirst ? n : -n;
        point = sphereFirst ? onSegment + n * capsule.getRadius()
                            : so->getWorldTransform().getOrigin() - n * sphere.getRadius();
    } else {
        Round ra, rb;
        RoundOf(*sa, a->getWorldTransform(), ra);
        RoundOf(*sb, b->getWorldTransform(), rb);
        if (!RoundGap(ra, rb, distance, normal, point)) return false;
    }
    // Measured by Bullet before (the capsules were not parallel): its points are stale now.
    DropPoints(pair);
    if (!dispatcher.needsCollision(a, b)) return true;
    const float limit =
        std::min(ea->trigger || eb->trigger ? 0.0f : kSolidTouch, std::min(ea->breaking, eb->breaking));
    if (distance <= limit) dispatcher.touches.push_back({a, b, normal, point, distance});
    return true;
}

// The broadphase pairs shapes by loose boxes (grown by Bullet's contact threshold and its tree
// margins), so a shape resting just above a floor stays paired with it. Pairs without a simulated
// body need no contact points before they touch: when their exact boxes are apart, the
// narrowphase is skipped and old points are dropped. A controller stands on terrain by the
// terrain's heights, and its moves report that touch, so that pair is never solved here either.
// Pairs of shapes neither of which is simulated come here from the grid (see PairUnsimulated), the
// others from Bullet's broadphase.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
        // Boxes apart first: a pair whose boxes are apart cannot touch, whatever its shapes.
        const PhysicsEntry* ea = EntryOf(a);
        const PhysicsEntry* eb = EntryOf(b);
        bool apart = ea && eb &&
                     ((ea->kind == PhysicsEntry::kController && eb->kind == PhysicsEntry::kTerrain) ||
                      (eb->kind == PhysicsEntry::kController && ea->kind == PhysicsEntry::kTerrain));
        if (ea && eb && ea->gridSlot >= 0 && eb->gridSlot >= 0) {
            for (int i = 0; i < 3; ++i)
                apart = apart || ea->lo[i] > eb->hi[i] + kSlack || eb->lo[i] > ea->hi[i] + kSlack;
        } else {
            btVector3 amin, amax, bmin, bmax;
            a->getCollisionShape()->getAabb(a->getWorldTransform(), amin, amax);
            b->getCollisionShape()->getAabb(b->getWorldTransform(), bmin, bmax);
            for (int i = 0; i < 3; ++i)
                apart = apart || amin[i] > bmax[i] + kSlack || bmin[i] > amax[i] + kSlack;
        }
        if (apart) {
            DropPoints(pair);
            return;
        }
        if (RoundNear(pair, a, b, static_cast<Dispatcher&>(dispatcher))) return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Lets every pair into a pair cache: the grid has filtered them.
struct AcceptAll : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const override { return true; }
};

}  // namespace

struct PhysicsWorld::Impl {
    SphereCapsuleAlgorithm::CreateFunc sphereCapsule;  // outlives the dispatchers that point at it
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    // The pairs without a simulated body keep their contact points apart from the solver's: only
    // the pairs that hold points are kept, and those not met in a step are dropped.
    Dispatcher unsimulatedDispatcher{&config};
    btHashedOverlappingPairCache unsimulatedPairs;
    AcceptAll acceptAll;
    int unsimulatedStamp = 0;
    int dynamicEntries = 0;  // built simulated bodies that move by themselves
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<PhysicsEntry>> entries;
    std::vector<Ref<Collider>> pending;  // added since the last flush; built on first need
    std::vector<Ref<Collider>> pendingRoom;
    uint64_t nextId = 1;
    bool bodiesDirty = false;
    IgnoredPairs ignored;

    struct Pair {
        uint64_t lo = 0, hi = 0;  // collider ids
        bool trigger = false;
        Ref<Collider> a, b;  // a has id lo
        SideKey ka, kb;
        std::pair<SideKey, SideKey> order;  // the delivery order: the side created first, then the other
        ContactPoint contact;               // as seen by a
        Vec3 relativeVelocity{0, 0, 0};
        bool operator<(const Pair& o) const { return order < o.order; }
    };
    std::vector<Pair> previous, current, sorted;
    // A pair's delivery order packed in two numbers (creation order, then id, of each side), with
    // its separation and place: sorting these reads no pair.
    struct SortItem {
        uint64_t first, second;
        float separation;
        uint32_t index;
    };
    std::vector<SortItem> sortItems;
    struct ControllerHit {
        uint64_t cc, other;
        ContactPoint contact;  // as seen by the controller
        Vec3 velocity;
    };
    std::vector<ControllerHit> controllerHits;
    std::vector<Ref<Behaviour>> listeners;  // reused by each delivery
    Collision collision;                    // the same, so a collision call allocates nothing
    std::unordered_map<uint64_t, PhysicsEntry*> byId;
    std::vector<PhysicsEntry*> terrains;  // the terrain colliders, for controllers standing on them
    std::vector<uint64_t> dropped;        // left the world since the last step
    // Kept from removed colliders for the next ones added: attacks come and go every few seconds.
    std::vector<std::unique_ptr<PhysicsEntry>> spareEntries;
    std::vector<std::unordered_map<uint64_t, PhysicsEntry*>::node_type> spareIds;
    bool ignoredChanged = false;
    struct Event {
        enum Kind { kEnter, kStay, kExit } kind;
        const Pair* pair;
    };
    std::vector<Event> events, stays, exits;  // reused by each step
    BoxGrid grid{2.0f, 2 * kSlack};           // every built object's box, for short sweeps and pairs
    std::vector<PhysicsEntry*> staleBoxes;    // moved since Bullet's broadphase last saw them
    std::vector<PhysicsEntry*> candidates;    // reused by each short sweep and push-out
    std::vector<PhysicsEntry*> applying;      // reused by each step

    // Syncs every entry, then calls after(entry). Sync may rebuild entries but never adds or
    // removes any.
    template <class F>
    void SyncEach(F after) {
        const size_t n = entries.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + 16 < n) Prefetch(entries[i + 16].get(), 128);
            if (i + 8 < n) PrefetchParts(*entries[i + 8]);
            PhysicsEntry& e = *entries[i];
            Sync(e);
            after(e);
        }
    }

    // What Sync reads of an entry besides the entry itself.
    static void PrefetchParts(const PhysicsEntry& e) {
        Prefetch(e.collider, 192);
        Prefetch(e.tf, sizeof(Transform));
        if (e.body) Prefetch(e.body, sizeof(Rigidbody));
    }

    Impl() {
        // Bullet re-inserts a moved box in its tree once it leaves its margin: at Bullet's 0.05 m,
        // a walker re-inserts on every move. This fits several frames of a running character.
        gDbvtMargin = kTreeMargin;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                               &sphereCapsule);
        dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                               &sphereCapsule);
        dispatcher.setNearCallback(NearCallback);
        for (auto [a, b] : {std::pair{SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE},
                            std::pair{CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE}})
            unsimulatedDispatcher.registerCollisionCreateFunc(a, b, &sphereCapsule);
        unsimulatedPairs.setOverlapFilterCallback(&acceptAll);
        filter.ignored = &ignored;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);  // moved objects update their own boxes
    }
    ~Impl() {
        DropUnsimulatedPairs(-1);
        for (auto& e : entries)
            Detach(*e);
    }

    // Finds the touches of the shapes that are not simulated, after the step: a moving one and
    // what lies within the slack of it in the grid, measured as Bullet's pairs are.
    void PairUnsimulated() {
        const btDispatcherInfo& info = world.getDispatchInfo();
        const int stamp = ++unsimulatedStamp;
        // The grid's margin is twice the slack, so that rounding never leaves out a pair the
        // exact test keeps.
        grid.ForEachNear(kMovingSolid | kMovingTrigger, kDynamicBody, [&](void* ua, void* ub) {
            auto* a = static_cast<PhysicsEntry*>(ua);
            auto* b = static_cast<PhysicsEntry*>(ub);
            if (!a->proxy || !b->proxy || !(a->group & b->mask) || !(b->group & a->mask) ||
                IsIgnored(a->id, b->id))
                return;
            btBroadphasePair* kept = unsimulatedPairs.getNumOverlappingPairs() > 0
                                         ? unsimulatedPairs.findPair(a->proxy, b->proxy)
                                         : nullptr;
            btBroadphasePair pair(*a->proxy, *b->proxy);
            btBroadphasePair& p = kept ? *kept : pair;
            NearCallback(p, unsimulatedDispatcher, info);
            if (!kept && p.m_algorithm) {
                kept = unsimulatedPairs.addOverlappingPair(a->proxy, b->proxy);
                kept->m_algorithm = p.m_algorithm;
            }
            if (kept) kept->m_internalTmpValue = stamp;
        });
        DropUnsimulatedPairs(stamp);
    }
    // Drops the kept pairs not met at `stamp` (all for -1), with their points: met again, they
    // start afresh, as Bullet's would after their points were dropped.
    void DropUnsimulatedPairs(int stamp) {
        struct Stale : btOverlapCallback {
            int stamp;
            bool processOverlap(btBroadphasePair& p) override { return p.m_internalTmpValue != stamp; }
        } stale;
        stale.stamp = stamp;
        if (unsimulatedPairs.getNumOverlappingPairs() > 0)
            unsimulatedPairs.processAllOverlappingPairs(&stale, &unsimulatedDispatcher);
    }

    bool IsIgnored(uint64_t a, uint64_t b) const {
        return !ignored.empty() && ignored.count(std::minmax(a, b));
    }

    static SideKey KeyOf(const Collider& c, uint64_t id) { return {c.gameObject().serial(), id}; }

    // Records where Bullet now holds the entry's object: its exact box and its grid cells.
    void Place(PhysicsEntry& e) {
        const btTransform& wt = e.object->getWorldTransform();
        btVector3 lo, hi;
        if (e.round) {
            // Bullet's box of a sphere or capsule is its centre less and plus a half size that
            // only the rotation changes: the same numbers without a call into the shape.
            if (!e.extentKnown || !(wt.getBasis() == e.basis)) {
                const btCollisionShape& shape = *e.object->getCollisionShape();
                btVector3 below;
                shape.getAabb(btTransform(wt.getBasis(), btVector3(0, 0, 0)), below, e.extent);
                RoundOf(shape, wt, e.roundNow);
                e.basis = wt.getBasis();
                e.extentKnown = true;
            }
            e.roundNow.centre = wt.getOrigin();
            lo = wt.getOrigin() - e.extent;
            hi = wt.getOrigin() + e.extent;
        } else {
            e.object->getCollisionShape()->getAabb(wt, lo, hi);
        }
        e.lo = G(lo), e.hi = G(hi);
        if (e.gridSlot < 0)
            e.gridSlot = grid.Add(&e, e.lo, e.hi, static_cast<uint32_t>(e.group));
        else
            grid.Move(e.gridSlot, e.lo, e.hi);
    }
    // A moved object's box reaches Bullet's broadphase only before a query that walks it or
    // before the step (which refreshes the awake dynamic bodies' boxes itself, after it has
    // predicted their motion): many moves of one frame then cost one update, not one each.
    void MarkMoved(PhysicsEntry& e) {
        Place(e);
        if (!e.boxStale) {
            e.boxStale = true;
            staleBoxes.push_back(&e);
        }
    }
    void FlushBoxes(bool stepping = false) {
        const size_t n = staleBoxes.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + 8 < n) __builtin_prefetch(staleBoxes[i + 8]);
            if (i + 4 < n && staleBoxes[i + 4]->proxy)
                Prefetch(staleBoxes[i + 4]->proxy, sizeof(btDbvtProxy));
            PhysicsEntry* e = staleBoxes[i];
            e->boxStale = false;
            if (!e->object) continue;
            if (e->dynamic) {
                if (!(stepping && e->object->isActive())) world.updateSingleAabb(e->object.get());
                continue;
            }
            // Bullet's own update for a shape that is not simulated, from the box kept at its
            // placement: its shape and object are not read again.
            const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                                      gContactBreakingThreshold);
            const btVector3 lo = B(e->lo) - threshold, hi = B(e->hi) + threshold;
            if (!e->staticObject && !((hi - lo).length2() < btScalar(1e12)))
                world.updateSingleAabb(e->object.get());  // which stops a runaway shape
            else
                broadphase.setAabb(e->proxy, lo, hi, &dispatcher);
        }
        staleBoxes.clear();
    }

    void Detach(PhysicsEntry& e) {
        if (e.boxStale) {
            e.boxStale = false;
            std::erase(staleBoxes, &e);
        }
        if (e.gridSlot >= 0) {
            grid.Remove(e.gridSlot);
            e.gridSlot = -1;
        }
        if (!e.object) return;
        if (e.proxy && unsimulatedPairs.getNumOverlappingPairs() > 0)
            unsimulatedPairs.removeOverlappingPairsContainingProxy(e.proxy, &unsimulatedDispatcher);
        if (e.dynamic) --dynamicEntries;
        if (auto* rb = btRigidBody::upcast(e.object.get()))
            world.removeRigidBody(rb);
        else
            world.removeCollisionObject(e.object.get());
        e.object.reset();
        e.shape.reset();
        e.proxy = nullptr;
    }

    // The fields that decide the Bullet shape, so a change is noticed cheaply each step.
    std::array<float, 12> ShapeKey(const PhysicsEntry& e, const Vec3& scale) const {
        std::array<float, 12> k{};
        Collider& c = *e.collider;
        k[0] = c.center.x, k[1] = c.center.y, k[2] = c.center.z;
        k[3] = scale.x, k[4] = scale.y, k[5] = scale.z;
        switch (e.kind) {
            case PhysicsEntry::kBox: {
                auto& b = static_cast<BoxCollider&>(c);
                k[6] = b.size.x, k[7] = b.size.y, k[8] = b.size.z;
                break;
            }
            case PhysicsEntry::kSphere:
                k[6] = static_cast<SphereCollider&>(c).radius;
                break;
            case PhysicsEntry::kCapsule: {
                auto& cap = static_cast<CapsuleCollider&>(c);
                k[6] = cap.radius, k[7] = cap.height, k[8] = static_cast<float>(cap.direction);
                break;
            }
            case PhysicsEntry::kController: {
                auto& cc = static_cast<CharacterController&>(c);
                k[6] = cc.radius, k[7] = cc.height;
                break;
            }
            case PhysicsEntry::kTerrain: {
                Terrain* t = static_cast<TerrainCollider&>(c).terrain();
                k[6] = t ? static_cast<float>(t->resolution) : -1;
                k[7] = t ? t->cellSize : 0;
                k[8] = t ? static_cast<float>(t->heightsVersion() & 0xffffff) : 0;
                k[9] = t ? static_cast<float>(reinterpret_cast<uintptr_t>(t) & 0xffffff) : 0;
                break;
            }
        }
        k[11] = c.isTrigger ? 1.0f : 0.0f;
        return k;
    }

    std::unique_ptr<btCollisionShape> MakeShape(PhysicsEntry& e, const Vec3& s) {
        Collider& c = *e.collider;
        switch (e.kind) {
            case PhysicsEntry::kBox: {
                Vec3 half = glm::abs(static_cast<BoxCollider&>(c).size * s) * 0.5f;
                return std::make_unique<btBoxShape>(B(glm::max(half, Vec3(1e-4f))));
            }
            case PhysicsEntry::kSphere: {
                float r = static_cast<SphereCollider&>(c).radius * std::max(MaxAbs(s.x, s.y), std::abs(s.z));
                return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
            }
            case PhysicsEntry::kCapsule: {
                auto& cap = static_cast<CapsuleCollider&>(c);
                int axis = std::clamp(cap.direction, 0, 2);
                float along = std::abs(s[axis]);
                float across = axis == 0 ? MaxAbs(s.y, s.z) : axis == 1 ? MaxAbs(s.x, s.z) : MaxAbs(s.x, s.y);
                float r = std::max(cap.radius * across, 1e-4f);
                float straight = std::max(cap.height * along - 2 * r, 0.0f);
                if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
                if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
                return std::make_unique<btCapsuleShape>(r, straight);
            }
            case PhysicsEntry::kController: {
                auto& cc = static_cast<CharacterController&>(c);
                float r = std::max(cc.radius, 1e-4f);
                return std::make_unique<btCapsuleShape>(r, std::max(cc.height - 2 * r, 0.0f));
            }
            case PhysicsEntry::kTerrain: {
                Terrain* t = static_cast<TerrainCollider&>(c).terrain();
                if (!t) return nullptr;
                int n = std::max(t->resolution, 2);
                e.heights.assign(static_cast<size_t>(n) * n, 0.0f);
                for (int z = 0; z < n; ++z)
                    for (int x = 0; x < n; ++x)
                        e.heights[static_cast<size_t>(z) * n + x] = t->HeightAt(x, z);
                auto [lo, hi] = std::minmax_element(e.heights.begin(), e.heights.end());
                auto shape =
                    std::make_unique<btHeightfieldTerrainShape>(n, n, e.heights.data(), *lo, *hi, 1, false);
                shape->setLocalScaling(btVector3(t->cellSize, 1, t->cellSize));
                return shape;
            }
        }
        return nullptr;
    }

    // Where Bullet should hold the entry's object, from its transform.
    btTransform PoseOf(const PhysicsEntry& e, const Vec3& scale) const {
        const Transform& t = e.collider->transform();
        Vec3 p = t.position();
        if (e.kind == PhysicsEntry::kTerrain) {
            // Bullet centres a height field on its box; the terrain grows from its corner.
            if (Terrain* tr = static_cast<TerrainCollider*>(e.collider)->terrain()) {
                float half = tr->size() * 0.5f;
                float lo = 0, hi = 0;
                if (!e.heights.empty()) {
                    auto [l, h] = std::minmax_element(e.heights.begin(), e.heights.end());
                    lo = *l, hi = *h;
                }
                return btTransform(btQuaternion::getIdentity(), B(p + Vec3(half, (lo + hi) * 0.5f, half)));
            }
        }
        Quat q = t.rotation();
        Vec3 offset = e.kind == PhysicsEntry::kController ? e.collider->center : e.collider->center * scale;
        return btTransform(B(q), B(p + q * offset));
    }

    void Build(PhysicsEntry& e) {
        Detach(e);
        e.needsRebuild = false;
        Collider& c = *e.collider;
        Transform& t = c.transform();
        Vec3 scale = t.lossyScale();
        e.shapeKey = ShapeKey(e, scale);
        e.tfVersion = t.version();
        e.shape = MakeShape(e, scale);
        if (!e.shape) return;
        e.breaking = e.shape->getContactBreakingThreshold(gContactBreakingThreshold);
        const int type = e.shape->getShapeType();
        e.round = type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
        e.extentKnown = false;
        e.trigger = c.isTrigger;
        e.body = c.attachedRigidbody();
        e.moving = e.body || e.kind == PhysicsEntry::kController;
        e.simulated = e.body && &e.body->gameObject() == &c.gameObject() &&
                      e.kind != PhysicsEntry::kController && e.kind != PhysicsEntry::kTerrain &&
                      c.gameObject().GetComponent<Collider>() == &c;
        e.dynamic = e.simulated && !e.body->isKinematic;
        btTransform pose = PoseOf(e, scale);
        int group = e.moving ? (e.trigger ? kMovingTrigger : kMovingSolid)
                             : (e.trigger ? kStaticTrigger : kStaticSolid);
        int mask = (e.moving ? kAll : (kMovingSolid | kMovingTrigger)) | kQuery;
        if (e.dynamic) group |= kDynamicBody;
        e.group = group, e.mask = mask;
        const int bulletMask = e.dynamic ? mask : kUnsimulatedMask;
        if (e.simulated) {
            Rigidbody& rb = *e.body;
            e.builtKinematic = rb.isKinematic, e.builtGravity = rb.useGravity, e.builtMass = rb.mass;
            e.builtFreeze = rb.freezeRotation, e.builtDrag = rb.drag, e.builtAngularDrag = rb.angularDrag;
            float mass = e.dynamic ? std::max(rb.mass, 1e-4f) : 0.0f;
            btVector3 inertia(0, 0, 0);
            if (e.dynamic) e.shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.shape.get(), inertia);
            info.m_startWorldTransform = pose;
            info.m_linearDamping = std::clamp(rb.drag * 0.02f, 0.0f, 1.0f);
            info.m_angularDamping = std::clamp(rb.angularDrag * 0.02f, 0.0f, 1.0f);
            auto body = std::make_unique<btRigidBody>(info);
            if (!e.dynamic)
                body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            if (e.trigger)
                body->setCollisionFlags(body->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
            if (e.dynamic && !rb.useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            if (rb.freezeRotation) body->setAngularFactor(0);
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setUserPointer(&e);
            btRigidBody* raw = body.get();
            e.object = std::move(body);
            world.addRigidBody(raw, group, bulletMask);
            if (e.dynamic) ++dynamicEntries;
            e.proxy = raw->getBroadphaseHandle();
            e.staticObject = raw->isStaticObject();
            Place(e);
            if (e.dynamic && !rb.useGravity) raw->setGravity(btVector3(0, 0, 0));
            raw->setLinearVelocity(B(rb.velocity));
            raw->setAngularVelocity(B(rb.angularVelocity * math::kDeg2Rad));
            rb.writtenVelocity_ = rb.velocity;
            rb.writtenAngular_ = rb.angularVelocity;
        } else {
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(e.shape.get());
            obj->setWorldTransform(pose);
            int flags =
                e.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
            if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            obj->setCollisionFlags(flags);
            if (e.moving) obj->setActivationState(DISABLE_DEACTIVATION);
            obj->setUserPointer(&e);
            btCollisionObject* raw = obj.get();
            e.object = std::move(obj);
            world.addCollisionObject(raw, group, bulletMask);
            e.proxy = raw->getBroadphaseHandle();
            e.staticObject = raw->isStaticObject();
            Place(e);
        }
    }

    // Brings one entry up to date with its component and transform.
    void Sync(PhysicsEntry& e) {
        if (!e.needsRebuild && e.simulated && e.body) {  // a body that went away is not read
            Rigidbody& rb = *e.body;
            if (rb.isKinematic != e.builtKinematic || rb.useGravity != e.builtGravity ||
                rb.mass != e.builtMass || rb.freezeRotation != e.builtFreeze || rb.drag != e.builtDrag ||
                rb.angularDrag != e.builtAngularDrag)
                e.needsRebuild = true;
        }
        Transform& t = *e.tf;
        bool moved = t.version() != e.tfVersion;
        Vec3 scale(e.shapeKey[3], e.shapeKey[4], e.shapeKey[5]);
        if (moved && e.kind != PhysicsEntry::kController && e.kind != PhysicsEntry::kTerrain)
            scale = t.lossyScale();
        if (e.needsRebuild || ShapeKey(e, scale) != e.shapeKey) {
            Build(e);
            return;
        }
        if (!e.object || !moved) return;
        e.tfVersion = t.version();
        btTransform pose = PoseOf(e, scale);
        e.object->setWorldTransform(pose);
        if (auto* rb = btRigidBody::upcast(e.object.get()); rb && e.dynamic) {
            rb->setInterpolationWorldTransform(pose);
            rb->activate(true);
        } else if (rb) {
            world.KinematicMoved(*rb);
        }
        MarkMoved(e);
    }

    void ApplyBody(PhysicsEntry& e) {
        if (!e.simulated || !e.body) return;
        auto* body = btRigidBody::upcast(e.object.get());
        if (!body) return;
        Rigidbody& rb = *e.body;
        if (rb.hasMove_ || rb.hasTurn_) {
            Transform& t = rb.transform();
            if (rb.hasMove_ && rb.hasTurn_)
                t.SetPositionAndRotation(rb.movePosition_, rb.moveRotation_);
            else if (rb.hasMove_)
                t.setPosition(rb.movePosition_);
            else
                t.setRotation(rb.moveRotation_);
            rb.hasMove_ = rb.hasTurn_ = false;
            Sync(e);
            body = btRigidBody::upcast(e.object.get());
            if (!body) return;
        }
        if (!e.dynamic) return;
        if (rb.velocity != rb.writtenVelocity_) body->setLinearVelocity(B(rb.velocity));
        if (rb.angularVelocity != rb.writtenAngular_)
            body->setAngularVelocity(B(rb.angularVelocity * math::kDeg2Rad));
        if (rb.pendingForce_ != Vec3(0)) body->applyCentralForce(B(rb.pendingForce_));
        if (rb.pendingImpulse_ != Vec3(0)) body->applyCentralImpulse(B(rb.pendingImpulse_));
        rb.pendingForce_ = rb.pendingImpulse_ = Vec3(0);
    }

    // Builds the colliders added since the last query or step, so that fields set right after
    // AddComponent are the ones built.
    void Flush() {
        if (pending.empty()) return;
        // Taken out first (building may add more), with the list's room kept for the next ones.
        std::vector<Ref<Collider>> added;
        added.swap(pending);
        pending.swap(pendingRoom);
        for (auto& r : added)
            if (Collider* c = r.get(); c && c->entry_ && c->entry_->needsRebuild) Build(*c->entry_);
        added.clear();
        if (added.capacity() > pendingRoom.capacity()) pendingRoom.swap(added);
    }

    void ResolveBodies() {
        if (!bodiesDirty) return;
        bodiesDirty = false;
        for (auto& e : entries)
            if (e->collider->attachedRigidbody() != e->body) e->needsRebuild = true;
    }

    void WriteBack(PhysicsEntry& e) {
        if (!e.dynamic || !e.body) return;
        auto* body = btRigidBody::upcast(e.object.get());
        if (!body) return;
        Rigidbody& rb = *e.body;
        const btTransform& wt = body->getWorldTransform();
        Quat q = G(wt.getRotation());
        Vec3 scale(e.shapeKey[3], e.shapeKey[4], e.shapeKey[5]);
        Vec3 p = G(wt.getOrigin()) - q * (e.collider->center * scale);
        Transform& t = rb.transform();
        t.SetPositionAndRotation(p, q);
        e.tfVersion = t.version();
        MarkMoved(e);
        rb.velocity = rb.writtenVelocity_ = G(body->getLinearVelocity());
        rb.angularVelocity = rb.writtenAngular_ = G(body->getAngularVelocity()) * math::kRad2Deg;
    }

    void AddPair(PhysicsEntry& ea, PhysicsEntry& eb, bool trigger, const ContactPoint& seenByA,
                 const Vec3& relVel) {
        Pair p;
        bool swap = eb.id < ea.id;
        PhysicsEntry& a = swap ? eb : ea;
        PhysicsEntry& b = swap ? ea : eb;
        p.lo = a.id, p.hi = b.id;
        p.trigger = trigger;
        p.a = a.alive;
        p.b = b.alive;
        p.ka = a.key;
        p.kb = b.key;
        p.order = std::minmax(p.ka, p.kb);
        p.contact = seenByA;
        p.relativeVelocity = relVel;
        if (swap) {
            p.contact.normal = -p.contact.normal;
            p.relativeVelocity = -relVel;
        }
        current.push_back(std::move(p));
    }

    static Vec3 VelocityOf(const btCollisionObject* o) {
        if (auto* rb = btRigidBody::upcast(o)) return G(rb->getLinearVelocity());
        return Vec3(0);
    }

    // The touching pairs among a dispatcher's contact points: each pair's deepest point within reach.
    void CollectManifolds(Dispatcher& from) {
        const int n = from.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = from.getManifoldByIndexInternal(i);
            PhysicsEntry* a = EntryOf(m->getBody0());
            PhysicsEntry* b = EntryOf(m->getBody1());
            if (!a || !b || (!a->moving && !b->moving)) continue;
            bool trigger = a->trigger || b->trigger;
            float limit = trigger ? 0.0f : kSolidTouch;
            int best = -1;
            float bestDistance = limit;
            for (int k = 0; k < m->getNumContacts(); ++k) {
                float d = m->getContactPoint(k).getDistance();
                if (d <= bestDistance) best = k, bestDistance = d;
            }
            if (best < 0) continue;
            const btManifoldPoint& pt = m->getContactPoint(best);
            ContactPoint cp;
            cp.point = G(pt.getPositionWorldOnB());
            cp.normal = G(pt.m_normalWorldOnB);  // from b toward a
            cp.separation = pt.getDistance();
            AddPair(*a, *b, trigger, cp, VelocityOf(m->getBody0()) - VelocityOf(m->getBody1()));
        }
    }

    void CollectPairs() {
        current.clear();
        for (Dispatcher* d : {&dispatcher, &unsimulatedDispatcher})
            CollectManifolds(*d);
        for (Dispatcher* d : {&dispatcher, &unsimulatedDispatcher}) {
            for (const RoundTouch& t : d->touches) {
                PhysicsEntry* a = EntryOf(t.body0);
                PhysicsEntry* b = EntryOf(t.body1);
                if (!a || !b || (!a->moving && !b->moving)) continue;
                ContactPoint cp;
                cp.point = G(t.point);
                cp.normal = G(t.normal);
                cp.separation = t.distance;
                AddPair(*a, *b, a->trigger || b->trigger, cp, VelocityOf(t.body0) - VelocityOf(t.body1));
            }
            d->touches.clear();
        }
        for (const ControllerHit& h : controllerHits) {
            PhysicsEntry* a = Find(h.cc);
            PhysicsEntry* b = Find(h.other);
            if (!a || !b || b->trigger || IsIgnored(a->id, b->id)) continue;
            AddPair(*a, *b, false, h.contact, h.velocity);
        }
        controllerHits.clear();
        // Sorted through small items, which moves less than the pairs themselves (std::sort
        // needs no buffer); the deepest contact of a pair seen twice is kept. Creation orders
        // below 2^40 and ids below 2^24 pack into one number a side without changing the order;
        // past that the pairs themselves are compared.
        constexpr uint64_t kSerialEnd = 1ull << 40, kIdEnd = 1ull << 24;
        bool packed = true;
        auto pack = [&packed](const SideKey& k) {
            packed = packed && k.first < kSerialEnd && k.second < kIdEnd;
            return k.first << 24 | k.second;
        };
        sortItems.resize(current.size());
        for (size_t i = 0; i < current.size(); ++i) {
            const Pair& p = current[i];
            sortItems[i] = {pack(p.order.first), pack(p.order.second), p.contact.separation,
                            static_cast<uint32_t>(i)};
        }
        if (packed) {
            std::sort(sortItems.begin(), sortItems.end(), [](const SortItem& x, const SortItem& y) {
                if (x.first != y.first) return x.first < y.first;
                if (x.second != y.second) return x.second < y.second;
                return x.separation < y.separation;
            });
        } else {
            std::sort(sortItems.begin(), sortItems.end(), [this](const SortItem& a, const SortItem& b) {
                const Pair& x = current[a.index];
                const Pair& y = current[b.index];
                if (x.order != y.order) return x < y;
                return x.contact.separation < y.contact.separation;
            });
        }
        sorted.clear();
        for (const SortItem& it : sortItems)
            if (sorted.empty() || sorted.back().order != current[it.index].order)
                sorted.push_back(current[it.index]);
        std::swap(sorted, current);
    }

    // Keeps a controller's capsule on the terrains under it, by their heights instead of a cast
    // against their triangles: the bottom sphere rests on the surface's plane there, a skin above.
    // Ground too steep to walk is not climbed: the move across it is refused.
    int StandOnTerrain(PhysicsEntry& self, const CharacterController& cc, const Vec3& from,
                       const Vec3& motion, Vec3& pos, float groundCos, float skin, float dt) {
        int flags = CollidedNone;
        const float r = std::max(cc.radius, 1e-4f);
        const float drop = std::max(cc.height * 0.5f - r, 0.0f);  // centre to the bottom sphere's
        for (PhysicsEntry* te : terrains) {
            Terrain* t = te->object ? static_cast<TerrainCollider*>(te->collider)->terrain() : nullptr;
            if (!t || te->trigger || IsIgnored(self.id, te->id)) continue;
            const Vec3 origin = t->transform().position();
            const float size = t->size();
            auto touch = [&](const Vec3& feet, Vec3& n) {
                n = t->SampleNormal(feet);
                return origin.y + t->SampleHeight(feet) + r / std::max(n.y, 1e-3f);
            };
            Vec3 feet = pos - Vec3(0, drop, 0);
            if (feet.x < origin.x || feet.z < origin.z || feet.x > origin.x + size ||
                feet.z > origin.z + size)
                continue;
            // As a cast would: it stops a skin short, but one resting closer than that stays.
            Vec3 n;
            const Vec3 start = from - Vec3(0, drop, 0);
            const float gap = std::clamp(start.y - touch(start, n), 0.0f, skin);
            auto need = [&](const Vec3& at, Vec3& normal) { return touch(at, normal) + gap; };
            float lowest = need(feet, n);
            if (feet.y > lowest + 1e-4f) continue;  // clear of the surface
            const bool walkable = n.y >= groundCos && n.y > 1e-3f;
            if (!walkable && feet.y < lowest) {
                pos.x = from.x, pos.z = from.z;
                feet = pos - Vec3(0, drop, 0);
                lowest = need(feet, n);
            }
            if (feet.y < lowest) pos.y += lowest - feet.y;
            flags |= walkable ? CollidedBelow : CollidedSides;
            ContactPoint cp;
            cp.point = pos - Vec3(0, drop, 0) - n * r;
            cp.normal = n;
            controllerHits.push_back({self.id, te->id, cp, dt > 0 ? motion / dt : Vec3(0)});
        }
        return flags;
    }

    PhysicsEntry* Find(uint64_t id) const {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }
};

namespace {

// Calls `hook` on every live behaviour of the collider's object and of its body's object. The
// listeners are listed first (as refs), so handlers may add or remove components. A stay skips
// the behaviours that have shown they do nothing on one.
template <class F>
void DeliverTo(Collider& self, Rigidbody* body, std::vector<Ref<Behaviour>>& scratch, bool stay, F hook) {
    scratch.clear();
    GameObject* objects[2] = {&self.gameObject(), nullptr};
    if (body && &body->gameObject() != objects[0]) objects[1] = &body->gameObject();
    for (GameObject* o : objects) {
        if (!o) continue;
        for (auto& c : o->components())
            if (auto* b = ComponentCast<Behaviour>(c.get()); b && (!stay || b->hearsTriggerStay()))
                scratch.emplace_back(b);
    }
    for (size_t i = 0; i < scratch.size(); ++i) {
        Behaviour* b = scratch[i].get();
        if (b && b->isActiveAndEnabled()) hook(*b);
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(B(gravity_));
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    impl_->world.setGravity(B(g));
}

void PhysicsWorld::Add(Collider& c) {
    if (c.entry_) return;
    std::unique_ptr<PhysicsEntry> e;
    if (impl_->spareEntries.empty()) {
        e = std::make_unique<PhysicsEntry>();
    } else {
        e = std::move(impl_->spareEntries.back());
        impl_->spareEntries.pop_back();
    }
    e->collider = &c;
    e->tf = &c.transform();
    if (!c.physicsId_) c.physicsId_ = impl_->nextId++;
    e->id = c.physicsId_;
    e->key = Impl::KeyOf(c, e->id);
    e->alive = Ref<Collider>(&c);
    if (dynamic_cast<CharacterController*>(&c))
        e->kind = PhysicsEntry::kController;
    else if (dynamic_cast<BoxCollider*>(&c))
        e->kind = PhysicsEntry::kBox;
    else if (dynamic_cast<SphereCollider*>(&c))
        e->kind = PhysicsEntry::kSphere;
    else if (dynamic_cast<CapsuleCollider*>(&c))
        e->kind = PhysicsEntry::kCapsule;
    else if (dynamic_cast<TerrainCollider*>(&c))
        e->kind = PhysicsEntry::kTerrain;
    else {
        Blank(*e);
        impl_->spareEntries.push_back(std::move(e));
        return;  // a collider kind without a shape takes no part
    }
    e->index = impl_->entries.size();
    c.entry_ = e.get();
    impl_->entries.push_back(std::move(e));
    impl_->pending.emplace_back(&c);
    if (impl_->spareIds.empty()) {
        impl_->byId[c.physicsId_] = c.entry_;
    } else {
        auto node = std::move(impl_->spareIds.back());
        impl_->spareIds.pop_back();
        node.key() = c.physicsId_;
        node.mapped() = c.entry_;
        if (auto r = impl_->byId.insert(std::move(node)); !r.inserted) r.position->second = c.entry_;
    }
    if (c.entry_->kind == PhysicsEntry::kTerrain) impl_->terrains.push_back(c.entry_);
    std::erase(impl_->dropped, c.physicsId_);  // back before the next step: its touches go on
}

void PhysicsWorld::Remove(Collider& c) {
    PhysicsEntry* e = c.entry_;
    if (!e) return;
    c.entry_ = nullptr;
    impl_->Detach(*e);
    size_t i = e->index;
    auto& list = impl_->entries;
    std::swap(list[i], list.back());
    list[i]->index = i;
    Blank(*list.back());
    impl_->spareEntries.push_back(std::move(list.back()));
    list.pop_back();
    if (auto node = impl_->byId.extract(c.physicsId_)) impl_->spareIds.push_back(std::move(node));
    std::erase(impl_->terrains, e);
    // Its touches end without a word (see docs/physics.md): the game disables a body's collider
    // while it is being eaten, and a dying character's, inside volumes that act on leaving.
    impl_->dropped.push_back(c.physicsId_);
}

void PhysicsWorld::BodyChanged(Rigidbody&) {
    impl_->bodiesDirty = true;
}

void PhysicsWorld::AddTerrain(Terrain& t) {
    RemoveTerrain(t);
    terrains_.push_back(&t);
}

void PhysicsWorld::RemoveTerrain(Terrain& t) {
    std::erase(terrains_, &t);
}

Terrain* PhysicsWorld::activeTerrain() const {
    return terrains_.empty() ? nullptr : terrains_.back();
}

void PhysicsWorld::SyncNow(Collider& c) {
    impl_->Flush();
    impl_->ResolveBodies();
    if (c.entry_) impl_->Sync(*c.entry_);
}

void PhysicsWorld::SyncAll() {
    impl_->Flush();
    impl_->ResolveBodies();
    impl_->SyncEach([](PhysicsEntry&) {});
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->entries.size();
}
size_t PhysicsWorld::touchingPairCount() const {
    return impl_->previous.size();
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& im = *impl_;
    im.Flush();
    im.ResolveBodies();
    // One pass over every entry brings it up to date and lists the bodies with something to
    // apply (every dynamic one, and those given a move or a turn); only they are visited again.
    std::vector<PhysicsEntry*>& applying = im.applying;
    applying.clear();
    im.SyncEach([&](PhysicsEntry& e) {
        if (e.simulated && e.body && (e.dynamic || e.body->hasMove_ || e.body->hasTurn_))
            applying.push_back(&e);
    });
    for (PhysicsEntry* e : applying)
        im.ApplyBody(*e);
    im.dispatcher.touches.clear();
    im.unsimulatedDispatcher.touches.clear();
    // Without a simulated body, nothing in the step reads the broadphase: moved shapes reach it
    // before the next query that does.
    if (im.dynamicEntries > 0) im.FlushBoxes(true);
    im.world.stepSimulation(dt, 0, dt);
    ++steps_;
    im.PairUnsimulated();
    for (PhysicsEntry* e : applying)
        im.WriteBack(*e);
    im.CollectPairs();

    // Pairs that left without a word since the last step, or were ignored, are forgotten.
    if (!im.dropped.empty() || im.ignoredChanged) {
        std::sort(im.dropped.begin(), im.dropped.end());
        auto gone = [&im](uint64_t id) {
            return std::binary_search(im.dropped.begin(), im.dropped.end(), id);
        };
        std::erase_if(im.previous, [&](const Impl::Pair& p) {
            return gone(p.lo) || gone(p.hi) || im.IsIgnored(p.lo, p.hi);
        });
        im.dropped.clear();
        im.ignoredChanged = false;
    }
    // Compare with the previous step: enters, stays (triggers only), exits. The events point
    // into `current` and `previous`, which nothing changes until they have all been delivered.
    // Both are sorted in delivery order, so each kind's events come out of the merge in order.
    using Event = Impl::Event;
    std::vector<Event>& events = im.events;
    events.clear();
    im.stays.clear();
    im.exits.clear();
    const std::vector<Impl::Pair>& now = im.current;
    const std::vector<Impl::Pair>& before = im.previous;
    size_t i = 0, j = 0;
    while (i < now.size() || j < before.size()) {
        if (j >= before.size() || (i < now.size() && now[i] < before[j])) {
            events.push_back({Event::kEnter, &now[i++]});
        } else if (i >= now.size() || before[j] < now[i]) {
            im.exits.push_back({Event::kExit, &before[j++]});
        } else {
            if (now[i].trigger != before[j].trigger) {
                im.exits.push_back({Event::kExit, &before[j]});
                events.push_back({Event::kEnter, &now[i]});
            } else if (now[i].trigger) {
                im.stays.push_back({Event::kStay, &now[i]});
            }
            ++i, ++j;
        }
    }
    events.insert(events.end(), im.stays.begin(), im.stays.end());
    events.insert(events.end(), im.exits.begin(), im.exits.end());
    std::vector<Ref<Behaviour>>& scratch = im.listeners;

    for (const Event& ev : events) {
        const Impl::Pair& p = *ev.pair;
        if (im.IsIgnored(p.lo, p.hi)) continue;  // ignored by an earlier handler of this step
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) continue;  // removed: nothing more is said about it
        bool aFirst = p.ka < p.kb;
        Collider* first = aFirst ? a : b;
        Collider* second = aFirst ? b : a;
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? first : second;
            Collider* other = side == 0 ? second : first;
            Rigidbody* body = self->entry_ ? self->entry_->body : self->attachedRigidbody();
            auto deliver = [&](auto hook) { DeliverTo(*self, body, scratch, ev.kind == Event::kStay, hook); };
            // Earlier calls may have removed either side, or ignored the pair.
            if (!p.a.get() || !p.b.get() || im.IsIgnored(p.lo, p.hi)) break;
            if (p.trigger) {
                if (ev.kind == Event::kEnter)
                    deliver([&](Behaviour& h) { h.OnTriggerEnter(*other); });
                else if (ev.kind == Event::kStay)
                    deliver([&](Behaviour& h) { h.OnTriggerStay(*other); });
                else
                    deliver([&](Behaviour& h) { h.OnTriggerExit(*other); });
            } else if (ev.kind == Event::kEnter) {
                Collision& col = im.collision;
                col.contacts.clear();
                col.collider = other;
                col.gameObject = &other->gameObject();
                col.rigidbody = other->attachedRigidbody();
                ContactPoint cp = p.contact;
                bool selfIsA = self == a;
                if (!selfIsA) cp.normal = -cp.normal;
                col.contacts.push_back(cp);
                col.relativeVelocity = selfIsA ? p.relativeVelocity : -p.relativeVelocity;
                deliver([&](Behaviour& h) { h.OnCollisionEnter(col); });
            }
        }
    }
    std::swap(im.previous, im.current);  // both keep their storage for the next step
    im.current.clear();
}

// ---- ignored pairs ------------------------------------------------------------------------

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    Impl& im = *impl_;
    if (&a == &b) return;
    if (!a.physicsId_) a.physicsId_ = im.nextId++;
    if (!b.physicsId_) b.physicsId_ = im.nextId++;
    auto key = std::minmax(a.physicsId_, b.physicsId_);
    if (ignore) {
        if (!im.ignored.insert(key).second) return;
        im.ignoredChanged = true;  // its touch is forgotten at the next step, without an exit
        if (a.entry_ && b.entry_ && a.entry_->object && b.entry_->object) {
            btBroadphaseProxy* pa = a.entry_->object->getBroadphaseHandle();
            btBroadphaseProxy* pb = b.entry_->object->getBroadphaseHandle();
            if (pa && pb) im.world.getPairCache()->removeOverlappingPair(pa, pb, &im.dispatcher);
        }
    } else {
        if (!im.ignored.erase(key)) return;
        im.FlushBoxes();
        if (PhysicsEntry* e = a.entry_; e && e->object) {
            // Bullet gives the object a new proxy, so that its pairs are found again.
            if (e->proxy)
                im.unsimulatedPairs.removeOverlappingPairsContainingProxy(e->proxy,
                                                                          &im.unsimulatedDispatcher);
            im.world.refreshBroadphaseProxy(e->object.get());
            e->proxy = e->object->getBroadphaseHandle();
        }
    }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return a.physicsId_ && b.physicsId_ && impl_->IsIgnored(a.physicsId_, b.physicsId_);
}

// ---- queries ------------------------------------------------------------------------------

namespace {

bool LayerPasses(const PhysicsEntry* e, int layerMask) {
    return e && (LayerBit(e->collider->gameObject().layer) & layerMask);
}

int QueryMask(QueryTriggers triggers) {
    return triggers == QueryTriggers::Collide ? kAll : kSolids;
}

void FillHit(RaycastHit& hit, const PhysicsEntry& e, const Vec3& point, const Vec3& normal, float distance) {
    hit.collider = e.collider;
    hit.gameObject = &e.collider->gameObject();
    hit.rigidbody = e.collider->attachedRigidbody();
    hit.point = point;
    float len = glm::length(normal);
    hit.normal = len > 1e-6f ? normal / len : Vec3(0, 1, 0);
    hit.distance = distance;
}

// A ray callback that also skips colliders whose layer is not in the mask.
template <class Base>
struct LayeredRay : Base {
    int layerMask;
    LayeredRay(const btVector3& from, const btVector3& to, int layers, QueryTriggers t)
        : Base(from, to), layerMask(layers) {
        this->m_collisionFilterGroup = kQuery;
        this->m_collisionFilterMask = QueryMask(t);
    }
    bool needsCollision(btBroadphaseProxy* p) const override {
        return Base::needsCollision(p) &&
               LayerPasses(EntryOf(static_cast<btCollisionObject*>(p->m_clientObject)), layerMask);
    }
};
using ClosestRay = LayeredRay<btCollisionWorld::ClosestRayResultCallback>;
using AllRays = LayeredRay<btCollisionWorld::AllHitsRayResultCallback>;

// The first shape met by a swept convex shape, skipping the mover itself, what it ignores and
// surfaces it is already leaving (so a shape resting against a wall can move away from it).
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    const PhysicsEntry* self;
    const PhysicsWorld::Impl* impl;
    int layerMask;
    btVector3 dir;
    btVector3 sweptMin{0, 0, 0}, sweptMax{0, 0, 0};  // exact box of the whole sweep, a little grown
    bool skipTerrain = false;                        // a controller stands on terrain by its heights
    ClosestSweep(const btVector3& from, const btVector3& to, const PhysicsEntry* mover,
                 const PhysicsWorld::Impl* im, int layers, QueryTriggers t)
        : ClosestConvexResultCallback(from, to), self(mover), impl(im), layerMask(layers), dir((to - from)) {
        m_collisionFilterGroup = kQuery;
        m_collisionFilterMask = QueryMask(t);
        if (dir.length2() > 0) dir.normalize();
    }
    bool needsCollision(btBroadphaseProxy* p) const override;
    bool Accepts(const PhysicsEntry* e) const;  // all but the box test and the layer
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // The layer is asked only of what is met: a candidate's object is seldom read.
        if (!LayerPasses(EntryOf(r.m_hitCollisionObject), layerMask)) return 1;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(dir) > -1e-4f) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    int layerMask;
    std::vector<PhysicsEntry*> found;
    Overlaps(int layers, QueryTriggers t) : layerMask(layers) {
        m_collisionFilterGroup = kQuery;
        m_collisionFilterMask = QueryMask(t);
    }
    bool needsCollision(btBroadphaseProxy* p) const override {
        return ContactResultCallback::needsCollision(p) &&
               LayerPasses(EntryOf(static_cast<btCollisionObject*>(p->m_clientObject)), layerMask);
    }
    btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (pt.getDistance() > 0) return 0;
        PhysicsEntry* a = EntryOf(w0->getCollisionObject());
        PhysicsEntry* b = EntryOf(w1->getCollisionObject());
        if (a) found.push_back(a);
        if (b) found.push_back(b);
        return 0;
    }
};

}  // namespace

bool ClosestSweep::Accepts(const PhysicsEntry* e) const {
    // The filter Bullet's proxy holds, from the entry: the proxy and the object stay unread.
    if (!e || !e->object || !(e->group & m_collisionFilterMask) || !(m_collisionFilterGroup & e->mask))
        return false;
    if (e == self || (skipTerrain && e->kind == PhysicsEntry::kTerrain)) return false;
    return !self || !impl->IsIgnored(self->id, e->id);
}

bool ClosestSweep::needsCollision(btBroadphaseProxy* p) const {
    const PhysicsEntry* e = EntryOf(static_cast<btCollisionObject*>(p->m_clientObject));
    if (!Accepts(e)) return false;
    // The broadphase boxes are loose; a floor just below a sweep is not worth a convex cast.
    for (int i = 0; i < 3; ++i)
        if (e->lo[i] > sweptMax[i] || e->hi[i] < sweptMin[i]) return false;
    return true;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggers triggers) {
    impl_->Flush();
    impl_->FlushBoxes();
    float len = std::min(maxDistance, kLongestRay);
    float dl = glm::length(ray.direction);
    if (!(len > 0) || !(dl >= 1e-8f) || !Finite(ray.origin) || !Finite(ray.direction)) return false;
    Vec3 dir = ray.direction / dl;
    // Bullet tests every shape whose box the whole ray crosses, however far past the first hit;
    // a long ray is cast in growing pieces and stops at the first piece that meets something.
    float start = 0, piece = 16;
    while (start < len) {
        float end = std::min(len, start + piece);
        btVector3 from = B(ray.origin + dir * start), to = B(ray.origin + dir * end);
        ClosestRay cb(from, to, layerMask, triggers);
        impl_->world.rayTest(from, to, cb);
        if (cb.hasHit()) {
            if (start > 0) {
                // Again from the ray's own start, as the answer would be without pieces: Bullet's
                // ray against a convex shape is an iteration whose rounding depends on the start.
                ClosestRay whole(B(ray.origin), to, layerMask, triggers);
                impl_->world.rayTest(B(ray.origin), to, whole);
                if (!whole.hasHit()) return false;
                FillHit(hit, *EntryOf(whole.m_collisionObject), G(whole.m_hitPointWorld),
                        G(whole.m_hitNormalWorld), whole.m_closestHitFraction * end);
                return true;
            }
            FillHit(hit, *EntryOf(cb.m_collisionObject), G(cb.m_hitPointWorld), G(cb.m_hitNormalWorld),
                    start + cb.m_closestHitFraction * (end - start));
            return true;
        }
        start = end;
        piece *= 4;
    }
    return false;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggers triggers) {
    impl_->Flush();
    impl_->FlushBoxes();
    std::vector<RaycastHit> out;
    float len = std::min(maxDistance, kLongestRay);
    float dl = glm::length(ray.direction);
    if (!(len > 0) || !(dl >= 1e-8f) || !Finite(ray.origin) || !Finite(ray.direction)) return out;
    Vec3 dir = ray.direction / dl;
    btVector3 from = B(ray.origin), to = B(ray.origin + dir * len);
    AllRays cb(from, to, layerMask, triggers);
    impl_->world.rayTest(from, to, cb);
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        RaycastHit h;
        FillHit(h, *EntryOf(cb.m_collisionObjects[i]), G(cb.m_hitPointWorld[i]), G(cb.m_hitNormalWorld[i]),
                cb.m_hitFractions[i] * len);
        out.push_back(h);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

namespace {

// The first touch of round shape `a` moving `len` along unit `dir` with round shape `b`, in closed
// form: when the segments are parallel and the motion crosses them, the gap along them stays the
// same and the sweep is a circle against a circle. Returns -1 when the case needs Bullet's cast,
// 0 for no touch, 1 for a touch at `fraction` of the motion (normal from b toward a, point on b).
int RoundCast(const Round& a, const btVector3& dir, btScalar len, const Round& b, btScalar& fraction,
              btVector3& normal, btVector3& point) {
    const bool segment = a.half > 0 || b.half > 0;
    const btVector3 u = a.half > 0 ? a.axis : b.axis;
    if (segment) {
        if (a.half > 0 && b.half > 0 && std::abs(a.axis.dot(b.axis)) < 1 - 1e-6f) return -1;
        if (std::abs(dir.dot(u)) > 1e-6f) return -1;
    }
    btVector3 d = a.centre - b.centre;
    btScalar ya = 0, yb = 0;  // along u from b's centre: the closest points of the two segments
    if (segment) {
        btScalar along = d.dot(u);
        d -= u * along;
        btScalar lo = std::max(along - a.half, -b.half), hi = std::min(along + a.half, b.half);
        if (lo <= hi)
            ya = yb = (lo + hi) * 0.5f;
        else if (lo > hi && along > 0)
            ya = along - a.half, yb = b.half;
        else
            ya = along + a.half, yb = -b.half;
    }
    const btScalar gap = ya - yb;
    const btScalar reach = a.radius + b.radius;
    const btScalar reach2 = reach * reach - gap * gap;
    if (reach2 <= 0) return 0;
    // |d + s dir|^2 = reach2 for the travel s.
    const btScalar p = d.dot(dir), q = d.length2() - reach2;
    btScalar s = 0;
    if (q > 0) {
        if (p >= 0) return 0;
        btScalar disc = p * p - q;
        if (disc < 0) return 0;
        s = -p - std::sqrt(disc);
        if (s > len) return 0;
    }
    btVector3 between = d + dir * s + u * gap * (segment ? 1 : 0);
    btScalar bl = between.length();
    normal = bl > SIMD_EPSILON ? between / bl : -dir;
    point = b.centre + u * yb * (segment ? 1 : 0) + normal * b.radius;
    fraction = len > 0 ? s / len : 0;
    return 1;
}

// The same for parallel segments and any motion (a controller's carries its fall): `a` moves as
// a point against b's segment stretched by a's and grown by both radii. Returns -1 when the
// segments are not parallel.
int ParallelRoundCast(const Round& a, const btVector3& dir, btScalar len, const Round& b, btScalar& fraction,
                      btVector3& normal, btVector3& point) {
    if (a.half > 0 && b.half > 0 && std::abs(a.axis.dot(b.axis)) < 1 - 1e-6f) return -1;
    const btVector3 u = a.half > 0 ? a.axis : b.half > 0 ? b.axis : btVector3(0, 1, 0);
    const btScalar half = a.half + b.half, reach = a.radius + b.radius;
    const btVector3 p = a.centre - b.centre;
    const btScalar along = p.dot(u), alongDir = dir.dot(u);
    const btVector3 across = p - u * std::clamp(along, -half, half);
    btScalar s = 0;
    if (across.length2() > reach * reach) {
        bool met = false;
        const btVector3 w = p - u * along, v = dir - u * alongDir;
        const btScalar A = v.length2(), B = w.dot(v), C = w.length2() - reach * reach;
        if (A > SIMD_EPSILON && B < 0 && B * B - A * C >= 0) {
            const btScalar t = std::max(btScalar(0), (-B - std::sqrt(B * B - A * C)) / A);
            if (t <= len && std::abs(along + t * alongDir) <= half) s = t, met = true;
        }
        for (btScalar end : {-half, half}) {  // past the sides, the ends are spheres
            const btVector3 e = p - u * end;
            const btScalar eb = e.dot(dir), eq = e.length2() - reach * reach;
            if (eb >= 0 || eb * eb - eq < 0) continue;
            const btScalar t = std::max(btScalar(0), -eb - std::sqrt(eb * eb - eq));
            if (t <= len && (!met || t < s)) s = t, met = true;
        }
        if (!met) return 0;
    }
    Round moved = a;
    moved.centre += dir * s;
    btScalar gap;
    RoundGap(moved, b, gap, normal, point);
    fraction = len > 0 ? s / len : 0;
    return 1;
}

// `placed`, when given, is the entry whose Bullet object `start` is: its shape's box and segment
// are then taken from the entry, so a round mover's Bullet object and shape are read only when it
// meets a shape that is not round.
bool SweepShape(PhysicsWorld::Impl& im, const btConvexShape& shape, const btTransform& start,
                const Vec3& direction, float maxDistance, const PhysicsEntry* self, int layerMask,
                QueryTriggers triggers, RaycastHit& hit, bool controller = false,
                const PhysicsEntry* placed = nullptr) {
    const bool cached = placed && placed->round && placed->extentKnown;
    const btVector3 from = cached ? placed->roundNow.centre : start.getOrigin();
    float len = std::min(maxDistance, kLongestRay);
    float dl = glm::length(direction);
    if (!(len > 0) || !(dl >= 1e-8f) || !Finite(direction) || !Finite(G(from))) return false;
    Vec3 dir = direction / dl;
    const btVector3 to = from + B(dir * len);
    ClosestSweep cb(from, to, self, &im, layerMask, triggers);
    cb.skipTerrain = controller;
    btVector3 lo0, hi0, lo1, hi1;
    if (cached) {
        lo0 = B(placed->lo), hi0 = B(placed->hi);
        lo1 = to - placed->extent, hi1 = to + placed->extent;
    } else {
        btTransform end = start;
        end.setOrigin(to);
        shape.getAabb(start, lo0, hi0);
        shape.getAabb(end, lo1, hi1);
    }
    const btVector3 slack(0.01f, 0.01f, 0.01f);
    cb.sweptMin = lo0;
    cb.sweptMin.setMin(lo1);
    cb.sweptMin -= slack;
    cb.sweptMax = hi0;
    cb.sweptMax.setMax(hi1);
    cb.sweptMax += slack;
    if (len <= 2) {
        // A short sweep takes the boxes around its path (from the grid, else from the broadphase,
        // cheaper than its ray walk) and casts against each.
        struct Around : btBroadphaseAabbCallback {
            ClosestSweep* cb;
            const btConvexShape* shape;
            const btTransform* from;
            btVector3 to;
            bool moverRound = false;
            bool closedForm = false;  // boxes and parallel round shapes in closed form (a controller's move)
            Round mover;
            btVector3 dir;
            btScalar len = 0;
            bool process(const btBroadphaseProxy* p) override {
                auto* proxy = const_cast<btBroadphaseProxy*>(p);
                if (cb->needsCollision(proxy))
                    Cast(EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)));
                return true;
            }
            void Cast(const PhysicsEntry* e) {
                btCollisionObject* o = e->object.get();
                if (closedForm && moverRound &&
                    o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                    const CapsuleBoxQuery q(mover.centre, mover.axis, mover.half, mover.radius,
                                            *static_cast<const btBoxShape*>(o->getCollisionShape()),
                                            o->getWorldTransform());
                    if (q.fits()) {
                        btScalar fraction = 1;
                        btVector3 normal, point;
                        if (q.Cast(dir, len, fraction, normal, point) &&
                            fraction < cb->m_closestHitFraction) {
                            btCollisionWorld::LocalConvexResult r(o, nullptr, normal, point, fraction);
                            cb->addSingleResult(r, true);
                        }
                        return;
                    }
                }
                if (moverRound && e->round && e->extentKnown) {
                    btScalar fraction = 1;
                    btVector3 normal, point;
                    int met = RoundCast(mover, dir, len, e->roundNow, fraction, normal, point);
                    if (met < 0 && closedForm)
                        met = ParallelRoundCast(mover, dir, len, e->roundNow, fraction, normal, point);
                    if (met >= 0) {
                        if (met == 1 && fraction < cb->m_closestHitFraction) {
                            btCollisionWorld::LocalConvexResult r(o, nullptr, normal, point, fraction);
                            cb->addSingleResult(r, true);
                        }
                        return;
                    }
                }
                btTransform end = *from;
                end.setOrigin(to);
                btCollisionWorld::objectQuerySingle(shape, *from, end, o, o->getCollisionShape(),
                                                    o->getWorldTransform(), *cb, 0);
            }
        } around;
        around.cb = &cb;
        around.shape = &shape;
        around.from = &start;
        around.to = to;
        if (cached) {
            around.moverRound = true;
            around.mover = placed->roundNow;
        } else {
            around.moverRound = RoundOf(shape, start, around.mover);
        }
        around.closedForm = controller;
        around.dir = B(dir);
        around.len = len;
        std::vector<PhysicsEntry*>& found = im.candidates;
        found.clear();
        if (im.grid.Query(G(cb.sweptMin), G(cb.sweptMax), static_cast<uint32_t>(cb.m_collisionFilterMask),
                          [&](void* u) { found.push_back(static_cast<PhysicsEntry*>(u)); })) {
            // By id, so that of two shapes met at the same distance the same one is reported every run.
            std::sort(found.begin(), found.end(),
                      [](const PhysicsEntry* x, const PhysicsEntry* y) { return x->id < y->id; });
            for (PhysicsEntry* e : found)
                if (cb.Accepts(e)) around.Cast(e);
        } else {
            im.FlushBoxes();
            im.broadphase.aabbTest(cb.sweptMin, cb.sweptMax, around);
        }
    } else {
        im.FlushBoxes();
        btTransform end = start;
        end.setOrigin(to);
        im.world.convexSweepTest(&shape, start, end, cb, 0);
    }
    if (!cb.hasHit()) return false;
    FillHit(hit, *EntryOf(cb.m_hitCollisionObject), G(cb.m_hitPointWorld), G(cb.m_hitNormalWorld),
            cb.m_closestHitFraction * len);
    return true;
}

}  // namespace

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, int layerMask, QueryTriggers triggers) {
    impl_->Flush();
    btSphereShape sphere(std::max(radius, 1e-4f));
    btTransform start(btQuaternion::getIdentity(), B(origin));
    return SweepShape(*impl_, sphere, start, direction, maxDistance, nullptr, layerMask, triggers, hit);
}

bool PhysicsWorld::Sweep(Collider& c, const Vec3& direction, float maxDistance, RaycastHit& hit,
                         QueryTriggers triggers) {
    SyncNow(c);
    PhysicsEntry* e = c.entry_;
    if (!e || !e->object || !e->shape || !(e->round || e->shape->isConvex())) return false;
    return SweepShape(*impl_, *static_cast<btConvexShape*>(e->shape.get()), e->object->getWorldTransform(),
                      direction, maxDistance, e, kAllLayers, triggers, hit, false, e);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                                   QueryTriggers triggers) {
    impl_->Flush();
    impl_->FlushBoxes();
    if (!Finite(center) || !(radius >= 0)) return {};
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), B(center)));
    Overlaps cb(layerMask, triggers);
    impl_->world.contactTest(&probe, cb);
    std::vector<PhysicsEntry*>& found = cb.found;
    std::sort(found.begin(), found.end(), [](PhysicsEntry* a, PhysicsEntry* b) {
        return Impl::KeyOf(*a->collider, a->id) < Impl::KeyOf(*b->collider, b->id);
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider*> out;
    for (PhysicsEntry* e : found)
        out.push_back(e->collider);
    return out;
}

Bounds PhysicsWorld::BoundsOf(const Collider& c) const {
    impl_->Flush();
    Bounds b;
    b.center = c.transform().position();
    if (!c.entry_ || !c.entry_->object) return b;
    btVector3 lo, hi;
    c.entry_->object->getCollisionShape()->getAabb(c.entry_->object->getWorldTransform(), lo, hi);
    b.center = G((lo + hi) * 0.5f);
    b.extents = G((hi - lo) * 0.5f);
    return b;
}

// ---- the character controller ---------------------------------------------------------------

namespace {

// How far to push a controller so that it no longer sinks into solid shapes (placed inside a
// wall, or something moved into it): the deepest push along each contact normal, summed per axis
// direction so two walls of a corner are both left.
Vec3 Depenetration(PhysicsWorld::Impl& im, const PhysicsEntry& self) {
    struct Contacts : btCollisionWorld::ContactResultCallback {
        const PhysicsEntry* self;
        const PhysicsWorld::Impl* impl;
        Vec3 most{0, 0, 0}, least{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* p) const override {
            if (!ContactResultCallback::needsCollision(p)) return false;
            const PhysicsEntry* e = EntryOf(static_cast<btCollisionObject*>(p->m_clientObject));
            return e && e != self && !e->trigger && e->kind != PhysicsEntry::kTerrain &&
                   !impl->IsIgnored(self->id, e->id);
        }
        btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            float depth = -pt.getDistance();
            if (depth <= 1e-3f) return 0;
            // The normal points from the second object toward the first.
            Vec3 n = G(pt.m_normalWorldOnB);
            if (EntryOf(w0->getCollisionObject()) != self) n = -n;
            Vec3 push = n * depth;
            most = glm::max(most, push);
            least = glm::min(least, push);
            return 0;
        }
    } cb;
    cb.self = &self;
    cb.impl = &im;
    cb.m_collisionFilterGroup = kQuery;
    cb.m_collisionFilterMask = kSolids;
    // Sinking into a shape needs the exact boxes to overlap: the grid lists those neighbours, and
    // boxes and round shapes are measured in closed form; Bullet measures only the rest.
    std::vector<PhysicsEntry*>& near = im.candidates;
    near.clear();
    auto neighbour = [&](void* u) {
        auto* e = static_cast<PhysicsEntry*>(u);
        if (e != &self && e->object && !e->trigger && e->kind != PhysicsEntry::kTerrain &&
            !im.IsIgnored(self.id, e->id))
            near.push_back(e);
    };
    im.FlushBoxes();  // as Bullet's test would, so the broadphase sees the same updates either way
    if (!im.grid.Query(self.lo, self.hi, static_cast<uint32_t>(kSolids), neighbour)) {
        im.world.contactTest(self.object.get(), cb);
        return cb.most + cb.least;
    }
    Round mine;
    const bool round = RoundOf(*self.object->getCollisionShape(), self.object->getWorldTransform(), mine);
    for (PhysicsEntry* e : near) {
        const btCollisionObject* other = e->object.get();
        btScalar gap = 0;
        btVector3 normal, point;  // from the other toward the controller
        Round theirs;
        const bool measured =
            ControllerBoxGap(self.object.get(), other, gap, normal, point) ||
            (round && RoundOf(*other->getCollisionShape(), other->getWorldTransform(), theirs) &&
             RoundGap(mine, theirs, gap, normal, point));
        if (!measured) {
            im.world.contactPairTest(self.object.get(), const_cast<btCollisionObject*>(other), cb);
            continue;
        }
        if (-gap <= 1e-3f) continue;
        const Vec3 push = G(normal) * -gap;
        cb.most = glm::max(cb.most, push);
        cb.least = glm::min(cb.least, push);
    }
    return cb.most + cb.least;
}

}  // namespace

int PhysicsWorld::MoveController(CharacterController& cc, const Vec3& motion, Vec3& pushedOut) {
    Impl& im = *impl_;
    pushedOut = Vec3(0);
    SyncNow(cc);
    PhysicsEntry* e = cc.entry_;
    if (!e || !e->object) return CollidedNone;
    const btConvexShape& shape = *static_cast<btConvexShape*>(e->shape.get());
    btTransform pose = e->object->getWorldTransform();
    pushedOut = Depenetration(im, *e);
    Vec3 pos = G(pose.getOrigin()) + pushedOut;
    const Vec3 from = pos;
    const float skin = std::max(cc.contactOffset, 1e-4f);
    const float groundCos = std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * math::kDeg2Rad);
    int flags = CollidedNone;
    Vec3 rest = motion;
    const float dt = world_.time.deltaTime;
    for (int iter = 0; iter < 4; ++iter) {
        float len = glm::length(rest);
        if (len < 1e-6f) break;
        Vec3 dir = rest / len;
        pose.setOrigin(B(pos));
        RaycastHit hit;
        if (!SweepShape(im, shape, pose, dir, len + skin, e, kAllLayers, QueryTriggers::Ignore, hit, true)) {
            pos += rest;
            break;
        }
        float travel = std::clamp(hit.distance - skin, 0.0f, len);
        pos += dir * travel;
        Vec3 n = hit.normal;
        if (n.y >= groundCos && n.y > 1e-3f)
            flags |= CollidedBelow;
        else if (n.y < -0.5f)
            flags |= CollidedAbove;
        else
            flags |= CollidedSides;
        if (PhysicsEntry* other = hit.collider ? hit.collider->entry_ : nullptr) {
            ContactPoint cp;
            cp.point = hit.point;
            cp.normal = n;
            im.controllerHits.push_back({e->id, other->id, cp, dt > 0 ? motion / dt : Vec3(0)});
        }
        Vec3 left = rest - dir * travel;
        Vec3 slide = left - n * glm::dot(left, n);
        bool wall = !(n.y >= groundCos && n.y > 1e-3f);
        // A wall or a slope too steep to walk is never climbed by sliding along it.
        if (wall && slide.y > 0) slide.y = std::max(0.0f, motion.y > 0 ? std::min(slide.y, left.y) : 0.0f);
        // Standing on walkable ground, gravity does not slide the controller down the slope.
        if (!wall && motion.y < 0 && glm::length(Vec3(motion.x, 0, motion.z)) < 1e-6f) slide = Vec3(0);
        rest = slide;
    }
    flags |= im.StandOnTerrain(*e, cc, from, motion, pos, groundCos, skin, dt);
    Transform& t = cc.transform();
    Vec3 target = pos - t.rotation() * cc.center;
    t.setPosition(target);
    im.Sync(*e);
    return flags;
}

}  // namespace aq
