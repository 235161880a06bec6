// The "Gallery" scene: every animal of the game side by side on a lawn, and the player's big
// cat in each of its poses along the back, to judge the looks at a glance.
#include <algorithm>
#include <string>
#include <vector>

#include "content/AnimalLooks.h"
#include "content/PlayerSkins.h"
#include "frontend/CursorLock.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"

namespace aq {
namespace {

constexpr int kColumns = 6;
constexpr float kSpacing = 3.5f;
constexpr float kLeast = 1.0f;  // the least body length shown

void BuildGallery(World& w) {
    GameObject& sun = w.CreateObject("Sun");
    sun.transform().setEulerAngles(Vec3(50, 150, 0));
    sun.AddComponent<Light>();
    auto& settings = w.CreateObject("Environment").AddComponent<RenderSettings>();
    settings.fogDensity = 0.004f;

    GameObject& lawn = w.CreateObject("Lawn");
    auto& grass = lawn.AddComponent<Visual>();
    grass.mesh = MeshKind::Plane;
    grass.size = Vec3(60, 1, 60);
    grass.color = Color{0.36f, 0.58f, 0.25f, 1};

    // Smallest at the front, so the giants do not hide them.
    std::vector<const AnimalLooks::Look*> looks;
    for (const AnimalLooks::Look& l : AnimalLooks::All())
        looks.push_back(&l);
    std::stable_sort(looks.begin(), looks.end(), [](auto* a, auto* b) { return a->length < b->length; });
    const float left = -kSpacing * (kColumns - 1) * 0.5f;
    for (size_t i = 0; i < looks.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        GameObject& o = w.CreateObject(std::string(looks[i]->name) + "Gallery");
        o.transform().setPosition(
            Vec3(left + kSpacing * static_cast<float>(col), 0, kSpacing * static_cast<float>(row) - 2.5f));
        o.transform().setEulerAngles(Vec3(0, 210, 0));
        Visual& v = AnimalLooks::Dress(o, looks[i]->name);
        // The smallest are shown larger than life, or a bird or a butterfly is a dot from here.
        v.size = glm::max(v.size, Vec3(kLeast));
        // Every other one walks, so both gaits show.
        v.moving = i % 2 == 1;
    }

    // The player's cat in each of its clips, in front of them all, seen from the side.
    const char* poses[] = {"",    "walk",  "run",  "jump", "attack", "hurt",
                           "eat", "drink", "swim", "sit",  "dead"};
    constexpr float kPoseSpacing = 2.0f;
    const float poseLeft = -kPoseSpacing * 2.5f;
    for (size_t i = 0; i < std::size(poses); ++i) {
        GameObject& o = w.CreateObject(std::string("CatPose") + std::to_string(i));
        // Two rows: six clips, then five, the second a little behind.
        const float col = static_cast<float>(i % 6) + (i < 6 ? 0.0f : 0.5f), back = i < 6 ? -7.0f : -5.0f;
        o.transform().setPosition(Vec3(poseLeft + kPoseSpacing * col, 0, back));
        o.transform().setEulerAngles(Vec3(0, 250, 0));
        auto& v = o.AddComponent<Visual>();
        const CharacterLook& cat = PlayerSkins::Character(0);
        PlayerSkins::Dress(v, cat);
        v.proportions = AnimalLooks::BigCat(1.0f);
        v.pose = poses[i];
        // Each in another of the shop's coats and hats, so every one shows on the rig in some pose.
        cat.skins[i % cat.skins.size()].look.ApplyTo(v);
        const std::vector<GameObject*> hats = PlayerSkins::BuildHats(w, o, cat);
        for (size_t h = 0; h < hats.size(); ++h)
            hats[h]->SetActive(h == i % hats.size());
        // The swimmer sits in the water; without a pool round it, it would sit in the lawn.
        if (v.pose == "swim") {
            GameObject& pool = w.CreateObject("Pool");
            pool.transform().setPosition(o.transform().position());
            auto& water = pool.AddComponent<Visual>();
            water.mesh = MeshKind::Water;
            water.color = Color{0.2f, 0.45f, 0.7f, 0.8f};
            water.size = Vec3(0.2f, 1, 0.16f);  // the water mesh is ten units a side
            water.center.y = water.waveHeight + 0.04f;
        }
    }
    // The cub, at the end of the second row.
    GameObject& cub = w.CreateObject("CubGallery");
    cub.transform().setPosition(Vec3(poseLeft + kPoseSpacing * 5.5f, 0, -5.0f));
    cub.transform().setEulerAngles(Vec3(0, 250, 0));
    auto& cubLook = cub.AddComponent<Visual>();
    PlayerSkins::Dress(cubLook, PlayerSkins::Character(0));
    cubLook.proportions = AnimalLooks::BigCat(0.6f, true);

    GameObject& cam = w.CreateObject("MainCamera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(Vec3(0, 6.5f, -12));
    cam.transform().setEulerAngles(Vec3(30, 0, 0));
    cam.AddComponent<Camera>().fieldOfView = 55;
    // Nothing here is clicked: the pointer stays out of the view.
    cam.AddComponent<CursorLock>();
}

const bool registered = (Scenes::Register("Gallery", BuildGallery), true);

}  // namespace
}  // namespace aq
