/*
 * Holds CapsuleBoxQuery's sweep and gap for an upright capsule and a box against Bullet's answers,
 * and then against each other. Shapes owns one capsule, one box and a small Bullet world, so both
 * sides see the same geometry; the cast tables are confirmed by Bullet before the query is asked.
 * Fractions count along the whole motion, normals point from the box towards the capsule, and a
 * negative gap is a depth. The random test does without Bullet's cast and samples the gap along
 * the path instead.
 */
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <random>

#include "platform/physics/CapsuleBoxQuery.h"

namespace aq {
namespace {

// The closed-form answers against Bullet's own convex cast and contact test on the same shapes:
// the controller switched from one to the other, so they must agree to well under its 1 cm skin.
// Bullet's cast stops when the gap is under a millimetre, not at the touch itself.
constexpr btScalar kCastSlack = 2e-3f;

// The member order matters: the dispatcher is built from the config, and the world from the
// dispatcher, broadphase and config, so each must be declared after what it points to. The
// collision objects point at the shapes in the same struct, so a copy would still refer to the
// first one's shapes.
struct Shapes {
    btBoxShape box;
    btCapsuleShape capsule{0.5f, 1.0f};  // radius 0.5, 2 m tall
    btCollisionObject boxObject, capsuleObject;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};

    Shapes(const btVector3& half, const btTransform& pose) : box(half) {
        boxObject.setCollisionShape(&box);
        boxObject.setWorldTransform(pose);
        capsuleObject.setCollisionShape(&capsule);
        world.addCollisionObject(&boxObject);
        world.addCollisionObject(&capsuleObject);
    }
    // This body runs before the members are destroyed, so the world can still use its broadphase
    // and dispatcher while it drops the two objects.
    ~Shapes() {
        world.removeCollisionObject(&capsuleObject);
        world.removeCollisionObject(&boxObject);
    }
    CapsuleBoxQuery Query(const btVector3& at) const {
        // getHalfHeight is half the straight part between the two round ends, 0.5 here, not half
        // of the full 2 m. Reading both sizes and the pose from the Bullet objects keeps the two
        // sides from drifting apart.
        return CapsuleBoxQuery(at, btVector3(0, 1, 0), capsule.getHalfHeight(), capsule.getRadius(), box,
                               boxObject.getWorldTransform());
    }
    // Bullet's cast as the controller's sweep runs it (no allowed penetration).
    bool BulletCast(const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal) {
        btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
        // The callback starts with a fraction of 1, which is what a miss hands back; its normal is
        // only filled in by a hit, so callers must check the result before reading it.
        btCollisionWorld::ClosestConvexResultCallback cb(from, to);
        // Casts at this one box directly, without the world or its broadphase, so capsuleObject's
        // own pose plays no part.
        btCollisionWorld::objectQuerySingle(&capsule, a, b, &boxObject, &box, boxObject.getWorldTransform(),
                                            cb, 0);
        fraction = cb.m_closestHitFraction;
        normal = cb.m_hitNormalWorld;
        return cb.hasHit();
    }
    // Bullet's deepest contact distance between the two, with its normal from the box.
    bool BulletGap(const btVector3& at, btScalar& gap, btVector3& normal) {
        // contactPairTest reads the poses from the objects, so the capsule has to be moved before
        // the call.
        capsuleObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        struct Deepest : btCollisionWorld::ContactResultCallback {
            const btCollisionObject* capsule;
            bool found = false;
            btScalar gap = 0;
            btVector3 normal{0, 0, 0};
            btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                // The first point is taken whatever its distance. As gap starts at 0, a plain
                // comparison would drop a capsule that is clear of the box, such as the one 0.02
                // beside a face. After that the smallest distance wins, which is the deepest when
                // they overlap.
                if (!found || pt.getDistance() < gap) {
                    found = true;
                    gap = pt.getDistance();
                    // Bullet's normal points from the second body to the first. It is turned round
                    // when the capsule is the second, so the result points from the box to the
                    // capsule in either order.
                    normal = w0->getCollisionObject() == capsule ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
                }
                return 0;
            }
        } cb;
        cb.capsule = &capsuleObject;
        world.contactPairTest(&capsuleObject, &boxObject, cb);
        gap = cb.gap;
        normal = cb.normal;
        return cb.found;
    }
};

// Turning about y alone keeps the box's upright axis along the capsule's, which the query needs
// for a capsule with a straight part.
btTransform TurnedAboutUp(const btVector3& at, btScalar degrees) {
    return btTransform(btQuaternion(btVector3(0, 1, 0), degrees * SIMD_PI / 180), at);
}

