#include <cmath>

#include "PhysicsFixture.h"

namespace aq::test {
namespace {

// Round shapes meet where their geometry says, to the float: a sweep that stops short or early
// makes walkers bump into air or through each other.
CapsuleCollider& CapsuleIn(World& w, const std::string& name, const Vec3& at,
                           int direction = CapsuleCollider::YAxis) {
    GameObject& o = w.CreateObject(name);
    o.transform().setPosition(at);
    auto& c = o.AddComponent<CapsuleCollider>();
    c.radius = 0.5f;
    c.height = 2.0f;
    c.direction = direction;
    o.AddComponent<Rigidbody>().isKinematic = true;
    return c;
}

class RoundSweep : public PhysicsTest {
  protected:
    CapsuleCollider& Capsule(const std::string& name, const Vec3& at,
                             int direction = CapsuleCollider::YAxis) {
        return CapsuleIn(world, name, at, direction);
    }
};

TEST_F(RoundSweep, CapsuleMeetsCapsuleAndSphereWhereTheyTouch) {
    struct Case {
        const char* what;
        Vec3 other;      // where the other shape stands; the mover starts at the origin
        bool sphere;     // the other is a sphere of radius 0.5
        float expected;  // distance travelled along -Z to the touch; < 0: no touch
    } cases[] = {
        {"head on", Vec3(0, 0, -2), false, 1.0f},
        {"off to the side", Vec3(0.6f, 0, -2), false, 2 - std::sqrt(1 - 0.36f)},
        {"grazing", Vec3(0.999f, 0, -2), false, 2 - std::sqrt(1 - 0.998001f)},
        {"just past", Vec3(1.002f, 0, -2), false, -1},
        {"behind", Vec3(0, 0, 2), false, -1},
        {"higher, straight parts overlap", Vec3(0, 0.8f, -2), false, 1.0f},
        // The straight parts are 0.3 apart along the axis: the ends meet at sqrt(1 - 0.09).
        {"above the straight parts", Vec3(0, 1.3f, -2), false, 2 - std::sqrt(1 - 0.09f)},
        {"far above", Vec3(0, 2.1f, -2), false, -1},
        {"sphere at the side", Vec3(0, 0.4f, -2), true, 1.0f},
        {"sphere above the top", Vec3(0, 0.8f, -2), true, 2 - std::sqrt(1 - 0.09f)},
        {"beyond the reach", Vec3(0, 0, -3.01f), false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        CapsuleCollider& mover = CapsuleIn(w, "Mover", Vec3(0));
        if (c.sphere) {
            GameObject& o = w.CreateObject("Other");
            o.transform().setPosition(c.other);
            o.AddComponent<SphereCollider>().radius = 0.5f;
        } else {
            CapsuleIn(w, "Other", c.other);
        }
        RaycastHit hit;
        bool met = w.system<PhysicsWorld>().Sweep(mover, Vec3(0, 0, -1), 2.0f, hit, QueryTriggers::Ignore);
        if (c.expected < 0) {
            EXPECT_FALSE(met) << hit.distance;
            continue;
        }
        ASSERT_TRUE(met);
        EXPECT_NEAR(hit.distance, c.expected, 2e-5f);
        EXPECT_EQ(hit.gameObject->name, "Other");
        EXPECT_GT(hit.normal.z, 0.0f) << "the normal faces the mover";
    }
}

TEST_F(RoundSweep, ASurfaceBeingLeftDoesNotStopTheMove) {
    CapsuleCollider& mover = Capsule("Mover", Vec3(0));
    Capsule("Touching", Vec3(0, 0, 1.0005f));
    RaycastHit hit;
    EXPECT_FALSE(physics().Sweep(mover, Vec3(0, 0, -1), 1.0f, hit, QueryTriggers::Ignore));
    ASSERT_TRUE(physics().Sweep(mover, Vec3(0, 0, 1), 1.0f, hit, QueryTriggers::Ignore));
    EXPECT_NEAR(hit.distance, 0.0005f, 2e-5f);
}

TEST_F(RoundSweep, TiltedCapsulesStillMeet) {
    // Not parallel: answered by the general cast, and still where the shapes touch.
    CapsuleCollider& mover = Capsule("Mover", Vec3(0));
    Capsule("Lying", Vec3(0, 0, -2), CapsuleCollider::XAxis);
    RaycastHit hit;
    ASSERT_TRUE(physics().Sweep(mover, Vec3(0, 0, -1), 4.0f, hit, QueryTriggers::Ignore));
    EXPECT_NEAR(hit.distance, 1.0f, 2e-3f);
}

TEST_F(RoundSweep, TriggerSphereSeesACapsuleExactlyWhileTheyOverlap) {
    GameObject& zone = Sphere("Zone", Vec3(0, 1, 0), 5.0f, true);
    Listen(zone);
    GameObject& walker = world.CreateObject("Walker");
    auto& cap = walker.AddComponent<CapsuleCollider>();
    cap.radius = 0.5f;
    cap.height = 2.0f;
    walker.AddComponent<Rigidbody>().isKinematic = true;
    struct At {
        float x;
        bool inside;
    } path[] = {{5.52f, false}, {5.49f, true}, {0, true}, {-5.49f, true}, {-5.51f, false}, {5.499f, true}};
    bool was = false;
    int enters = 0, exits = 0;
    for (const At& a : path) {
        walker.transform().setPosition(Vec3(a.x, 1, 0));
        Step();
        enters += a.inside && !was;
        exits += !a.inside && was;
        was = a.inside;
        EXPECT_EQ(physics().touchingPairCount(), a.inside ? 1u : 0u) << a.x;
    }
    auto& heard = *zone.GetComponent<ContactLog>();
    EXPECT_EQ(heard.enters, enters);
    EXPECT_EQ(heard.exits, exits);
}

// Two capsules moved by code touch while their surfaces are within the solid contact distance,
// measured exactly when parallel; the contact they report sits on the other's surface with the
// normal toward the receiver. Turning one from tilted (measured by Bullet) to parallel leaves no
// stale touch behind.
TEST_F(RoundSweep, CapsulesMovedByCodeTouchByTheirGeometry) {
    CapsuleCollider& a = Capsule("A", Vec3(0, 1, 0));
    CapsuleCollider& b = Capsule("B", Vec3(5, 1, 0));
    struct Contact : Behaviour {
        int enters = 0;
        ContactPoint last;
        void OnCollisionEnter(Collision& c) override { ++enters, last = c.contacts.at(0); }
    };
    auto& heard = a.gameObject().AddComponent<Contact>();
    struct Case {
        const char* what;
        Vec3 at;        // B's position
        Quat turn;      // B's rotation
        bool touching;  // A and B touch after the step
    } cases[] = {
        {"apart", Vec3(2, 1, 0), Quat(1, 0, 0, 0), false},
        {"just beyond the contact distance", Vec3(1.006f, 1, 0), Quat(1, 0, 0, 0), false},
        {"within it", Vec3(1.004f, 1, 0), Quat(1, 0, 0, 0), true},
        {"sunk, higher up", Vec3(0.9f, 1.5f, 0), Quat(1, 0, 0, 0), true},
        {"end to end", Vec3(0, 3.002f, 0), Quat(1, 0, 0, 0), true},
        {"tilted across", Vec3(0.9f, 1, 0), glm::angleAxis(0.5f, Vec3(0, 0, 1)), true},
        {"upright and apart again", Vec3(3, 1, 0), Quat(1, 0, 0, 0), false},
    };
    for (const Case& c : cases) {
        b.transform().SetPositionAndRotation(c.at, c.turn);
        Step();
        EXPECT_EQ(physics().touchingPairCount(), c.touching ? 1u : 0u) << c.what;
    }
    // The first touch: B's surface faces A along -X.
    b.transform().SetPositionAndRotation(Vec3(5, 1, 0), Quat(1, 0, 0, 0));
    Step();
    heard.enters = 0;
    b.transform().setPosition(Vec3(0.998f, 1.2f, 0));
    Step();
    ASSERT_EQ(heard.enters, 1);
    EXPECT_NEAR(heard.last.normal.x, -1, 1e-5f);
    EXPECT_NEAR(heard.last.point.x, 0.498f, 1e-5f);
    EXPECT_NEAR(heard.last.separation, -0.002f, 1e-5f);
}

}  // namespace
}  // namespace aq::test
