/*
 * Checks that objects made with InstantiatePooled are kept after removal and handed out again as
 * if new. Destroy takes effect at the end of a Step; an unchanged copy is then counted in
 * pooledCount, and a later InstantiatePooled can take it once a fixed step has passed. The tests
 * share one prefab, a root with a child, and follow object addresses, Ref handles and recorded
 * hooks from one life to the next.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace aq::test {

// Counts its own life, the state a reused component starts afresh in Awake.
class Lifetime : public Behaviour {
    AQ_CLASS(Lifetime, Behaviour)
  public:
    int frames = 0;
    // A reused component is not constructed again, so the initialiser above does not run a second
    // time; resetting here is what makes the count restart.
    void Awake() override { frames = 0; }
    void Update() override { ++frames; }
};

AQ_REGISTER(Lifetime) {}

namespace {

constexpr float kDt = 1.0f / 64;

const Prefab& Spark() {
    // A function-local static, so the prefab is registered on first use and later tests reuse it.
    static const Prefab* p = Prefab::Register("TestSpark", [](GameObject& root) {
        root.setTag("Spark");
        root.AddComponent<Probe>();
        root.AddComponent<Lifetime>();
        root.GetComponent<Lifetime>()->frames = 0;
        root.world().CreateObject("Glow", &root.transform()).AddComponent<Probe>();
    });
    return *p;
}

class Pooling : public ::testing::Test {
  protected:
    void SetUp() override { Probe::events().clear(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            w.Step(kDt);
    }
    World w;
};

TEST_F(Pooling, ARemovedObjectComesBackAsANewOneWouldAtTheNewPlace) {
    GameObject& first = w.InstantiatePooled(Spark(), {1, 2, 3}, math::Identity());
    Frames(3);
    EXPECT_EQ(first.GetComponent<Lifetime>()->frames, 3);
    // Refs taken during the first life must read as empty afterwards, even once the same address
    // is in use again.
    const Ref<GameObject> old(first);
    const Ref<Probe> oldProbe(first.GetComponent<Probe>());
    w.Destroy(&first);
    Frames(3);  // removed at the end of the first, a physics step after it
    EXPECT_FALSE(old) << "its earlier life reads as gone";
    EXPECT_EQ(w.pooledCount(), 1u);
    EXPECT_EQ(w.FindWithTag("Spark"), nullptr) << "a kept object is found nowhere";

    GameObject& between = w.CreateObject("Between");
    between.setTag("Spark");
    Probe::events().clear();
    const Quat turn = glm::angleAxis(0.5f, Vec3(0, 1, 0));
    GameObject& again = w.InstantiatePooled(Spark(), {4, 5, 6}, turn);
    EXPECT_EQ(&again, &first) << "the kept one is taken";
    EXPECT_EQ(w.pooledCount(), 0u);
    EXPECT_FALSE(oldProbe);
    EXPECT_TRUE(again.activeInHierarchy());
    EXPECT_EQ(again.transform().position(), Vec3(4, 5, 6));
    // The reused object gets a new serial, so a search by tag lists it after Between, though its
    // storage is older.
    EXPECT_GT(again.serial(), between.serial()) << "last in creation order";
    EXPECT_EQ(w.FindGameObjectsWithTag("Spark").back(), &again);
    EXPECT_EQ(Probe::events(),
              (std::vector<std::string>{"TestSpark(Clone):Awake", "TestSpark(Clone):OnEnable", "Glow:Awake",
                                        "Glow:OnEnable"}));
    Frames(2);
    EXPECT_EQ(Probe::Count("TestSpark(Clone):Start"), 1);
    EXPECT_EQ(Probe::Count("Glow:Start"), 1);
    EXPECT_EQ(again.GetComponent<Lifetime>()->frames, 2) << "updated again, counted afresh";
}

TEST_F(Pooling, AKeptObjectWaitsForAPhysicsStepAfterItsRemoval) {
    // Its collider would otherwise carry on the touches of its earlier life.
    GameObject& first = w.InstantiatePooled(Spark(), {0, 0, 0}, math::Identity());
    // A fixed step now takes ten frames. The frame after Destroy ends the object's life without
    // one, so the object is counted as kept but cannot be taken yet; ten more frames bring the
    // step.
    w.time.fixedDeltaTime = 10 * kDt;
    Frames(1);
    w.Destroy(&first);
    Frames(1);
    ASSERT_EQ(w.pooledCount(), 1u);
    GameObject& other = w.InstantiatePooled(Spark(), {0, 0, 0}, math::Identity());
    EXPECT_NE(&other, &first) << "no fixed step yet: a new one is built";
    Frames(10);
    EXPECT_EQ(&w.InstantiatePooled(Spark(), {0, 0, 0}, math::Identity()), &first);
}

TEST_F(Pooling, ARemovalAskedForInAnEarlierLifeDoesNotEndTheNextOne) {
    GameObject& first = w.InstantiatePooled(Spark(), {0, 0, 0}, math::Identity());
    // 0.5 s is 32 frames. The object is gone and reused after 3, and the 64 frames that follow run
    // past the old deadline, which must not touch the new life.
    w.Destroy(&first, 0.5f);  // its life span, cut short by a hit
    w.Destroy(&first);
    Frames(3);
    GameObject& again = w.InstantiatePooled(Spark(), {0, 0, 0}, math::Identity());
    ASSERT_EQ(&again, &first);
    Frames(64);
    EXPECT_TRUE(again.activeInHierarchy());
    EXPECT_EQ(w.FindWithTag("Spark"), &again);
}

TEST_F(Pooling, OnlyCopiesUnchangedInTheirLifeAreKept) {
    struct Case {
        const char* what;
        void (*change)(World&, GameObject&);
        size_t kept;
    };
    const Case cases[] = {
        {"as built", [](World&, GameObject&) {}, 1},
        {"a component added", [](World&, GameObject& o) { o.AddComponent<Probe>(); }, 0},
        {"a child removed",
         [](World& w, GameObject& o) { w.Destroy(&o.transform().GetChild(0)->gameObject()); }, 0},
        {"a child added", [](World& w, GameObject& o) { w.CreateObject("Extra", &o.transform()); }, 0},
        {"a behaviour switched off",
         [](World&, GameObject& o) { o.GetComponent<Lifetime>()->setEnabled(false); }, 0},
        {"a child switched off",
         [](World&, GameObject& o) { o.transform().GetChild(0)->gameObject().SetActive(false); }, 0},
        {"retagged", [](World&, GameObject& o) { o.setTag("Untagged"); }, 0},
        {"renamed", [](World&, GameObject& o) { o.name += "_Used"; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        GameObject& o = world.InstantiatePooled(Spark(), {0, 0, 0}, math::Identity());
        world.Step(kDt);
        c.change(world, o);
        // Lets the change take effect before the removal; Destroy on a child, for one, is only
        // carried out at the end of a Step.
        world.Step(kDt);
        world.Destroy(&o);
        world.Step(kDt);
        EXPECT_EQ(world.pooledCount(), c.kept);
    }
}

TEST_F(Pooling, PlainInstantiateAndChildrenAreNeverKept) {
    GameObject& plain = w.Instantiate(Spark());
    GameObject& pooled = w.InstantiatePooled(Spark(), {0, 0, 0}, math::Identity());
    GameObject& glow = pooled.transform().GetChild(0)->gameObject();
    w.Destroy(&plain);
    // The child came with a pooled copy, but the root stands for that copy, so removing the child
    // alone keeps nothing.
    w.Destroy(&glow);
    Frames(2);
    EXPECT_EQ(w.pooledCount(), 0u);
}

}  // namespace
}  // namespace aq::test