TEST(CapsuleBoxQuery, CastsMeetTheBoxWhereBulletsCastDoes) {
    struct Case {
        const char* what;
        btScalar turn;   // the box (half extents 1, 1, 1 at the origin) turned about the up axis, degrees
        btVector3 from;  // the capsule's centre
        btVector3 move;  // the whole motion
        // For the head-on case the face is at x = -1 and the radius is 0.5, so the touch comes at
        // x = -1.5: 1.5 of the 2 travelled, a fraction of 0.75. "Stops short" travels only 1.4 of
        // that 1.5, and "miss beside" passes at z = 1.6 where 1.5 would touch.
        bool hit;
    } cases[] = {
        {"face, head on", 0, btVector3(-3, 0.5f, 0), btVector3(2, 0, 0), true},
        {"face, slanting", 0, btVector3(-3, 0.3f, -0.4f), btVector3(2, 0, 0.6f), true},
        {"face from above (landing)", 0, btVector3(0.2f, 3.5f, 0.3f), btVector3(0, -2, 0), true},
        {"face from below", 0, btVector3(0.2f, -3.5f, 0.3f), btVector3(0, 2, 0), true},
        {"vertical edge", 0, btVector3(-3, 0, -2.9f), btVector3(3, 0, 3), true},
        {"vertical edge, grazing", 0, btVector3(-3, 0, -1.4f), btVector3(3, 0, 0), true},
        {"top edge, falling past the side", 0, btVector3(-1.7f, 3, 0), btVector3(0.3f, -2, 0), true},
        {"corner", 0, btVector3(-2.6f, 3, -2.6f), btVector3(1.5f, -1.5f, 1.5f), true},
        {"turned box, face", 30, btVector3(-3, 0, 0.2f), btVector3(2, 0, 0), true},
        {"turned box, edge", 45, btVector3(-3, 0, 0), btVector3(2, 0, 0), true},
        {"miss beside", 0, btVector3(-3, 0, 1.6f), btVector3(6, 0, 0), false},
        {"miss, the corner's gap", 0, btVector3(-3, 0, -1.6f), btVector3(1.6f, 0, 3), false},
        {"stops short", 0, btVector3(-3, 0, 0), btVector3(1.4f, 0, 0), false},
        {"parallel to a face, clear", 0, btVector3(-2, 0, 1.6f), btVector3(4, 0, 0), false},
        {"parallel above the top", 0, btVector3(-2, 2.6f, 0), btVector3(4, 0, 0), false},
        {"moving away", 0, btVector3(-3, 0, 0), btVector3(-2, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shapes s(btVector3(1, 1, 1), TurnedAboutUp(btVector3(0, 0, 0), c.turn));
        const btScalar len = c.move.length();
        btScalar bulletFraction = 1, fraction = 1;
        btVector3 bulletNormal, normal, point;
        const bool bulletHit = s.BulletCast(c.from, c.from + c.move, bulletFraction, bulletNormal);
        // Testing the table against Bullet first separates a wrong row from a wrong query, and
        // stops the test before an unset normal is read.
        ASSERT_EQ(bulletHit, c.hit) << "the table's expectation, from Bullet";
        const CapsuleBoxQuery q = s.Query(c.from);
        ASSERT_TRUE(q.fits());
        // Cast takes a unit direction and a separate length, so a case with no motion would divide
        // by zero here.
        ASSERT_EQ(q.Cast(c.move / len, len, fraction, normal, point), c.hit) << fraction * len;
        if (!c.hit) continue;
        // Fractions are scaled to metres so that the slack means the same for short and long
        // moves.
        EXPECT_NEAR(fraction * len, bulletFraction * len, kCastSlack);
        EXPECT_GE(fraction, bulletFraction - 1e-5f) << "Bullet stops short of the touch, never past it";
        // A dot product of 0.995 allows about 5.7 degrees between the two unit normals.
        EXPECT_GT(normal.dot(bulletNormal), 0.995f);
        EXPECT_NEAR(normal.length(), 1, 1e-5f);
        // The point lies on the capsule's surface at the touch.
        const btVector3 centre = c.from + c.move * fraction;
        // Finds the nearest spot on the capsule's inner segment, which reaches 0.5 above and below
        // the centre. A point on the straight side keeps its own height, while one on a round end
        // is measured from that end's centre; both must be one radius away.
        const btVector3 onAxis(centre.x(), std::clamp(point.y(), centre.y() - 0.5f, centre.y() + 0.5f),
                               centre.z());
        EXPECT_NEAR((point - onAxis).length(), 0.5f, 1e-4f);
    }
}

// At a starting contact the direction decides: moving in hits at once, while leaving or sliding
// along the face is no hit, so a capsule resting against a box can still move. In the sunk cases
// the side reaches x = -0.9, which is 0.1 past the face.
TEST(CapsuleBoxQuery, AStartTouchingOrInsideMeetsAtOnceUnlessLeaving) {
    struct Case {
        const char* what;
        btVector3 from;
        btVector3 move;
        bool hit;
    } cases[] = {
        {"touching, pushing in", btVector3(-1.5f, 0, 0), btVector3(1, 0, 0), true},
        {"touching, leaving", btVector3(-1.5f, 0, 0), btVector3(-1, 0, 0), false},
        {"touching, sliding along", btVector3(-1.5f, 0, 0), btVector3(0, 0, 1), false},
        {"sunk in a little, pushing in", btVector3(-1.4f, 0, 0.3f), btVector3(1, 0, 0), true},
        {"sunk in a little, leaving", btVector3(-1.4f, 0, 0.3f), btVector3(-1, 0, 0), false},
        {"centre inside the box", btVector3(-0.8f, 0, 0), btVector3(1, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shapes s(btVector3(1, 1, 1), TurnedAboutUp(btVector3(0, 0, 0), 0));
        btScalar bulletFraction = 1, fraction = 1;
        btVector3 bulletNormal, normal, point;
        const bool bulletHit = s.BulletCast(c.from, c.from + c.move, bulletFraction, bulletNormal);
        ASSERT_EQ(bulletHit, c.hit) << "the table's expectation, from Bullet";
        const btScalar len = c.move.length();
        ASSERT_EQ(s.Query(c.from).Cast(c.move / len, len, fraction, normal, point), c.hit);
        if (!c.hit) continue;
        // Exact equality is meant: a start in contact has no travel to round off.
        EXPECT_EQ(fraction, 0);
        EXPECT_EQ(bulletFraction, 0);
        EXPECT_GT(normal.dot(bulletNormal), 0.995f);
    }
}

// Covers both signs of the gap. At x = -1.52 the capsule is 1.52 - 1 - 0.5 = 0.02 clear, and at x
// = -1.3 it is 0.2 deep. With the centre inside at x = -0.7, the way out is 0.3 to the face plus
// the radius, a gap of -0.8.
TEST(CapsuleBoxQuery, GapsAndDepthsAgreeWithBulletsContactTest) {
    struct Case {
        const char* what;
        btScalar turn;
        btVector3 at;
    } cases[] = {
        {"beside a face", 0, btVector3(-1.52f, 0.2f, 0.1f)},
        {"sunk into a face", 0, btVector3(-1.3f, 0.2f, 0.1f)},
        {"standing on top, sunk", 0, btVector3(0.3f, 1.97f, -0.2f)},
        {"at a vertical edge, sunk", 0, btVector3(-1.25f, 0, -1.25f)},
        {"at a top corner, sunk", 0, btVector3(-1.2f, 2.1f, -1.2f)},
        {"turned box, sunk into a face", 30, btVector3(-1.35f, 0, 0)},
        {"deep: the centre inside the box", 0, btVector3(-0.7f, 0.1f, 0.05f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shapes s(btVector3(1, 1, 1), TurnedAboutUp(btVector3(0, 0, 0), c.turn));
        btScalar bulletGap = 0;
        btVector3 bulletNormal, normal, point;
        ASSERT_TRUE(s.BulletGap(c.at, bulletGap, bulletNormal));
        const btScalar gap = s.Query(c.at).Gap(normal, point);
        EXPECT_NEAR(gap, bulletGap, 1e-3f);
        EXPECT_GT(normal.dot(bulletNormal), 0.995f);
    }
}

// Over many drawn boxes and moves, the cast agrees with the gap along its own path: the gap is
// zero where it says the touch is and positive everywhere before it; where it says the move
// misses, the gap stays positive all the way.
TEST(CapsuleBoxQuery, CastsAgreeWithTheGapAlongTheirPath) {
    // The fixed seed makes a failing k come up again on the next run of the same build.
    std::mt19937 draw(5);
    std::uniform_real_distribution<float> unit(-1, 1), extent(0.05f, 2.0f);
    constexpr int kSamples = 400;
    int hits = 0;
    for (int k = 0; k < 2000; ++k) {
        btBoxShape box(btVector3(extent(draw), extent(draw), extent(draw)));
        const btTransform pose =
            TurnedAboutUp(btVector3(unit(draw), unit(draw), unit(draw)), unit(draw) * 180);
        // The radius runs from 0.2 to 0.7 and the half height from 0 to 0.6, so shapes that are
        // nearly spheres are drawn too.
        const btScalar radius = 0.2f + 0.25f * (unit(draw) + 1), half = 0.3f * (unit(draw) + 1);
        const btVector3 from(unit(draw) * 4, unit(draw) * 4, unit(draw) * 4);
        btVector3 move(unit(draw), unit(draw) * 0.5f, unit(draw));
        move *= 3 * (unit(draw) + 1.2f);
        const btScalar len = move.length();
        // Builds a new query at each spot, so the gap is worked out without anything the cast
        // computed.
        auto gapAt = [&](btScalar travel) {
            btVector3 n, p;
            return CapsuleBoxQuery(from + move / len * travel, btVector3(0, 1, 0), half, radius, box, pose)
                .Gap(n, p);
        };
        // The length must be tested first, because gapAt divides by it.
        if (len < 1e-3f || gapAt(0) <= 0) continue;  // starting inside is the other test's
        btScalar fraction = 1;
        btVector3 normal, point;
        const bool met = CapsuleBoxQuery(from, btVector3(0, 1, 0), half, radius, box, pose)
                             .Cast(move / len, len, fraction, normal, point);
        const btScalar end = met ? fraction * len : len;
        SCOPED_TRACE(k);
        if (met) {
            ++hits;
            ASSERT_NEAR(gapAt(end), 0, 1e-4f);
        }
        // The samples stop just before the end, where the gap may be zero; a 4 m path is checked
        // every centimetre. The small negative limit leaves room for rounding.
        for (int i = 0; i < kSamples; ++i)
            ASSERT_GT(gapAt(end * static_cast<btScalar>(i) / kSamples), -1e-4f)
                << "passed into the box at " << i;
    }
    // Without this the test could pass on draws that were all skipped or missed.
    EXPECT_GT(hits, 100) << "the draw should meet the box often";
}

TEST(CapsuleBoxQuery, TiltedBoxesAndThinOnesAreLeftToBulletOrHandled) {
    // A box tipped over no longer has an upright axis: not a closed-form case.
    btBoxShape box(btVector3(1, 1, 1));
    const btTransform tipped(btQuaternion(btVector3(1, 0, 0), 0.3f), btVector3(0, 0, 0));
    // The fourth argument is the half height; at 0.5 the capsule has a straight part, which the
    // tipped box is not aligned with.
    EXPECT_FALSE(CapsuleBoxQuery(btVector3(-3, 0, 0), btVector3(0, 1, 0), 0.5f, 0.5f, box, tipped).fits());
    // A sphere fits any box; a box lying on its side still has an axis along the capsule's.
    EXPECT_TRUE(CapsuleBoxQuery(btVector3(-3, 0, 0), btVector3(0, 1, 0), 0, 0.5f, box, tipped).fits());
    // A quarter turn about z brings the box's own x axis upright, so it is still aligned with the
    // capsule.
    const btTransform onItsSide(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI), btVector3(0, 0, 0));
    EXPECT_TRUE(CapsuleBoxQuery(btVector3(-3, 0, 0), btVector3(0, 1, 0), 0.5f, 0.5f, box, onItsSide).fits());

    // A thin plank has a smaller margin (Bullet shrinks it): the answer follows the shape's own.
    Shapes s(btVector3(1, 0.05f, 1), TurnedAboutUp(btVector3(0, 0, 0), 0));
    btScalar bulletFraction = 1, fraction = 1;
    btVector3 bulletNormal, normal, point;
    // The capsule comes down beside the plank while drifting towards it, so its lower round end
    // meets the rim rather than the flat top, about 0.6 of the way along.
    const btVector3 from(-1.8f, 2, 0), move(0.6f, -2, 0);
    ASSERT_TRUE(s.BulletCast(from, from + move, bulletFraction, bulletNormal));
    ASSERT_TRUE(s.Query(from).Cast(move.normalized(), move.length(), fraction, normal, point));
    EXPECT_NEAR(fraction * move.length(), bulletFraction * move.length(), kCastSlack);
}

}  // namespace
}  // namespace aq
