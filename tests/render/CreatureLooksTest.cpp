#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "content/AnimalLooks.h"
#include "content/EnemyTemplates.h"
#include "render/MeshBuilder.h"
#include "render/ModelRig.h"
#include "render/PatternTexture.h"

namespace aq {
namespace {

// A closed mesh has every edge shared by exactly two triangles running it opposite ways, or
// light leaks through the gaps and the back of a face shows. Vertices are matched by position,
// since seams repeat them with other texture coordinates.
TEST(MeshBuilder, ClosedPrimitivesHaveNoOpenEdges) {
    const struct {
        const char* name;
        MeshData mesh;
    } meshes[] = {{"box", MeshBuilder::Box()},
                  {"sphere", MeshBuilder::Sphere()},
                  {"capsule", MeshBuilder::Capsule()},
                  {"cylinder", MeshBuilder::Cylinder()},
                  {"cone", MeshBuilder::Cone()}};
    for (const auto& m : meshes) {
        auto key = [&](uint32_t i) {
            const Vec3 p = m.mesh.vertices[i].position;
            return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
        };
        std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> directed;
        for (size_t t = 0; t < m.mesh.indices.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                auto a = key(m.mesh.indices[t + e]), b = key(m.mesh.indices[t + (e + 1) % 3]);
                if (a != b) ++directed[{a, b}];
            }
        int open = 0;
        for (const auto& [edge, n] : directed) {
            auto back = directed.find({edge.second, edge.first});
            if (back == directed.end() || back->second != n) ++open;
        }
        EXPECT_EQ(open, 0) << m.name;
    }
}

// Every animal the level spawns or shows has a look of its own, and the renderer has a mask
// for every coat a look asks for.
TEST(AnimalLooks, EveryAnimalOfTheGameHasAModel) {
    std::vector<std::string_view> names(std::begin(EnemyTemplates::kNames), std::end(EnemyTemplates::kNames));
    // The meadows' wanderers, the race, the cut scenes and the butterfly check points.
    for (std::string_view extra : {"Deer", "Rabbit", "Bird", "Cheetah", "Lion", "Butterfly", "Panther2"})
        names.push_back(extra);
    for (std::string_view name : names) {
        const AnimalLooks::Look* look = AnimalLooks::Find(name);
        ASSERT_NE(look, nullptr) << name;
        EXPECT_GT(look->length, 0) << name;
        EXPECT_FALSE(PatternTexture::Mask(look->pattern).empty()) << name;
    }
    EXPECT_EQ(AnimalLooks::Find("Dragon"), nullptr);
}

// Two species alike in model, shape, coat and colour would be told apart by nothing.
TEST(AnimalLooks, NoTwoSpeciesLookTheSame) {
    const auto looks = AnimalLooks::All();
    auto same = [](const ModelProportions& a, const ModelProportions& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j) {
            const AnimalLooks::Look &a = looks[i], &b = looks[j];
            const bool alike =
                a.model == b.model && same(a.shape, b.shape) && a.pattern == b.pattern && a.color == b.color;
            EXPECT_FALSE(alike) << a.name << " and " << b.name;
        }
}

struct Bounds {
    Vec3 lo{1e9f}, hi{-1e9f};
};

// The extent of a rig's parts: each part is a unit primitive under its matrix, so its centre
// plus the lengths of its scaled axes bound it.
Bounds BoundsOf(const std::vector<ModelPart>& parts) {
    Bounds b;
    for (const ModelPart& p : parts) {
        const Vec3 c(p.local[3]);
        Vec3 half(0);
        for (int axis = 0; axis < 3; ++axis)
            half += glm::abs(Vec3(p.local[axis])) * 0.5f;
        b.lo = glm::min(b.lo, c - half);
        b.hi = glm::max(b.hi, c + half);
    }
    return b;
}

// Every species in every pose builds finite parts that stand on the ground, and a dead animal
// lies on its side: what stood up now spreads sideways, resting on the ground, not in it.
TEST(ModelRig, EverySpeciesStandsOnTheGroundAndDiesLyingDown) {
    const CreaturePose poses[] = {CreaturePose::Idle, CreaturePose::Attack, CreaturePose::Eat,
                                  CreaturePose::Hurt, CreaturePose::Sit,    CreaturePose::Dead};
    for (const AnimalLooks::Look& look : AnimalLooks::All()) {
        std::map<CreaturePose, Bounds> bounds;
        for (CreaturePose pose : poses) {
            RigInput in;
            in.kind = look.model;
            in.proportions = look.shape;
            in.pose = pose;
            in.time = 0.3f;
            std::vector<ModelPart> parts;
            ModelRig::Build(in, parts);
            ASSERT_FALSE(parts.empty()) << look.name;
            for (const ModelPart& p : parts)
                for (int c = 0; c < 4; ++c)
                    for (int r = 0; r < 4; ++r)
                        ASSERT_TRUE(std::isfinite(p.local[c][r])) << look.name;
            bounds[pose] = BoundsOf(parts);
        }
        if (look.model != ModelKind::Butterfly) {
            EXPECT_NEAR(bounds[CreaturePose::Idle].lo.y, 0, 0.08f * look.shape.bodyLength) << look.name;
        }
        const Bounds& dead = bounds[CreaturePose::Dead];
        EXPECT_NEAR(dead.lo.y, 0, 0.02f * look.shape.bodyLength) << look.name;
        if (look.model != ModelKind::Snake && look.model != ModelKind::Butterfly) {
            // Rolled about its length: its width and height trade places.
            const Bounds& idle = bounds[CreaturePose::Idle];
            const Vec3 was = idle.hi - idle.lo, now = dead.hi - dead.lo;
            const bool rolled = std::abs(now.x - was.y) < std::abs(now.x - was.x) ||
                                std::abs(now.y - was.x) < std::abs(now.y - was.y);
            EXPECT_TRUE(rolled) << look.name << " stands " << was.x << " wide, " << was.y << " high; dead "
                                << now.x << " wide, " << now.y << " high";
        }
    }
}

}  // namespace
}  // namespace aq
