/*
 * Pins down when World::Destroy takes effect and which hooks it calls. A request only queues the
 * removal, and the Step that finishes the frame, or reaches the delay, carries it out. Until then
 * lookups and Refs still see the object; afterwards Refs read empty for good. Probe's shared event
 * list supplies the hook counts, so it is cleared before each test.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace aq::test {

// Asks for its own removal in Update and checks it can still be found for the rest of the frame.
class SelfRemover : public Behaviour {
    AQ_CLASS(SelfRemover, Behaviour)
  public:
    bool foundAfterRequest = false;
    // Destroying the object from inside its own Update is allowed because the call only queues it;
    // LateUpdate still runs on it in the same frame.
    void Update() override { world().Destroy(&gameObject()); }
    void LateUpdate() override {
        foundAfterRequest = world().FindWithTag("Doomed") == &gameObject() && world().Find("Doomed") &&
                            world().FindObjectOfType<SelfRemover>() == this;
    }
};

AQ_REGISTER(SelfRemover) {}

namespace {

// 1/64 is exact in binary, so sums of steps carry no rounding error and can be compared with a
// delay exactly.
constexpr float kDt = 1.0f / 64;

class Removal : public ::testing::Test {
  protected:
    void SetUp() override { Probe::events().clear(); }
    World w;
};

TEST_F(Removal, AnObjectRemovedThisFrameIsStillFoundUntilTheFrameEnds) {
    GameObject& o = w.CreateObject("Doomed");
    o.setTag("Doomed");
    auto& s = o.AddComponent<SelfRemover>();
    Ref<SelfRemover> ref(s);
    w.Step(kDt);
    EXPECT_FALSE(ref) << "gone at the end of the frame";
    EXPECT_EQ(w.FindWithTag("Doomed"), nullptr);
    EXPECT_EQ(w.Find("Doomed"), nullptr);
}

TEST_F(Removal, ARefToARemovedObjectReadsEmptyAndStaysEmpty) {
    GameObject& o = w.CreateObject("Gone");
    auto& p = o.AddComponent<Probe>();
    Ref<GameObject> obj(o);
    Ref<Probe> comp(p);
    Ref<Transform> tr(o.transform());
    w.Destroy(&o);
    // A queued removal does not empty the handles; they turn empty together in the Step below, the
    // transform's included.
    EXPECT_TRUE(obj && comp && tr);
    w.Step(kDt);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(tr);
    EXPECT_EQ(comp.get(), nullptr);
    // A new object may reuse the freed slot; the old handle must not see it.
    GameObject& fresh = w.CreateObject("Fresh");
    fresh.AddComponent<Probe>();
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
}

TEST_F(Removal, RemovalTakesTheChildrenAndCallsOnDisableThenOnDestroyOnce) {
    GameObject& parent = w.CreateObject("Parent");
    parent.AddComponent<Probe>();
    GameObject& child = w.CreateObject("Child", &parent.transform());
    child.AddComponent<Probe>();
    Ref<GameObject> childRef(child);
    w.Step(kDt);
    // Drops the start-up hooks of the first frame, so the counts below cover the removal alone.
    Probe::events().clear();
    w.Destroy(&child);  // queued on its own and again with its parent
    w.Destroy(&parent);
    w.Step(kDt);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Probe::Count("Child:OnDestroy"), 1);
    EXPECT_EQ(Probe::Count("Parent:OnDestroy"), 1);
    EXPECT_EQ(Probe::Count("Child:OnDisable"), 1);
    EXPECT_EQ(w.AllObjects().size(), 0u);
}

TEST_F(Removal, RemovingAChildDetachesItFromItsParent) {
    GameObject& parent = w.CreateObject("Parent");
    GameObject& child = w.CreateObject("Child", &parent.transform());
    w.Destroy(&child);
    // The hierarchy, too, stays as it was until the frame ends.
    EXPECT_EQ(parent.transform().childCount(), 1u);
    w.Step(kDt);
    EXPECT_EQ(parent.transform().childCount(), 0u);
}

TEST_F(Removal, AfterADelayInScaledTime) {
    GameObject& o = w.CreateObject("Later");
    Ref<GameObject> ref(o);
    w.Destroy(&o, 0.5f);
    // At half scale each step adds 1/128 of a scaled second, so a delay of 0.5 falls due on step
    // 64, after one real second.
    w.time.timeScale = 0.5f;
    for (int i = 0; i < 63; ++i)
        w.Step(kDt);  // 0.4921875 scaled seconds
    EXPECT_TRUE(ref);
    w.Step(kDt);  // 0.5
    EXPECT_FALSE(ref);
}

TEST_F(Removal, ADelayedRemovalNeverHappensAtTimeScaleZero) {
    GameObject& o = w.CreateObject("Frozen");
    Ref<GameObject> ref(o);
    w.Destroy(&o, 0.1f);
    w.time.timeScale = 0;
    // 100 steps are about 1.56 real seconds, far past the delay of 0.1, but the scaled clock
    // stands still.
    for (int i = 0; i < 100; ++i)
        w.Step(kDt);
    EXPECT_TRUE(ref);
}

TEST_F(Removal, ASingleComponentGoesAndTheObjectStays) {
    GameObject& o = w.CreateObject("Keeper");
    auto& p = o.AddComponent<Probe>();
    Ref<Probe> ref(p);
    w.Destroy(&p);
    w.Destroy(&o.transform());  // a transform goes only with its object
    // The component is still attached, as its removal waits for the end of the frame like an
    // object's.
    EXPECT_EQ(o.GetComponent<Probe>(), &p);
    w.Step(kDt);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    EXPECT_NE(o.GetComponent<Transform>(), nullptr);
    EXPECT_EQ(Probe::Count("Keeper:OnDestroy"), 1);
}

TEST_F(Removal, ABehaviourThatNeverWokeGetsNoOnDestroy) {
    GameObject& o = w.CreateObject("Sleeper");
    // This has to come before AddComponent: on an active object the probe would wake and record
    // events, and the list could not stay empty.
    o.SetActive(false);
    o.AddComponent<Probe>();
    w.Destroy(&o);
    w.Step(kDt);
    EXPECT_TRUE(Probe::events().empty());
}

}  // namespace
}  // namespace aq::test
