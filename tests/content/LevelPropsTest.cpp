/*
 * Plays one quest row and checks how props answer the player: burning wood, a grazing deer, a tree
 * that shakes, solid buildings and the sound of paws. Each test calls Open first, which writes the
 * settings, loads the level, starts the game and finds the player. Walk then drives the player's
 * CharacterController directly instead of through input. Sounds are checked through the silent
 * audio backend's play counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/ShakeObject.h"
#include "kit/BulletDamage.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/services/Services.h"
#include "quest/QuestManager.h"

namespace aq {
namespace {

// Row 1 of the level in the jungle (or the city), playing.
struct LevelProps : ::testing::Test {
    World w;
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    GameObject* player = nullptr;
    void SetUp() override { w.setServices(services.get()); }
    void TearDown() override { w.setServices(nullptr); }
    // Called by each test rather than by SetUp, so that the test can pick the world. The settings
    // must be written before the load, and the game must be started before the player is looked up
    // by tag.
    void Open(int scene = 0) {
        services->settings().SetInt("Tutorial", 1);
        services->settings().SetInt("CurrentQuest", 1);
        services->settings().SetInt("Level", 2);
        services->settings().SetInt("info0", 1);
        services->settings().SetInt("Scene", scene);
        ASSERT_TRUE(w.LoadSceneNow("GamePlay"));
        Frames(2);
        QuestManager::ins->StartGame();
        Frames(2);
        player = w.FindWithTag("Player");
        ASSERT_NE(player, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            w.Step(1.0f / 60);
    }
    // The count runs on from the start of the world, so tests take a reading first and compare
    // against it. The cast to a reference throws if another backend is in use.
    int played(const char* clip) {
        return dynamic_cast<SilentAudioBackend&>(w.system<AudioSystem>().backend()).CountPlayed(clip);
    }
    // Walks the player from `from` along `step` a frame until something stops it or `frames` pass.
    void Walk(Vec3 from, Vec3 step, int frames) {
        // A jump to the start, then one frame to settle before the first move.
        player->transform().setPosition(from);
        Frames(1);
        auto* cc = player->GetComponent<CharacterController>();
        for (int i = 0; i < frames; ++i) {
            cc->Move(step);
            w.Step(1.0f / 60);
        }
    }
};

TEST_F(LevelProps, AFireBallSetsTheCampsFirewoodAlightAndTheFlameBurnsOut) {
    Open();
    GameObject* pile = w.Find("firewood_pile");
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->tag(), "CanBurn");
    const Vec3 at = pile->transform().position();
    // Subtracting (0, -0.3, 3) puts the ball 0.3 above the pile's position and 3 short of it along
    // z.
    GameObject& ball = w.Instantiate(*Prefab::Find("FireBallShot"), at - Vec3(0, -0.3f, 3), Quat(1, 0, 0, 0));
    ball.GetComponent<BulletDamage>()->Setting(10, 10, "Player", player);
    Frames(30);
    GameObject* flame = w.Find("Flame(Clone)");
    ASSERT_NE(flame, nullptr);
    EXPECT_LT(glm::length(flame->transform().position() - at), 0.01f);
    EXPECT_FALSE(pile->GetComponent<Collider>()->isTrigger) << "burning wood is solid";
    // 31 seconds of frames, by which time the flame must have removed itself.
    Frames(31 * 60);
    EXPECT_EQ(w.Find("Flame(Clone)"), nullptr);
}

TEST_F(LevelProps, TheGrazingDeerLooksUpWhenThePlayerComes) {
    Open();
    GameObject* deer = w.Find("GrazingDeer");
    ASSERT_NE(deer, nullptr);
    auto* clips = deer->GetComponent<Animation>();
    EXPECT_TRUE(clips->IsPlaying("Kang|Eat"));
    const Vec3 at = deer->transform().position();
    // 70 frames of 0.1 bring the player 7 m nearer, from 12 m away to about 5.
    Walk(at + Vec3(12, 0, 0), Vec3(-0.1f, 0, 0), 70);
    EXPECT_TRUE(clips->IsPlaying("Kang|IdleB"));
}

TEST_F(LevelProps, RunningIntoATreeRustlesAndShakesIt) {
    Open();
    GameObject* scenery = w.Find("Scenery");
    ASSERT_NE(scenery, nullptr);
    GameObject* tree = nullptr;
    // There is no break, so the last maple within 50 m of the origin is the one used.
    for (Transform* t : scenery->transform().children())
        if (t->gameObject().name == "Maple" && glm::length(t->position()) < 50) tree = &t->gameObject();
    ASSERT_NE(tree, nullptr);
    const int grass = played("ImpactGrass");
    const Vec3 at = tree->transform().position();
    // The steps add up to 4 m from a start 3 m away, so the player keeps pushing after reaching
    // the trunk.
    Walk({at.x - 3, 0, at.z}, Vec3(0.1f, 0, 0), 40);
    EXPECT_EQ(played("ImpactGrass"), grass + 1) << "once, however long it leans";
    EXPECT_TRUE(tree->GetComponent<ShakeObject>()->StartShake);
}

TEST_F(LevelProps, TheCitysBuildingsAreSolidAndAnswerByTheirName) {
    Open(1);
    GameObject* city = w.Find("City");
    ASSERT_NE(city, nullptr);
    GameObject* building = nullptr;
    for (Transform* t : city->transform().children())
        if (t->gameObject().name.starts_with("Building_") &&
            (!building || glm::length(t->position()) < glm::length(building->transform().position())))
            building = &t->gameObject();
    ASSERT_NE(building, nullptr);
    ASSERT_NE(building->GetComponent<Collider>(), nullptr);
    const Vec3 size = building->GetComponent<Visual>()->size;
    const Vec3 at = building->transform().position();
    const int heard = played("ImpactBuilding");
    // Starts 1 m beyond half the longer side, which clears the wall even if the building is turned
    // by a quarter: a 10 by 6 footprint gives a start 6 m out. The 12 m of steps would carry the
    // player past the centre if nothing stopped it.
    Walk({at.x - std::max(size.x, size.z) / 2 - 1, at.y, at.z}, Vec3(0.1f, 0, 0), 120);
    EXPECT_EQ(played("ImpactBuilding"), heard + 1);
    EXPECT_LT(player->transform().position().x, at.x) << "it stopped at the wall";

    // Paws on the crossing in the middle sound paved; on the lawn past the corner's pavements, soft.
    const int paved = played("FootstepCity"), soft = played("Footstep");
    // 150 steps of 0.08 cover 12 m, from z = -6 to z = 6 through the middle.
    Walk({0, 0, -6}, Vec3(0, 0, 0.08f), 150);
    EXPECT_GE(played("FootstepCity") - paved, 7);
    EXPECT_EQ(played("Footstep"), soft);
    Walk({7, 0, 7}, Vec3(0.06f, 0, 0.06f), 60);
    // The reading of soft steps taken before the crossing still serves, since the check above
    // showed that the crossing added none.
    EXPECT_GE(played("Footstep") - soft, 2);
}

}  // namespace
}  // namespace aq
