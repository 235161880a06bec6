#include <gtest/gtest.h>

#include <algorithm>

#include "content/GamePlayScene.h"
#include "core/Widgets.h"
#include "kit/CharacterMotor.h"
#include "kit/PlayerInputController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshBatch.h"
#include "platform/engine/Shore.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Terrain.h"
#include "platform/services/Services.h"
#include "quest/QuestManager.h"
#include "survival/GamePlay.h"

namespace aq {
namespace {

struct Pond : ::testing::Test {
    World w;
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    GameObject* deep = nullptr;
    GameObject* shallow = nullptr;
    CharacterMotor* motor = nullptr;
    GamePlay* game = nullptr;

    void SetUp() override {
        w.setServices(services.get());
        services->settings().SetInt("Tutorial", 1);
        ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
        for (int i = 0; i < 30; ++i)
            w.Step(1.0f / 60);
        deep = w.FindWithTag("Swim");
        shallow = w.FindWithTag("Water");
        ASSERT_NE(deep, nullptr) << "the level has deep water";
        ASSERT_NE(shallow, nullptr);
        QuestManager* q = QuestManager::ins.get();
        ASSERT_TRUE(q && !q->Player.empty() && q->Player[0]);
        motor = q->Player[0]->GetComponentInChildren<CharacterMotor>();
        game = q->Player[0]->GetComponentInChildren<GamePlay>();
        ASSERT_NE(motor, nullptr);
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override { w.setServices(nullptr); }

    bool Swimming() const { return game->Anim && game->Anim->GetBool("Swiming"); }
    Vec3 At() const { return motor->transform().position(); }
    aq::Shore Water() const { return aq::Shore::Of(*shallow->GetComponent<Visual>()); }
    // Where the shore crosses the line through the deep part, east and west.
    Vec3 ShoreAt(float side) const {
        const aq::Shore s = Water();
        const float z = deep->transform().position().z;
        float x = s.centre.x;
        while (s.Reach({x, z}) < 1)
            x += side * 0.05f;
        return {x, 0, z};
    }
};

TEST_F(Pond, AnAnimalWadesInSwimsAcrossAtTheSurfaceAndWalksOutOnTheFarBank) {
    // The bed dips under the deep part and is level with the field at the rim.
    const Terrain* ground = Terrain::activeTerrain(w);
    ASSERT_NE(ground, nullptr);
    EXPECT_LT(ground->SampleHeight(deep->transform().position()), -1.5f);
    EXPECT_NEAR(ground->SampleHeight(ShoreAt(1)), 0.0f, 1e-3f);

    // From the east shore straight across to the west one, through the shallows and the deep part.
    if (auto* input = motor->GetComponent<PlayerInputController>()) input->setEnabled(false);
    motor->movement.maxForwardSpeed = motor->movement.maxSidewaysSpeed = 4;
    const float east = ShoreAt(1).x, west = ShoreAt(-1).x;
    motor->transform().setPosition(Vec3(east + 4, 0.05f, deep->transform().position().z));
    bool swam = false, drinkOffered = false, drinkAfterSwim = false, drinkWhileSwimming = false;
    float lowest = 1e9f, swimmingGravity = -1;
    for (int i = 0; i < 60 * 20 && At().x > west - 4; ++i) {
        motor->inputMoveDirection = Vec3(-1, 0, 0);
        w.Step(1.0f / 60);
        const bool drink = Widgets::Shown(game->DrinkBtn);
        drinkOffered |= drink;
        drinkAfterSwim |= swam && drink;
        if (Swimming()) {
            swam = true;
            swimmingGravity = motor->movement.gravity;
            lowest = std::min(lowest, At().y);
            drinkWhileSwimming |= drink;
        }
        // Only while the animal wades: out on the grass, nothing to drink.
        if (drink) {
            EXPECT_LT(Water().Outside({At().x, At().z}), 1.0f) << At().x;
        }
    }
    EXPECT_LT(At().x, west - 3) << "stuck at " << At().x << " " << At().y;
    EXPECT_TRUE(drinkOffered) << "the shallow rim still offers a drink";
    ASSERT_TRUE(swam);
    EXPECT_FALSE(drinkWhileSwimming) << "an animal out of its depth cannot drink";
    EXPECT_TRUE(drinkAfterSwim) << "the far bank's shallows offer a drink again";
    EXPECT_EQ(swimmingGravity, 0.0f);
    // Held just under the surface over the deep bed (the body is drawn sunk in from there).
    EXPECT_GT(lowest, -0.4f);
    EXPECT_LT(lowest, -0.1f);
    EXPECT_FALSE(Swimming());
    EXPECT_EQ(motor->movement.gravity, 10.0f);
    EXPECT_EQ(motor->movement.maxFallSpeed, 20.0f);
    for (int i = 0; i < 30; ++i)
        w.Step(1.0f / 60);
    EXPECT_TRUE(motor->grounded);
    EXPECT_NEAR(At().y, 0.0f, 0.05f) << "back on the field";
}

// The water's volumes are what the player sees: none reaches over the bank, and the water
// further than half a metre inside the shore is all inside one.
TEST_F(Pond, TheWaterVolumesFillTheShore) {
    const aq::Shore shore = Water();
    const auto boxes = shallow->GetComponents<BoxCollider>();
    ASSERT_GT(boxes.size(), 4u);
    const auto inside = [&](Vec2 at) {
        for (const BoxCollider* b : boxes) {
            const Vec3 c = shallow->transform().TransformPoint(b->center), half = b->size * 0.5f;
            if (b->isTrigger && std::abs(at.x - c.x) <= half.x && std::abs(at.y - c.z) <= half.z) return true;
        }
        return false;
    };
    // Water all round within half a metre.
    const auto wellInside = [&shore](Vec2 at) {
        for (int i = 0; i < 16; ++i) {
            const float a = 2 * math::kPi * static_cast<float>(i) / 16;
            if (shore.Reach(at + Vec2(std::cos(a), std::sin(a)) * 0.5f) >= 1) return false;
        }
        return true;
    };
    int wet = 0;
    for (float x = shore.centre.x - 14; x < shore.centre.x + 14; x += 0.25f)
        for (float z = shore.centre.y - 9; z < shore.centre.y + 9; z += 0.25f) {
            if (shore.Reach({x, z}) > 1) {
                EXPECT_FALSE(inside({x, z})) << "over the bank at " << x << " " << z;
            } else if (wellInside({x, z})) {
                ++wet;
                EXPECT_TRUE(inside({x, z})) << "no volume at " << x << " " << z;
            }
        }
    EXPECT_GT(wet, 1000);
}

// Entering the deep water removes the living enemies, so no row may lead its player there by
// accident: no check point, spawn or start is over it, nor the straight way between two places of
// a row, which is how the animals and the bot go between them.
TEST_F(Pond, NoRowPlaceOrTheWayBetweenThemCrossesTheDeepWater) {
    const Terrain* ground = Terrain::activeTerrain(w);
    ASSERT_NE(ground, nullptr);
    const BoxCollider* swim = deep->GetComponent<BoxCollider>();
    const float swimTop = deep->transform().position().y + swim->center.y + swim->size.y / 2;
    const auto wades = [&](Vec3 at) { return ground->SampleHeight(at) > swimTop + 0.1f; };

    for (const char* tag : {"SpawnPoint", "Player"})
        for (const GameObject* o : w.FindGameObjectsWithTag(tag))
            EXPECT_TRUE(wades(o->transform().position())) << tag << " " << o->name;
    int swimmable = 0;
    for (float x = -50; x < 0; x += 0.5f)
        for (float z = 10; z < 50; z += 0.5f)
            swimmable += !wades({x, 0, z});
    EXPECT_GT(swimmable, 40) << "some water is deep enough to swim in";

    for (const QuestReqs& row : QuestManager::ins->Quest) {
        if (!row.Quest) continue;
        std::vector<const GameObject*> places{row.Quest.get()};
        for (const Transform* t : row.Quest->GetComponentsInChildren<Transform>(true))
            if (t->gameObject().CompareTag("CheckPoint")) places.push_back(&t->gameObject());
        for (const GameObject* a : places)
            for (const GameObject* b : places) {
                const Vec3 from = a->transform().position(), to = b->transform().position();
                for (float k = 0; k <= 1; k += 0.02f)
                    if (!wades(from + (to - from) * k)) {
                        ADD_FAILURE() << row.Quest->name << ": " << a->name << " to " << b->name;
                        k = 2;
                    }
            }
    }
}

}  // namespace
}  // namespace aq

namespace aq {
namespace {

struct CityPond : ::testing::Test {
    World w;
    std::unique_ptr<Services> services = Services::InMemory(w.log);
    void SetUp() override {
        w.setServices(services.get());
        services->settings().SetInt("Tutorial", 1);
        services->settings().SetInt("Scene", 1);
        ASSERT_TRUE(w.LoadSceneNow(gameplay::kSceneName));
        city = w.Find("City");
        streets = w.Find("City/Streets");
        GameObject* water = w.FindWithTag("Water");
        ASSERT_NE(city, nullptr);
        ASSERT_NE(streets, nullptr);
        ASSERT_NE(water, nullptr);
        shore = Shore::Of(*water->GetComponent<Visual>());
    }
    void TearDown() override { w.setServices(nullptr); }
    GameObject* city = nullptr;
    GameObject* streets = nullptr;
    Shore shore;
};

// Houses, cars, lamps, benches, signs and bins keep off the water and its bank by their own
// size, and so do the park trees and the street furniture drawn in batches.
TEST_F(CityPond, NothingIsBuiltOnTheWaterOrItsBank) {
    int things = 0, shapes = 0;
    for (const Transform* t : city->transform().children()) {
        const Visual* look = t->gameObject().GetComponent<Visual>();
        if (!look) continue;
        ++things;
        const Vec3 at = t->position(), size = look->size * t->lossyScale();
        const float reach = 0.5f * std::hypot(size.x, size.z);
        EXPECT_GT(shore.Outside({at.x, at.z}), reach + 1.0f)
            << t->gameObject().name << " " << at.x << " " << at.z;
    }
    for (const MeshBatch* batch : city->GetComponentsInChildren<MeshBatch>(true))
        for (const BatchShape& s : batch->shapes) {
            ++shapes;
            const Vec3 at = batch->transform().TransformPoint(s.position);
            EXPECT_GT(shore.Outside({at.x, at.z}), 0.0f) << at.x << " " << at.z;
        }
    EXPECT_GT(things, 50);
    EXPECT_GT(shapes, 300);
}

TEST_F(CityPond, NoStreetRunsOverTheWater) {
    int pieces = 0;
    for (const Transform* t : streets->transform().children()) {
        const Visual* road = t->gameObject().GetComponent<Visual>();
        if (!road) continue;
        ++pieces;
        const Vec3 at = t->position(), size = road->size * 0.5f;
        for (float u = -1; u <= 1; u += 0.05f)
            for (float v = -1; v <= 1; v += 0.05f)
                EXPECT_GT(shore.Outside({at.x + u * size.x, at.z + v * size.z}), -0.05f)
                    << at.x << " " << at.z << " size " << road->size.x << " " << road->size.z;
    }
    EXPECT_GT(pieces, 10) << "the streets are still there";
    // The avenue across the pond runs on to the water's edge on either side, leaving no dry gap.
    float nearest = 1e9f;
    for (const Transform* t : streets->transform().children())
        if (const Visual* road = t->gameObject().GetComponent<Visual>())
            for (float v : {-1.0f, 1.0f})
                for (float u : {-1.0f, 0.0f, 1.0f}) {
                    const Vec3 end = t->position() + Vec3(u * road->size.x, 0, v * road->size.z) * 0.5f;
                    nearest = std::min(nearest, std::abs(shore.Outside({end.x, end.z})));
                }
    EXPECT_LT(nearest, 0.6f);
}

// Where a street meets the water on a slant its paving runs on to the shore all across its
// width, leaving no crescent of sand between a square-cut end and the curve of the bank.
TEST_F(CityPond, StreetEndsFollowTheShore) {
    struct Piece {
        Vec2 at, half;
    };
    std::vector<Piece> asphalt;
    struct Flat {
        Vec3 at, half;
        Quat turn;
    };
    std::vector<Flat> flat;  // asphalt, pavements, lines, the shore's stone edge
    Color paving{};
    for (const Transform* t : streets->transform().children())
        if (const Visual* road = t->gameObject().GetComponent<Visual>()) {
            paving = road->color;
            asphalt.push_back({{t->position().x, t->position().z}, {road->size.x / 2, road->size.z / 2}});
            flat.push_back({t->position(), road->size * 0.5f, Quat(1, 0, 0, 0)});
        }
    for (const MeshBatch* batch : w.Find("City")->GetComponentsInChildren<MeshBatch>(true))
        for (const BatchShape& s : batch->shapes) {
            if (s.mesh != MeshKind::Box || s.size.y > 0.35f) continue;
            const Vec3 at = batch->transform().TransformPoint(s.position);
            flat.push_back({at, s.size * 0.5f, s.rotation});
            if (s.color.r == paving.r && s.color.g == paving.g && s.color.b == paving.b)
                asphalt.push_back({{at.x, at.z}, {s.size.x / 2, s.size.z / 2}});
        }
    const auto covered = [&](Vec2 p) {
        for (const Flat& f : flat) {
            const Vec3 local = glm::inverse(f.turn) * (Vec3(p.x, f.at.y, p.y) - f.at);
            if (std::abs(local.x) <= f.half.x + 0.01f && std::abs(local.z) <= f.half.z + 0.01f) return true;
        }
        return false;
    };
    // From each end of each asphalt piece, at points across it, walk on toward the water.
    int ends = 0;
    for (const Piece& a : asphalt) {
        const bool alongZ = a.half.y > a.half.x;
        const float across = alongZ ? a.half.x : a.half.y, along = alongZ ? a.half.y : a.half.x;
        for (float side : {-1.0f, 1.0f})
            for (float u = -across + 0.06f; u < across; u += 0.125f) {
                const Vec2 dir = alongZ ? Vec2(0, side) : Vec2(side, 0);
                const Vec2 from = a.at + dir * along + (alongZ ? Vec2(u, 0) : Vec2(0, u));
                float sand = 0;
                bool wet = false;
                for (float d = 0.025f; d < 4 && !wet; d += 0.05f) {
                    const Vec2 p = from + dir * d;
                    wet = shore.Outside(p) < 0;
                    if (!wet && !covered(p)) sand += 0.05f;
                }
                if (!wet) continue;
                ++ends;
                EXPECT_LT(sand, 0.5f)
                    << "sand between the street at " << from.x << " " << from.y << " and the water";
            }
    }
    EXPECT_GT(ends, 20) << "streets still meet the water";
}

}  // namespace
}  // namespace aq
