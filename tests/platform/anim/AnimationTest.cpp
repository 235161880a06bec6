#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

struct Model : ::testing::Test {
    World w;
    GameObject* model = nullptr;
    Animation* anim = nullptr;
    Transform* spine = nullptr;
    Transform* arm = nullptr;
    Transform* leg = nullptr;

    void SetUp() override {
        w.BeginBuild();
        model = &w.CreateObject("Model");
        GameObject& s = w.CreateObject("Spine", &model->transform());
        spine = &s.transform();
        arm = &w.CreateObject("Arm", spine).transform();
        leg = &w.CreateObject("Leg", &model->transform()).transform();
        anim = &model->AddComponent<Animation>();
        anim->AddClip("idle", 2.0f);
        anim->AddClip("run", 1.0f);
        anim->AddClip("attack", 0.5f, false);
        w.EndBuild();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            w.Step(0.02f);
    }
};

TEST_F(Model, FirstClipPlaysAutomatically) {
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_FALSE(anim->IsPlaying("run"));
    EXPECT_FLOAT_EQ(anim->EffectiveWeight("idle"), 1);
}

TEST_F(Model, CrossFadeMovesWeightsOverTheFadeTime) {
    Frames(5);
    anim->CrossFade("run", 0.2f);
    // Asked for again every frame, as a movement controller does: the fade still takes 0.2 s.
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    for (float e : expected) {
        w.Step(0.02f);
        anim->CrossFade("run", 0.2f);
        EXPECT_NEAR(anim->state("run")->weight, e, 1e-4f);
        EXPECT_NEAR(anim->EffectiveWeight("run") + anim->EffectiveWeight("idle"), 1.0f, 1e-4f);
    }
    w.Step(0.02f);
    EXPECT_FALSE(anim->IsPlaying("idle"));  // faded out, then stopped
    EXPECT_TRUE(anim->IsPlaying("run"));
    // A clip already playing keeps its time when faded to again.
    const float t = anim->state("run")->time;
    anim->CrossFade("run", 0.2f);
    EXPECT_FLOAT_EQ(anim->state("run")->time, t);
}

TEST_F(Model, TimeLoopsOrEndsAndFreezesWhenPaused) {
    anim->Play("run");
    Frames(60);  // 1.2 s on a 1 s loop
    EXPECT_NEAR(anim->state("run")->time, 0.2f, 1e-3f);
    w.time.timeScale = 0;
    Frames(10);
    EXPECT_NEAR(anim->state("run")->time, 0.2f, 1e-3f);
    w.time.timeScale = 1;
    anim->SetSpeed("attack", 2.0f);
    anim->Play("attack");
    Frames(12);  // 0.24 s at speed 2 is about the whole 0.5 s clip
    EXPECT_TRUE(anim->IsPlaying("attack"));
    Frames(1);
    EXPECT_FALSE(anim->IsPlaying("attack"));
}

TEST_F(Model, HigherLayerPlaysOnTopAndMixingRestrictsIt) {
    anim->Play("run");
    anim->SetLayer("attack", 15);
    ASSERT_TRUE(anim->AddMixingTransform("attack", *spine));
    anim->Play("attack");  // stops only its own layer
    EXPECT_TRUE(anim->IsPlaying("run"));
    EXPECT_TRUE(anim->IsPlaying("attack"));

    // The upper body follows the attack, the legs keep running.
    EXPECT_FLOAT_EQ(anim->WeightOn("attack", *arm), 1);
    EXPECT_FLOAT_EQ(anim->WeightOn("run", *arm), 0);
    EXPECT_FLOAT_EQ(anim->WeightOn("attack", *leg), 0);
    EXPECT_FLOAT_EQ(anim->WeightOn("run", *leg), 1);
    EXPECT_FLOAT_EQ(anim->EffectiveWeight("run"), 1);

    // Unrestricted, a full-weight upper layer hides the lower one everywhere.
    anim->RemoveMixingTransform("attack", *spine);
    EXPECT_FLOAT_EQ(anim->WeightOn("run", *leg), 0);
    EXPECT_FLOAT_EQ(anim->EffectiveWeight("run"), 0);
    auto playing = anim->PlayingClips();
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing[0].name, "attack");  // from the top layer down

    // Half weight on top leaves half for below.
    anim->Blend("attack", 0.5f, 0);
    EXPECT_FLOAT_EQ(anim->EffectiveWeight("attack"), 0.5f);
    EXPECT_FLOAT_EQ(anim->EffectiveWeight("run"), 0.5f);
}

TEST_F(Model, StopQueueAndUnknownClips) {
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_FALSE(anim->CrossFade("missing"));
    EXPECT_TRUE(anim->IsPlaying("idle"));
    anim->Play("attack");
    anim->PlayQueued("run");
    EXPECT_FALSE(anim->IsPlaying("run"));
    Frames(30);
    EXPECT_TRUE(anim->IsPlaying("run"));
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(Model, ReachableByName) {
    std::string out;
    ASSERT_TRUE(w.Call(*anim, "CrossFade", std::vector<Value>{std::string("run"), 0.0f}, &out));
    EXPECT_EQ(out, "true");
    EXPECT_TRUE(anim->IsPlaying("run"));
    EXPECT_EQ(Animation::StaticClass().FindField("playing")->get(anim), "run");
}

}  // namespace
}  // namespace aq

namespace aq {
namespace {

class Listener : public Behaviour {
    AQ_CLASS(Listener, Behaviour)
  public:
    std::vector<std::string> heard;
    void Hit(int n) { heard.push_back("hit " + std::to_string(n)); }
    void Step() { heard.push_back("step"); }
};

}  // namespace

AQ_REGISTER(Listener) {
    r.method("Hit", &Listener::Hit);
    r.method("Step", &Listener::Step);
}

namespace {

TEST_F(Model, EventsFireWhenTheClipPassesThem) {
    auto& ears = model->AddComponent<Listener>();
    ASSERT_TRUE(anim->AddEvent("attack", 0.25f, "Hit", 2));
    ASSERT_TRUE(anim->AddEvent("run", 0, "Step"));
    ASSERT_TRUE(anim->AddEvent("run", 0.5f, "Step"));
    EXPECT_FALSE(anim->AddEvent("missing", 0, "Step"));

    anim->Play("attack");
    Frames(12);  // 0.24 s
    EXPECT_TRUE(ears.heard.empty());
    Frames(1);
    EXPECT_EQ(ears.heard, std::vector<std::string>{"hit 2"});
    Frames(20);  // the clip ended; the event does not repeat
    EXPECT_EQ(ears.heard.size(), 1u);

    ears.heard.clear();
    anim->Play("run");
    Frames(110);  // 2.2 s of a 1 s loop: the start, then 0.5 and 1.0 (= 0) of each lap
    EXPECT_EQ(ears.heard.size(), 5u);
}

}  // namespace
}  // namespace aq
