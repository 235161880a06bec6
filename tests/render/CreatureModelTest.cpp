#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/AnimalLooks.h"
#include "content/PlayerSkins.h"
#include "render/CreatureAnimation.h"
#include "render/CreatureModel.h"

namespace aq {
namespace {

const CreaturePose kClips[] = {CreaturePose::Idle, CreaturePose::Walk,   CreaturePose::Run,
                               CreaturePose::Jump, CreaturePose::Attack, CreaturePose::Hurt,
                               CreaturePose::Eat,  CreaturePose::Drink,  CreaturePose::Swim,
                               CreaturePose::Sit,  CreaturePose::Dead};

const char* Name(CreaturePose p) {
    static const char* names[] = {"idle", "walk",  "run",  "jump", "attack", "hurt",
                                  "eat",  "drink", "swim", "sit",  "dead"};
    return names[static_cast<int>(p)];
}

struct Bounds {
    Vec3 lo{1e9f}, hi{-1e9f};
    Vec3 size() const { return hi - lo; }
};

// The posed skin, vertex by vertex, as the vertex shader computes it.
std::vector<Vec3> Posed(const CreatureModel& m, const ClipInput& in, float* flash = nullptr,
                        Mat4* head = nullptr, Vec3* root = nullptr) {
    std::vector<Mat4> skin;
    const float f = CreatureAnimation::Pose(m, in, skin, head);
    if (flash) *flash = f;
    if (root) *root = Vec3(skin[0] * Vec4(m.bones[0].at, 1));
    std::vector<Vec3> out;
    for (const SkinVertex& v : m.vertices)
        out.push_back(CreatureAnimation::Skinned(v, skin));
    return out;
}

Bounds BoundsOf(const std::vector<Vec3>& ps) {
    Bounds b;
    for (const Vec3& p : ps) {
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    return b;
}

float MostMoved(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    float most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        most = std::max(most, glm::distance(a[i], b[i]));
    return most;
}

ClipInput Clip(CreaturePose clip, float at = 0.3f) {
    ClipInput in;
    in.clip = in.from = clip;
    in.clipTime = in.fromTime = at;
    in.time = 0.7f;
    in.gaitPhase = 1.1f;
    return in;
}

// Every species' body, near and far: a skin of closed shells (every edge shared by two
// triangles running it opposite ways, matched by position since seams repeat vertices),
// triangles facing the way their normals do, every vertex on the two real bones at most whose
// weights sum to one, and a skeleton small enough for the shader's bone array, parents before
// children.
TEST(CreatureModel, EverySpeciesIsAClosedSkinOnValidBones) {
    for (const AnimalLooks::Look& look : AnimalLooks::All())
        for (const ModelDetail detail : {ModelDetail::Near, ModelDetail::Far}) {
            SCOPED_TRACE(std::string(look.name) + (detail == ModelDetail::Far ? " far" : " near"));
            const CreatureModel m = CreatureModel::Build(look.model, look.shape, detail);
            ASSERT_FALSE(m.indices.empty());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            ASSERT_LE(m.bones.size(), static_cast<size_t>(CreatureModel::kMaxBones));
            for (size_t b = 0; b < m.bones.size(); ++b)
                EXPECT_LT(m.bones[b].parent, static_cast<int>(b));
            EXPECT_LT(m.headBone, static_cast<int>(m.bones.size()));
            int badWeights = 0;
            for (const SkinVertex& v : m.vertices) {
                float sum = 0;
                for (int k = 0; k < SkinVertex::kBones; ++k) {
                    if (v.weights[k] < 0 || (v.weights[k] > 0 && v.bones[k] >= m.bones.size())) ++badWeights;
                    sum += v.weights[k];
                }
                if (std::abs(sum - 1) > 1e-5f) ++badWeights;
            }
            EXPECT_EQ(badWeights, 0);

            using Key = std::tuple<long, long, long>;
            auto key = [&](uint32_t i) {
                const Vec3 p = m.vertices[i].position;
                return Key(std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f));
            };
            std::map<std::pair<Key, Key>, int> directed;
            int disagreeing = 0;
            for (size_t t = 0; t < m.indices.size(); t += 3) {
                const SkinVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                                 &c = m.vertices[m.indices[t + 2]];
                const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
                if (glm::length(n) > 1e-9f && glm::dot(n, a.normal + b.normal + c.normal) <= 0) ++disagreeing;
                for (int e = 0; e < 3; ++e) {
                    const Key from = key(m.indices[t + e]), to = key(m.indices[t + (e + 1) % 3]);
                    if (from != to) ++directed[{from, to}];
                }
            }
            int open = 0;
            for (const auto& [edge, n] : directed) {
                auto back = directed.find({edge.second, edge.first});
                if (back == directed.end() || back->second != n) ++open;
            }
            EXPECT_EQ(open, 0);
            EXPECT_EQ(disagreeing, 0);
        }
}

// A far body is drawn with the near body's bones posed by the near body, so it must share the
// skeleton, keep every part (each paint the near body shows) and, in every clip, fill the same
// box: nothing lost, nothing sticking out, the feet on the same ground. It is worth drawing
// only with well under the near body's vertices and triangles.
TEST(CreatureModel, AFarBodyIsTheNearOneFromFewerVertices) {
    for (const AnimalLooks::Look& look : AnimalLooks::All()) {
        SCOPED_TRACE(std::string(look.name));
        const CreatureModel near = CreatureModel::Build(look.model, look.shape);
        const CreatureModel far = CreatureModel::Build(look.model, look.shape, ModelDetail::Far);
        ASSERT_EQ(far.bones.size(), near.bones.size());
        for (size_t b = 0; b < near.bones.size(); ++b) {
            EXPECT_EQ(far.bones[b].parent, near.bones[b].parent);
            EXPECT_EQ(far.bones[b].role, near.bones[b].role);
            EXPECT_LT(glm::distance(far.bones[b].at, near.bones[b].at), 1e-6f);
        }
        EXPECT_LT(far.vertices.size(), near.vertices.size() * 6 / 10);
        EXPECT_LT(far.indices.size(), near.indices.size() * 6 / 10);
        const auto paints = [](const CreatureModel& m) {
            std::map<float, int> used;
            for (const SkinVertex& v : m.vertices)
                ++used[v.paint];
            return used.size();
        };
        EXPECT_EQ(paints(far), paints(near));
        const float tolerance = 0.04f * look.shape.bodyLength;
        for (CreaturePose clip : kClips) {
            SCOPED_TRACE(Name(clip));
            std::vector<Mat4> skin;
            CreatureAnimation::Pose(near, Clip(clip), skin);
            std::vector<Vec3> ps, fs;
            for (const SkinVertex& v : near.vertices)
                ps.push_back(CreatureAnimation::Skinned(v, skin));
            for (const SkinVertex& v : far.vertices)
                fs.push_back(CreatureAnimation::Skinned(v, skin));
            const Bounds a = BoundsOf(ps), b = BoundsOf(fs);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(b.lo[k], a.lo[k], tolerance) << "axis " << k;
                EXPECT_NEAR(b.hi[k], a.hi[k], tolerance) << "axis " << k;
            }
        }
    }
}

// Every species in every clip: a finite pose resting on the ground (a swimmer's body at the
// surface with its legs below it, a butterfly in the air), within the model's reach of its root
// (or the renderer culls a paw or a fallen body still in view), and dead, lying on its side:
// what stood up now spreads sideways.
TEST(CreatureAnimation, EverySpeciesInEveryClipRestsOnTheGroundAndDiesOnItsSide) {
    for (const AnimalLooks::Look& look : AnimalLooks::All()) {
        SCOPED_TRACE(std::string(look.name));
        const CreatureModel m = CreatureModel::Build(look.model, look.shape);
        const float tolerance = 0.03f * look.shape.bodyLength;
        std::map<CreaturePose, Bounds> bounds;
        for (CreaturePose clip : kClips) {
            SCOPED_TRACE(Name(clip));
            for (float at : {0.0f, 0.3f, 2.0f}) {
                Mat4 head(0.0f);
                Vec3 root(0);
                const std::vector<Vec3> ps = Posed(m, Clip(clip, at), nullptr, &head, &root);
                float furthest = 0;
                for (const Vec3& p : ps) {
                    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
                    furthest = std::max(furthest, glm::distance(p, root));
                }
                EXPECT_LE(furthest, m.reach * 1.0001f) << "at " << at;
                ASSERT_TRUE(std::isfinite(head[3].y));
                const Bounds b = BoundsOf(ps);
                if (look.model == ModelKind::Butterfly && clip != CreaturePose::Dead)
                    EXPECT_GT(b.lo.y, 0);
                else if (clip == CreaturePose::Swim)
                    EXPECT_LT(b.lo.y, tolerance);
                else
                    EXPECT_NEAR(b.lo.y, 0, tolerance) << "at " << at;
                if (at == 2.0f) bounds[clip] = b;
            }
        }
        if (look.model == ModelKind::Snake || look.model == ModelKind::Butterfly) continue;
        const Vec3 was = bounds[CreaturePose::Idle].size(), now = bounds[CreaturePose::Dead].size();
        const bool rolled = std::abs(now.x - was.y) < std::abs(now.x - was.x) ||
                            std::abs(now.y - was.x) < std::abs(now.y - was.y);
        EXPECT_TRUE(rolled) << "stands " << was.x << " wide, " << was.y << " high; dead " << now.x
                            << " wide, " << now.y << " high";
    }
}

// Each clip is its own movement: it moves the body away from standing, the gait moves only
// while walking, a hurt body flashes and nothing else does, and a blend lies between its ends.
TEST(CreatureAnimation, ClipsDifferAndBlend) {
    for (const char* name : {"Tiger", "Gorilla", "Duck", "Snake", "Elephant"}) {
        SCOPED_TRACE(name);
        const AnimalLooks::Look* look = AnimalLooks::Find(name);
        ASSERT_NE(look, nullptr);
        const CreatureModel m = CreatureModel::Build(look->model, look->shape);
        const float reach = 0.05f * look->shape.bodyLength;
        const std::vector<Vec3> idle = Posed(m, Clip(CreaturePose::Idle));
        for (CreaturePose clip : kClips) {
            if (clip == CreaturePose::Idle) continue;
            float flash = 0;
            const std::vector<Vec3> posed = Posed(m, Clip(clip), &flash);
            EXPECT_GT(MostMoved(idle, posed), reach) << Name(clip);
            EXPECT_EQ(flash > 0, clip == CreaturePose::Hurt) << Name(clip);
        }
        ClipInput still = Clip(CreaturePose::Idle), stepped = still;
        stepped.gaitPhase += 1.3f;
        EXPECT_LT(MostMoved(Posed(m, still), Posed(m, stepped)), 1e-4f) << "standing still";
        ClipInput walk = Clip(CreaturePose::Walk), on = walk;
        on.gaitPhase += 1.3f;
        EXPECT_GT(MostMoved(Posed(m, walk), Posed(m, on)), reach) << "walking";

        ClipInput half = Clip(CreaturePose::Eat);
        half.from = CreaturePose::Idle;
        half.blend = 0.5f;
        const std::vector<Vec3> eat = Posed(m, Clip(CreaturePose::Eat)), between = Posed(m, half);
        const float whole = MostMoved(idle, eat);
        EXPECT_LT(MostMoved(idle, between), whole * 0.9f);
        EXPECT_LT(MostMoved(eat, between), whole * 0.9f);
    }
}

// A death falls: standing when it begins, on its side once it has fallen.
TEST(CreatureAnimation, DeathFallsOverFromStanding) {
    const AnimalLooks::Look* look = AnimalLooks::Find("Cougar");
    ASSERT_NE(look, nullptr);
    const CreatureModel m = CreatureModel::Build(look->model, look->shape);
    const Vec3 standing = BoundsOf(Posed(m, Clip(CreaturePose::Idle))).size();
    const Vec3 first = BoundsOf(Posed(m, Clip(CreaturePose::Dead, 0))).size();
    const Vec3 fallen = BoundsOf(Posed(m, Clip(CreaturePose::Dead, 1.5f))).size();
    EXPECT_NEAR(first.y, standing.y, 0.1f * standing.y);
    EXPECT_LT(fallen.y, standing.y * 0.8f);
    EXPECT_GT(fallen.x, standing.x * 1.3f);
}

// The head's top carries hats: on top of the head of every kind of body, and it goes where the
// head goes when eating lowers it.
TEST(CreatureAnimation, TheHeadTopRidesOnTheHead) {
    for (const char* name : {"Tiger", "Gorilla", "Duck", "Snake"}) {
        SCOPED_TRACE(name);
        const AnimalLooks::Look* look = AnimalLooks::Find(name);
        const CreatureModel m = CreatureModel::Build(look->model, look->shape);
        Mat4 idle(0.0f), eating(0.0f);
        const Bounds b = BoundsOf(Posed(m, Clip(CreaturePose::Idle), nullptr, &idle));
        const Vec3 at(idle[3]);
        EXPECT_GT(at.y, 0.5f * b.hi.y) << "above the body";
        EXPECT_LT(at.y, b.hi.y + look->shape.headSize * 0.5f) << "not floating over the head";
        EXPECT_GT(at.z, 0.0f) << "at the front";
        Posed(m, Clip(CreaturePose::Eat), nullptr, &eating);
        if (look->model != ModelKind::Snake) {
            EXPECT_GT(glm::length(Vec3(eating[3]) - at), 0.02f * look->shape.bodyLength)
                << "eating moves the head";
        }
    }
}

// A hat is one unit across in the head-top frame, its crown rising about a third of that: no
// ear may stand inside it (the ears would vanish under the hat), the frame sits on the skin of
// the head, and the hat is sized to the head it is on.
TEST(CreatureAnimation, AHatSitsOnEveryHeadBetweenItsEars) {
    std::vector<std::pair<std::string, ModelProportions>> heads;
    for (const AnimalLooks::Look& look : AnimalLooks::All())
        if (look.model == ModelKind::Quadruped) heads.emplace_back(look.name, look.shape);
    for (const CharacterLook& c : PlayerSkins::Characters()) {
        Visual v;
        PlayerSkins::Dress(v, c);
        heads.emplace_back(std::string("player ") + c.name, v.proportions);
    }
    heads.emplace_back("cub", AnimalLooks::BigCat(0.6f, true));
    for (const auto& [name, shape] : heads) {
        SCOPED_TRACE(name);
        const CreatureModel m = CreatureModel::Build(ModelKind::Quadruped, shape);
        Mat4 hat(0.0f);
        const std::vector<Vec3> ps = Posed(m, Clip(CreaturePose::Idle), nullptr, &hat);
        const Mat4 toHat = glm::inverse(hat);
        const float hs = shape.headSize;
        EXPECT_GT(m.hatWidth, hs * 0.3f);
        EXPECT_LT(m.hatWidth, hs * 0.9f);
        float nearest = 1e9f;
        int earPoints = 0;
        for (size_t i = 0; i < ps.size(); ++i) {
            const CreatureBone& bone = m.bones[m.vertices[i].bones[0]];
            if (static_cast<int>(m.vertices[i].bones[0]) == m.headBone)
                nearest = std::min(nearest, glm::distance(ps[i], Vec3(hat[3])));
            if (bone.role != BoneRole::Ear) continue;
            const Vec3 local(toHat * Vec4(ps[i], 1));
            const bool underHat =
                local.y > 0 && local.y < 0.35f && glm::length(Vec2(local.x, local.z)) < 0.5f;
            if (underHat) ++earPoints;
        }
        EXPECT_EQ(earPoints, 0) << "ear points under the hat";
        EXPECT_LT(nearest, hs * 0.1f) << "the hat floats off the head";
    }
}

}  // namespace
}  // namespace aq
