/*
 * Checks how a World swaps scenes. LoadSceneNow switches before it returns, while LoadScene only
 * marks a load that the current Step carries out at its end. A load removes the old objects with
 * their OnDestroy hooks, spares roots marked with DontDestroyOnLoad, and then runs the new scene's
 * registered builder. Keeper makes this visible through a static pointer that follows its Awake
 * and OnDestroy.
 */
#include <gtest/gtest.h>

#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"

namespace aq::test {

// A controller with a static instance, set at creation and cleared when it goes.
class Keeper : public Behaviour {
    AQ_CLASS(Keeper, Behaviour)
  public:
    // The pointer is static and outlives any World, so only OnDestroy keeps it from dangling once
    // its Keeper is gone.
    static Keeper* ins;
    int frames = 0;
    void Awake() override { ins = this; }
    void OnDestroy() override {
        // Another Keeper may have taken over since. In the survivor test k wakes after the scene's
        // own Keeper, so when that one leaves, ins must go on pointing at k.
        if (ins == this) ins = nullptr;
        world().CreateObject("MadeWhileLeaving");  // goes with the old scene too
    }
    Routine Count() {
        for (;;) {
            co_await NextFrame();
            ++frames;
        }
    }
};
Keeper* Keeper::ins = nullptr;

AQ_REGISTER(Keeper) {}

namespace {

constexpr float kDt = 1.0f / 64;

class SceneLoads : public ::testing::Test {
  protected:
    // Runs once for the whole suite; the builders are only stored here and run each time their
    // scene loads.
    static void SetUpTestSuite() {
        Scenes::Register("SceneA", [](World& w) {
            w.CreateObject("OnlyInA").AddComponent<Keeper>();
            w.CreateObject("AlsoInA", &w.CreateObject("RootInA").transform());
        });
        Scenes::Register("SceneB", [](World& w) { w.CreateObject("OnlyInB").setTag("Respawn"); });
    }
    World w;
};

TEST_F(SceneLoads, ALoadHappensAtTheEndOfTheFrame) {
    ASSERT_TRUE(w.LoadSceneNow("SceneA"));
    w.LoadScene("SceneB");
    EXPECT_TRUE(w.sceneLoadPending());
    EXPECT_NE(w.Find("OnlyInA"), nullptr) << "nothing changes before the frame ends";
    EXPECT_EQ(w.sceneName(), "SceneA");
    w.Step(kDt);
    EXPECT_EQ(w.sceneName(), "SceneB");
    EXPECT_FALSE(w.sceneLoadPending());
}

TEST_F(SceneLoads, ClearsTheOldObjectsAndTheirStatics) {
    ASSERT_TRUE(w.LoadSceneNow("SceneA"));
    ASSERT_NE(Keeper::ins, nullptr);
    // A Ref can be tested after the object is freed, which a plain pointer could not.
    Ref<GameObject> old(w.Find("RootInA"));
    w.LoadScene("SceneB");
    w.Step(kDt);
    EXPECT_EQ(Keeper::ins, nullptr);
    EXPECT_FALSE(old);
    EXPECT_EQ(w.Find("OnlyInA"), nullptr);
    EXPECT_NE(w.FindWithTag("Respawn"), nullptr);
    EXPECT_EQ(w.Find("MadeWhileLeaving"), nullptr);
    // Only OnlyInB is left, so the object that Keeper creates during the teardown must have been
    // cleared as well.
    EXPECT_EQ(w.AllObjects().size(), 1u);
}

TEST_F(SceneLoads, SurvivorsStayWithTheirChildrenAndRoutines) {
    ASSERT_TRUE(w.LoadSceneNow("SceneA"));
    GameObject& music = w.CreateObject("Music");
    GameObject& track = w.CreateObject("Track", &music.transform());
    auto& k = track.AddComponent<Keeper>();
    k.StartRoutine(k.Count());
    w.DontDestroyOnLoad(track);  // keeps its whole root
    w.LoadScene("SceneB");
    w.Step(kDt);
    EXPECT_EQ(w.Find("Music/Track"), &track);
    EXPECT_EQ(w.routineCount(), 1u);
    const int before = k.frames;
    w.Step(kDt);
    // Exactly one more frame counted: the routine came through the load and still resumes once per
    // Step.
    EXPECT_EQ(k.frames, before + 1);
    EXPECT_EQ(Keeper::ins, &k);
}

TEST_F(SceneLoads, AnUnknownSceneIsLoggedAndNothingIsLost) {
    ASSERT_TRUE(w.LoadSceneNow("SceneA"));
    w.LoadScene("NoSuchScene");
    w.Step(kDt);
    EXPECT_TRUE(w.log.Contains("no scene named \"NoSuchScene\""));
    // The name has to be looked up before anything is cleared, or a mistyped scene would leave an
    // empty world.
    EXPECT_EQ(w.sceneName(), "SceneA");
    EXPECT_NE(w.Find("OnlyInA"), nullptr);
}

TEST_F(SceneLoads, ARemovalAskedForBeforeALoadStillCallsOnDestroy) {
    ASSERT_TRUE(w.LoadSceneNow("SceneA"));
    Keeper* k = Keeper::ins;
    ASSERT_NE(k, nullptr);
    // No Step runs between this request and the load, so the load itself has to see the queued
    // object through its OnDestroy.
    w.Destroy(&k->gameObject());
    ASSERT_TRUE(w.LoadSceneNow("SceneB"));
    EXPECT_EQ(Keeper::ins, nullptr);
}

TEST_F(SceneLoads, ReloadingTheSameSceneBuildsItAfresh) {
    ASSERT_TRUE(w.LoadSceneNow("SceneA"));
    Ref<Keeper> first(Keeper::ins);
    w.LoadScene("SceneA");
    w.Step(kDt);
    // The first LoadSceneNow and the queued load each count, even though the scene's name stays
    // the same.
    EXPECT_EQ(w.sceneLoadCount(), 2);
    ASSERT_NE(Keeper::ins, nullptr);
    // The check goes through the Ref because a new Keeper could sit at the old one's address,
    // which makes comparing pointers unreliable.
    EXPECT_FALSE(first);
    EXPECT_EQ(w.FindObjectsOfType<Keeper>().size(), 1u);
}

}  // namespace
}  // namespace aq::test
