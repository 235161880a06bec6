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

// Names are matched by their start: an entry listed after one whose name starts its own
// ("Lioness" after "Lion") would never be found and would wear the other's look.
TEST(AnimalLooks, EveryEntryIsFoundByItsOwnName) {
    for (const AnimalLooks::Look& look : AnimalLooks::All()) {
        EXPECT_EQ(AnimalLooks::Find(look.name), &look) << look.name;
        EXPECT_EQ(AnimalLooks::Find(std::string(look.name) + "(Clone)"), &look) << look.name;
    }
    EXPECT_EQ(AnimalLooks::Find("Lioness")->shape.maneSize, 0) << "a lioness has no mane";
    EXPECT_GT(AnimalLooks::Find("Lion")->shape.maneSize, 0);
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

}  // namespace
}  // namespace aq
