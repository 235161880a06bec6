/*
 * Plays the care screen from the outside in: SDL events go through GameWindow into the loaded
 * level, and the results are read from the care system and the quest's counters. SetUp loads the
 * scene from a prepared save and carries the quest to the point where care can open. The drag
 * helpers then turn world objects into screen points and spread their events over frames. Screen
 * points, window and cameras must agree on 1280 by 720, or a drag would miss its object.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "content/GamePlayScene.h"
#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "quest/QuestManager.h"
#include "render/GameWindow.h"
#include "survival/KidCareSystem.h"

namespace aq {
namespace {

// The level's care screen driven by the window's own events (no window open): a mouse drag
// feeds the cub, a finger drag plays with it.
class CareScreenInput : public ::testing::Test {
  protected:
    void SetUp() override {
        services_ = Services::InMemory(world_.log);
        world_.setServices(services_.get());
        auto& save = services_->settings();
        // These values must be saved before the scene is loaded, since they decide that the level
        // starts at quest 5 and without the tutorial.
        save.SetInt("Tutorial", 1);
        save.SetInt("CurrentQuest", 5);
        save.SetInt("Level", 12);
        ASSERT_TRUE(world_.LoadSceneNow(gameplay::kSceneName));
        window_.Layout(1280, 720);
        Seconds(1);
        q_ = QuestManager::ins.get();
        ASSERT_NE(q_, nullptr);
        q_->StartGame();
        // Sets the count directly instead of fighting, then has the quest evaluate it before care
        // is opened.
        q_->enemyDead = 3;
        q_->CheckQuestProgress();
        q_->OpenCloseCare(true);
        Seconds(0.1);
        care_ = KidCareSystem::ins.get();
        ASSERT_NE(care_, nullptr);
        for (Camera* c : world_.FindObjectsOfType<Camera>(true))
            c->SetScreenSize(1280, 720);
    }
    // Members are destroyed in reverse order, so services_ goes before world_. Detaching it here
    // keeps the world from holding a pointer to services that are gone.
    void TearDown() override { world_.setServices(nullptr); }

    Vec2 ScreenOf(const char* path) {
        GameObject* o = world_.Find(path);
        EXPECT_NE(o, nullptr) << path;
        // A missing object has already failed the check above; the origin is used so that the
        // helper can still return a point.
        Vec3 s = Camera::main(world_)->WorldToScreenPoint(o ? o->transform().position() : Vec3(0));
        return Vec2(s.x, s.y);
    }
    void Seconds(double s) {
        // Rounds to whole frames at 60 a second: 0.05 s gives 3 frames and 1.0 / 60 gives 1.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i)
            world_.Step(1.0f / 60);
    }
    void Send(const SDL_Event& e) { window_.HandleEvent(e, world_); }
    void MouseDrag(Vec2 from, Vec2 to) {
        // A move without a button comes first, to put the pointer over the object before it is
        // pressed.
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(from.x), e.motion.y = static_cast<int>(from.y);
        Send(e);
        e = {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(from.x), e.button.y = static_cast<int>(from.y);
        Send(e);
        Seconds(0.05);
        // Ten equal moves with a frame after each, so the level sees the object being dragged
        // rather than jump to its goal.
        for (int i = 1; i <= 10; ++i) {
            const Vec2 p = from + (to - from) * (static_cast<float>(i) / 10);
            e = {};
            e.type = SDL_MOUSEMOTION;
            e.motion.x = static_cast<int>(p.x), e.motion.y = static_cast<int>(p.y);
            Send(e);
            Seconds(1.0 / 60);
        }
        // Holds still over the goal for 12 frames before letting go.
        Seconds(0.2);
        e = {};
        e.type = SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(to.x), e.button.y = static_cast<int>(to.y);
        Send(e);
        Seconds(0.05);
    }
    void FingerDrag(Vec2 from, Vec2 to) {
        auto finger = [&](Uint32 type, Vec2 p) {
            SDL_Event e{};
            e.type = type;
            // The same id in down, motion and up makes them one touch.
            e.tfinger.fingerId = 7;
            // SDL reports touches as fractions of the window, not in pixels: the point (640, 360)
            // becomes (0.5, 0.5).
            e.tfinger.x = p.x / 1280, e.tfinger.y = p.y / 720;
            Send(e);
        };
        finger(SDL_FINGERDOWN, from);
        Seconds(0.05);
        for (int i = 1; i <= 10; ++i) {
            finger(SDL_FINGERMOTION, from + (to - from) * (static_cast<float>(i) / 10));
            Seconds(1.0 / 60);
        }
        Seconds(0.2);
        finger(SDL_FINGERUP, to);
        Seconds(0.05);
    }

    World world_;
    std::unique_ptr<Services> services_;
    GameWindow window_;
    QuestManager* q_ = nullptr;
    KidCareSystem* care_ = nullptr;
};

TEST_F(CareScreenInput, AMouseDragFeedsAndAFingerDragPlays) {
    MouseDrag(ScreenOf("KidCare/CareSystem/Bone"), ScreenOf("KidCare/CareSystem/Kid/FoodZone"));
    EXPECT_TRUE(care_->inAction);
    // Feeding takes time after the drop. It has to finish and be counted before the toy is
    // dragged.
    Seconds(7);
    EXPECT_EQ(q_->EatCount, 1);
    FingerDrag(ScreenOf("KidCare/CareSystem/Toy"), ScreenOf("KidCare/CareSystem/Kid/ToyZone"));
    EXPECT_TRUE(care_->inAction);
    Seconds(10);
    // Playing counts in two places: the quest's progress and the care system's own number of toys.
    EXPECT_EQ(q_->checkPoints, 1);
    EXPECT_EQ(care_->ToysCount, 1);
}

}  // namespace
}  // namespace aq
