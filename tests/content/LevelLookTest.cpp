/*
 * Loads the gameplay level in a fixture, lets it run briefly, and inspects the objects it built.
 * The tests look at the ground, water, sun and player's body, at the framing of the idle camera,
 * at the cost and spacing of the scenery, and at the course of the trails. Most checks are
 * geometric: positions are compared on the ground plane or projected through the camera. The quest
 * rows reached through QuestManager::ins supply the places that scenery must avoid and trails must
 * reach.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/GamePlayScene.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshBatch.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Shore.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/services/Services.h"
#include "quest/QuestManager.h"

namespace aq {
namespace {

struct LevelLook : ::testing::Test {
    World w;
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    void SetUp() override {
        w.setServices(services.get());
        services->settings().SetInt("Tutorial", 1);
        ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
        // Half a second of game time passes before a test looks at anything.
        for (int i = 0; i < 30; ++i)
            w.Step(1.0f / 60);
    }
};

TEST_F(LevelLook, GroundSunSkyAndThePlayersBodyAreThere) {
    Terrain* terrain = Terrain::activeTerrain(w);
    ASSERT_NE(terrain, nullptr);
    const Visual* land = terrain->GetComponent<Visual>();
    ASSERT_NE(land, nullptr);
    EXPECT_EQ(land->mesh, MeshKind::Terrain);
    EXPECT_TRUE(land->enabled());
    // Flat where play happens, hills toward the edge, solid where they rise.
    EXPECT_FLOAT_EQ(terrain->SampleHeight({0, 0, 0}), 0.0f);
    // Still level 40 m from the centre, while the corner checked next must have risen above 2 m.
    EXPECT_FLOAT_EQ(terrain->SampleHeight({40, 0, 0}), 0.0f);
    EXPECT_GT(terrain->SampleHeight({-98, 0, -98}), 2.0f);
    EXPECT_NE(terrain->GetComponent<TerrainCollider>(), nullptr);
    GameObject* pond = w.FindWithTag("Water");
    ASSERT_NE(pond, nullptr);
    const Visual* water = pond->GetComponent<Visual>();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->mesh, MeshKind::Water);
    // The lowest trough lies at center.y minus waveHeight, so the centre must be higher than one
    // wave height.
    EXPECT_GT(water->center.y, water->waveHeight) << "its waves stay above the ground";

    const Light* sun = Light::Main(w);
    ASSERT_NE(sun, nullptr);
    EXPECT_GT(sun->intensity, 0);
    EXPECT_LT(sun->direction().y, 0) << "the sun shines down";
    EXPECT_NE(RenderSettings::Find(w), nullptr);

    QuestManager* q = QuestManager::ins.get();
    ASSERT_NE(q, nullptr);
    ASSERT_FALSE(q->Player.empty());
    ASSERT_TRUE(q->Player[0]);
    const Visual* body = q->Player[0]->GetComponentInChildren<Visual>(true);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mesh, MeshKind::Model);
    // The body is on the part the game dresses.
    ASSERT_FALSE(q->PlayerSkin.empty());
    // Compared by address: it must be the very same component, not merely one that looks alike.
    EXPECT_EQ(body, q->PlayerSkin[0].get());
}

TEST_F(LevelLook, TheIdleCameraShowsThePlayedAnimalWhileTheObjectiveIsRead) {
    QuestManager* q = QuestManager::ins.get();
    ASSERT_NE(q, nullptr);
    // Row 0 opens with its cut-scene; the objective comes after it.
    q->SkipCutScene();
    // The idle camera is looked at only after another half second has followed the skip.
    for (int i = 0; i < 30; ++i)
        w.Step(1.0f / 60);
    ASSERT_TRUE(q->OtherCam);
    ASSERT_TRUE(q->OtherCam->activeSelf());
    ASSERT_TRUE(q->Player[0]);
    const Camera* cam = q->OtherCam->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    const Vec3 at = q->Player[0]->transform().position();
    // Close, in front, and on screen (standing beside the centred panel).
    EXPECT_LT(glm::length(at - cam->transform().position()), 10.0f);
    // Aims half a metre above the feet. In the result x and y run from 0 to 1 across the screen
    // and z is the depth, so a positive z means in front of the camera; the 0.02 margins keep the
    // point off the very edge.
    const Vec3 seen = cam->WorldToViewportPoint(at + Vec3(0, 0.5f, 0));
    EXPECT_GT(seen.z, 0);
    EXPECT_GT(seen.x, 0.02f);
    EXPECT_LT(seen.x, 0.98f);
    EXPECT_GT(seen.y, 0.02f);
    EXPECT_LT(seen.y, 0.98f);
}

TEST_F(LevelLook, SceneryStaysCheapAndOffThePlayingSpots) {
    GameObject* scenery = w.Find("Scenery");
    ASSERT_NE(scenery, nullptr);
    // A draw call for each look and each batch: the wood stays a handful of them however many
    // plants it has.
    const auto looks = scenery->GetComponentsInChildren<Visual>(true);
    const auto batches = scenery->GetComponentsInChildren<MeshBatch>(true);
    EXPECT_LT(looks.size() + batches.size(), 20u);
    std::vector<Vec3> spots;
    // Shape positions are local to their batch, so each is transformed to world space before it is
    // compared with the quest places.
    for (const MeshBatch* b : batches)
        for (const BatchShape& s : b->shapes)
            spots.push_back(b->transform().TransformPoint(s.position));
    // Counted before the scenery's direct children are added, so the batched plants alone must
    // exceed 300.
    EXPECT_GT(spots.size(), 300u);
    // Nothing stands on the player's start or a quest's start point.
    for (Transform* t : scenery->transform().children())
        spots.push_back(t->position());
    QuestManager* q = QuestManager::ins.get();
    ASSERT_NE(q, nullptr);
    for (const Vec3& at : spots) {
        for (const QuestReqs& row : q->Quest) {
            ASSERT_TRUE(row.Quest);
            const Vec3 d = at - row.Quest->transform().position();
            // Squared distance on the ground, height ignored: an offset of 3 by 3 gives 18, which
            // clears 16, while 2 by 3 gives 13 and fails.
            ASSERT_GT(d.x * d.x + d.z * d.z, 4.0f * 4.0f) << at.x << " " << at.z;
        }
    }
}

TEST_F(LevelLook, TrailsJoinTheRowsPlacesAndKeepOutOfTheWaterAndTheWood) {
    Terrain* terrain = Terrain::activeTerrain(w);
    ASSERT_NE(terrain, nullptr);
    const Visual* land = terrain->GetComponent<Visual>();
    ASSERT_NE(land, nullptr);
    ASSERT_FALSE(land->tracks.empty());
    // Gives the ground distance from a point to the nearest track's centre line, by trying every
    // segment of every track. Writing the bound as i + 1 < size keeps an empty track from wrapping
    // the unsigned count.
    const auto fromTrails = [&](const Vec3& at) {
        float best = 1e9f;
        for (const auto& t : land->tracks)
            for (size_t i = 0; i + 1 < t.size(); ++i) {
                const Vec2 p(at.x, at.z), ab = t[i + 1] - t[i];
                // The projection on the segment is held between its ends. For a segment from (0,0)
                // to (10,0), the point (4,3) gives k = 0.4 and distance 3; the point (12,3) gives
                // 1.2, held to 1, so the distance is taken to the end, about 3.6.
                const float k = std::clamp(glm::dot(p - t[i], ab) / glm::dot(ab, ab), 0.0f, 1.0f);
                best = std::min(best, glm::length(p - (t[i] + ab * k)));
            }
        return best;
    };
    QuestManager* q = QuestManager::ins.get();
    ASSERT_NE(q, nullptr);
    ASSERT_FALSE(q->Player.empty());
    EXPECT_LT(fromTrails(q->Player[0]->transform().position()), 1.0f);
    for (const QuestReqs& row : q->Quest) {
        ASSERT_TRUE(row.Quest);
        EXPECT_LT(fromTrails(row.Quest->transform().position()), 1.0f) << row.Quest->name;
    }
    // Trunks and rocks stand clear of the tracks' edges.
    GameObject* scenery = w.Find("Scenery");
    ASSERT_NE(scenery, nullptr);
    int solid = 0;
    for (Transform* t : scenery->transform().children()) {
        const BoxCollider* box = t->gameObject().GetComponent<BoxCollider>();
        // Children without a box, or with a trigger box, do not block anyone and may stand near a
        // track.
        if (!box || box->isTrigger) continue;
        ++solid;
        EXPECT_GT(fromTrails(t->position()), land->trackWidth * 0.5f + 0.5f) << t->gameObject().name;
    }
    // Guards the loop above: were no solid boxes found, its distance check would pass without
    // testing anything.
    EXPECT_GT(solid, 20);
    // No track runs into the water, though a row's place may be on the shore: its ends may
    // lie at a row's start, its worn edges stay on dry land between.
    GameObject* pond = w.FindWithTag("Water");
    ASSERT_NE(pond, nullptr);
    ASSERT_NE(pond->GetComponent<Visual>(), nullptr);
    const Shore shore = Shore::Of(*pond->GetComponent<Visual>());
    for (const auto& t : land->tracks)
        for (size_t i = 1; i + 2 < t.size(); ++i)
            for (float k = 0; k <= 1; k += 0.05f) {
                // Sampled at every twentieth of a segment, leaving out the first and last
                // segments. A track of five points has four segments, of which the middle two are
                // tested.
                const Vec2 at = t[i] + (t[i + 1] - t[i]) * k;
                // The samples lie on the centre line, so half the track's width must still fit
                // between them and the water.
                EXPECT_GT(shore.Outside(at), land->trackWidth * 0.5f) << at.x << " " << at.y;
            }
}

}  // namespace
}  // namespace aq
