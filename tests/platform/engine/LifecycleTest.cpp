/*
 * Checks when a component's hooks run as objects are created, activated, moved under a parent,
 * disabled and removed. Probe components add their object's name and the hook's name to a static
 * list, while the behaviours defined here act from inside their own hooks to provoke awkward
 * cases. Creation may wake a component at once, but Start waits for a Step, and several tests
 * measure that gap. The shared list has to be cleared before each test.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/engine/Scenes.h"

namespace aq::test {

// Looks for an object that its scene creates after it: found in Start, not in Awake.
class LateSeeker : public Behaviour {
    AQ_CLASS(LateSeeker, Behaviour)
  public:
    bool seenInStart = false;
    int updatesBeforeStart = 0;
    bool started = false;
    void Start() override {
        started = true;
        seenInStart = world().Find("Later") != nullptr;
    }
    void Update() override {
        if (!started) ++updatesBeforeStart;
    }
};

// Makes a new object with a probe during its Update.
class Spawner : public Behaviour {
    AQ_CLASS(Spawner, Behaviour)
  public:
    int spawned = 0;
    void Update() override {
        // The post-increment makes this true in the first Update only, so a single object appears
        // however many frames run.
        if (spawned++ == 0) world().CreateObject("Spawned").AddComponent<Probe>();
    }
};

// Hooks that change the object being switched off or removed.
class Meddler : public Behaviour {
    AQ_CLASS(Meddler, Behaviour)
  public:
    void OnDisable() override {
        for (int i = 0; i < 8; ++i)
            gameObject().AddComponent<Probe>();  // grows the list being walked
    }
    void OnDestroy() override { world().CreateObject("Debris"); }
};

AQ_REGISTER(Meddler) {}
AQ_REGISTER(LateSeeker) {}
AQ_REGISTER(Spawner) {}

namespace {

constexpr float kDt = 1.0f / 64;

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { Probe::events().clear(); }
    std::vector<std::string> Events() const { return Probe::events(); }
    World w;
};

TEST_F(Lifecycle, StartRunsBeforeTheFirstUpdateAndAfterTheWholeSceneIsBuilt) {
    Scenes::Register("LifecycleScene", [](World& world) {
        // Early is created first, so its lookup for Later would fail if Start ran as soon as the
        // component was added.
        world.CreateObject("Early").AddComponent<LateSeeker>();
        world.CreateObject("Later");
    });
    ASSERT_TRUE(w.LoadSceneNow("LifecycleScene"));
    auto* seeker = w.FindObjectOfType<LateSeeker>();
    ASSERT_NE(seeker, nullptr);
    EXPECT_FALSE(seeker->started);  // not during the build
    w.Step(kDt);
    EXPECT_TRUE(seeker->seenInStart);
    EXPECT_EQ(seeker->updatesBeforeStart, 0);
}

TEST_F(Lifecycle, AwakeAndOnEnableRunAtOnceStartAndUpdateInTheFrame) {
    w.CreateObject("A").AddComponent<Probe>();
    EXPECT_EQ(Events(), (std::vector<std::string>{"A:Awake", "A:OnEnable"}));
    w.Step(kDt);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}));
}

TEST_F(Lifecycle, APrefabWakesOnlyOnceItsWholeHierarchyExists) {
    // The builder runs when Instantiate is called, so its own check sees the state in the middle
    // of a build. Waking then goes from the root down, with Awake and OnEnable paired for one
    // component before the next.
    const Prefab* p = Prefab::Register("LifecycleTree", [](GameObject& root) {
        root.AddComponent<Probe>();
        GameObject& child = root.world().CreateObject("Child", &root.transform());
        child.AddComponent<Probe>();
        // Nothing woke yet: a builder may still wire the parts together.
        EXPECT_TRUE(Probe::events().empty());
    });
    w.Instantiate(*p);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"LifecycleTree(Clone):Awake", "LifecycleTree(Clone):OnEnable",
                                        "Child:Awake", "Child:OnEnable"}));
}

TEST_F(Lifecycle, AnObjectMadeDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    w.CreateObject("Maker").AddComponent<Spawner>();
    w.Step(kDt);
    EXPECT_EQ(Probe::Count("Spawned:Awake"), 1);
    // Update created the object after this frame's starts had been handled, so Start and Update
    // both wait for the next Step.
    EXPECT_EQ(Probe::Count("Spawned:Start"), 0);
    EXPECT_EQ(Probe::Count("Spawned:Update"), 0);
    w.Step(kDt);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Spawned:Awake", "Spawned:OnEnable", "Spawned:Start",
                                                  "Spawned:Update", "Spawned:LateUpdate"}));
}

TEST_F(Lifecycle, ADisabledBehaviourGetsNoFrameHooksAndStartsWhenFirstEnabled) {
    GameObject& o = w.CreateObject("A");
    auto& p = o.AddComponent<Probe>();
    // Awake and OnEnable have already run inside AddComponent; disabling before the first Step
    // holds Start back until the behaviour is enabled again.
    p.setEnabled(false);
    for (int i = 0; i < 3; ++i)
        w.Step(kDt);
    EXPECT_EQ(Events(), (std::vector<std::string>{"A:Awake", "A:OnEnable", "A:OnDisable"}));
    p.setEnabled(true);
    w.Step(kDt);
    EXPECT_EQ(p.updates, 1);
    EXPECT_EQ(Probe::Count("A:Start"), 1);
}

TEST_F(Lifecycle, DeactivatingAnAncestorDisablesTheSubtreeAndActivatingEnablesIt) {
    GameObject& root = w.CreateObject("Root");
    GameObject& child = w.CreateObject("Child", &root.transform());
    child.AddComponent<Probe>();
    w.Step(kDt);
    // Drops the first frame's hooks. The final list of two entries also proves that the Step taken
    // while the root was inactive gave the child no Update.
    Probe::events().clear();
    root.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched; its parent makes it inactive, which is why switching the
    // root back on is enough.
    EXPECT_TRUE(child.activeSelf());
    w.Step(kDt);
    root.SetActive(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Child:OnDisable", "Child:OnEnable"}));
}

TEST_F(Lifecycle, AnObjectCreatedInactiveWakesWhenActivatedEvenDuringALaterBuild) {
    GameObject& hidden = w.CreateObject("Hidden");
    // Must come before AddComponent, which would otherwise wake the probe at once.
    hidden.SetActive(false);
    hidden.AddComponent<Probe>();
    EXPECT_TRUE(Events().empty()) << "no Awake while inactive";
    // A prefab's builder that shows the hidden object: it wakes once that build completes.
    const Prefab* p = Prefab::Register("LifecycleShower", [&hidden](GameObject&) { hidden.SetActive(true); });
    w.Instantiate(*p);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Hidden:Awake", "Hidden:OnEnable"}));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject& shelf = w.CreateObject("Shelf");
    shelf.SetActive(false);
    GameObject& box = w.CreateObject("Box");
    box.AddComponent<Probe>();
    box.transform().SetParent(&shelf.transform());
    EXPECT_FALSE(box.activeInHierarchy());
    EXPECT_EQ(Probe::Count("Box:OnDisable"), 1);
}

TEST_F(Lifecycle, HooksMayAddComponentsAndObjectsWhileTheirObjectGoes) {
    GameObject& o = w.CreateObject("Meddled");
    o.AddComponent<Meddler>();
    // OnDisable runs before this call returns, so the eight probes can be counted straight away.
    o.SetActive(false);
    EXPECT_EQ(o.GetComponents<Probe>().size(), 8u);
    o.SetActive(true);
    w.Destroy(&o);
    w.Step(kDt);
    // Removal finished within this Step, and the object made by OnDestroy stayed behind in the
    // world instead of going with its maker.
    EXPECT_EQ(w.Find("Meddled"), nullptr);
    EXPECT_NE(w.Find("Debris"), nullptr);
}

}  // namespace
}  // namespace aq::test
