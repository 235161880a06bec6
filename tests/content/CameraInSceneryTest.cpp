/*
 * Loads the gameplay level once for each of two values of the "Scene" setting and checks where
 * FollowCamera puts itself among the box colliders under "Scenery" or "City". Those boxes are
 * gathered as Volumes, and the player is stood beside every third one. FollowCamera::Place is then
 * called for a grid of headings and pitches, and the resulting position is tested against all the
 * gathered volumes and the terrain height. Settings are written before the load, and each pass has
 * its own World and Services.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/GamePlayScene.h"
#include "kit/FollowCamera.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Terrain.h"
#include "platform/services/Services.h"

namespace aq {
namespace {

struct Volume {
    const Transform* at;
    const BoxCollider* box;
    bool Holds(Vec3 p) const {
        // The point is taken into the box's own space, so a turned or scaled box needs no special
        // case.
        const Vec3 local = at->InverseTransformPoint(p) - box->center;
        // Each face is drawn in by 0.02, so a camera resting on the surface does not count as
        // inside: a size of 1 gives a half of 0.48.
        const Vec3 half = box->size * 0.5f - Vec3(0.02f);
        return std::abs(local.x) < half.x && std::abs(local.y) < half.y && std::abs(local.z) < half.z;
    }
};

// The camera is swung all round the player standing beside each piece of scenery: it never ends
// inside a tree, a rock, a bush or a building, nor under the ground.
TEST(CameraInScenery, NeverEndsInsideSceneryOrTheGround) {
    for (int sceneChoice : {0, 1}) {
        World w;
        std::unique_ptr<Services> services = Services::InMemory(w.log);
        w.setServices(services.get());
        services->settings().SetInt("Tutorial", 1);
        services->settings().SetInt("Scene", sceneChoice);
        ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
        w.Step(1.0f / 60);
        auto* follow = w.FindObjectOfType<FollowCamera>(true);
        const Terrain* ground = w.FindObjectOfType<Terrain>(true);
        ASSERT_NE(follow, nullptr);
        ASSERT_NE(ground, nullptr);
        Transform& player = *follow->target;

        std::vector<Volume> volumes;
        // The volumes only the camera meets and the solid trunks, rocks and buildings alike.
        for (BoxCollider* box : w.FindObjectsOfType<BoxCollider>()) {
            const std::string& root = box->transform().root().gameObject().name;
            if (root == "Scenery" || root == "City") volumes.push_back({&box->transform(), box});
        }
        ASSERT_GT(volumes.size(), 20u) << "world " << sceneChoice;

        auto inside = [&](Vec3 p) {
            for (const Volume& v : volumes)
                if (v.Holds(p)) return true;
            return false;
        };
        auto groundAt = [&](Vec3 p) { return ground->SampleHeight(p) + ground->transform().position().y; };
        int placements = 0;
        for (size_t i = 0; i < volumes.size(); i += 3) {
            const Vec3 centre = volumes[i].at->position();
            const Vec3 extent = volumes[i].at->lossyScale() * volumes[i].box->size * 0.5f;
            Vec3 stand = centre + Vec3(std::max(extent.x, extent.z) + 1.0f, 0, 0);
            stand.y = groundAt(stand);
            // A neighbouring volume may already cover this spot at the target's height; such
            // stands are skipped rather than judged.
            if (inside(stand + Vec3(0, follow->targetHeight, 0))) continue;
            player.setPosition(stand);
            for (float heading = 0; heading < 360; heading += 30)
                for (float pitch : {follow->yMinLimit, 15.0f, follow->yMaxLimit}) {
                    follow->x = heading;
                    follow->y = pitch;
                    // Placed directly, with no world step, so nothing else moves between one angle
                    // and the next.
                    follow->Place();
                    const Vec3 cam = follow->transform().position();
                    ++placements;
                    EXPECT_FALSE(inside(cam))
                        << "world " << sceneChoice << " beside " << volumes[i].at->gameObject().name
                        << " heading " << heading << " pitch " << pitch;
                    EXPECT_GE(cam.y, groundAt(cam) + follow->groundClearance * 0.5f)
                        << "world " << sceneChoice << " heading " << heading << " pitch " << pitch;
                }
        }
        // Each stand gives 12 headings times 3 pitches, 36 placements, so at least 9 stands must
        // survive the skipping above.
        EXPECT_GT(placements, 300) << "world " << sceneChoice;
        // The services are declared after the world and so destroyed first; the world lets go of
        // them here.
        w.setServices(nullptr);
    }
}

}  // namespace
}  // namespace aq
