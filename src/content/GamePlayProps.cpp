// The level's sounds, props and small helpers: the impact sounds picked by the name of what is hit
// (the city's props and the jungle's trees made solid or brushable for them, the trees shaking),
// the player's steps and bumps, the jingles and animals' calls, the world's ambient loop and the
// level's tune, the interface's clicks; firewood for the fire balls, a grazing deer, the markers
// on the things to find, and M to show or hide the minimap.
#include <string>
#include <utility>
#include <vector>

#include "content/AnimalLooks.h"
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "core/SavedSettings.h"
#include "frontend/BumpSounds.h"
#include "frontend/Footsteps.h"
#include "frontend/InterfaceSounds.h"
#include "frontend/LevelSounds.h"
#include "frontend/MinimapOnOffC.h"
#include "frontend/ShakeObject.h"
#include "frontend/SoundBank.h"
#include "frontend/SoundManager.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "status/StatusC.h"
#include "survival/Findable.h"
#include "survival/FoodScript.h"

namespace aq {
namespace {

void Loop(World& w, const char* event, float volume) {
    auto& sound = level::Make(w, event).AddComponent<AudioSource>();
    sound.clip = SoundBank::Get(event);
    sound.loop = true;
    sound.volume = volume;
}

// A box round what the object draws, when it has no collider of its own yet.
void BoxAround(GameObject& o, bool trigger) {
    const Visual* v = o.GetComponent<Visual>();
    if (!v || o.GetComponent<Collider>()) return;
    auto& box = o.AddComponent<BoxCollider>();
    box.size = v->size;
    box.center = v->center;
    box.isTrigger = trigger;
}

// The city's props are solid, so the player bumps into them and they answer by their names.
void CityProps(World& w, const SoundManager& sounds) {
    GameObject* city = w.Find("City");
    if (!city) return;
    for (Transform* t : city->transform().children())
        if (sounds.ClipFor(t->gameObject().name)) BoxAround(t->gameObject(), false);
}

// The jungle's trees shake when they are hit (their trunks are solid already), and the bushes
// rustle as the player brushes through them.
void JunglePlants(GameObject* scenery) {
    if (!scenery) return;
    for (Transform* t : scenery->transform().children()) {
        GameObject& o = t->gameObject();
        if (o.name == "Maple" || o.name == "Pine_tree") {
            auto& shake = o.AddComponent<ShakeObject>();
            shake.shake_intensity = 0.2f;
        } else if (o.name == "bush") {
            BoxAround(o, true);
        }
    }
}

// A pile of logs that a fire ball sets alight (it is solid from then on).
void Firewood(World& w, GameObject* parent, Vec3 at, float yaw) {
    GameObject& pile = level::Place(w, "firewood_pile", "CanBurn", at, parent);
    pile.transform().setEulerAngles({0, yaw, 0});
    for (int i = 0; i < 3; ++i) {
        GameObject& log = level::Make(w, "Log", &pile);
        log.transform().setLocalPosition({0, i == 2 ? 0.36f : 0.13f, i == 2 ? 0.0f : (i ? 0.16f : -0.16f)});
        log.transform().setLocalEulerAngles({0, i == 2 ? 90.0f : 0.0f, 90});
        Visual& bark = level::Look(log, MeshKind::Cylinder, {0.45f, 0.3f, 0.17f, 1});
        bark.size = {0.26f, 1.1f, 0.26f};
    }
    auto& box = pile.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {1.2f, 0.6f, 1.0f};
    box.center = {0, 0.3f, 0};
}

// The jungle's things to burn: a camp near the middle and a pile by each signal fire of its row.
void Firewoods(World& w, const GamePlayBuild& b) {
    Firewood(w, nullptr, {9, 0, -9}, 20);
    Firewood(w, nullptr, {11.5f, 0, -7.5f}, 75);
    for (const Ref<GameObject>& row : b.questRows) {
        if (!row) continue;
        std::vector<Vec3> fires;
        for (Transform* t : row->transform().children())
            if (t->gameObject().name.starts_with("SignalFire")) fires.push_back(t->position());
        for (const Vec3& at : fires)
            Firewood(w, row.get(), at + Vec3(2.2f, 0, 0), 30);
    }
}

// A deer grazing near the first row's trail, which looks up when the player comes close.
void GrazingDeer(World& w) {
    GameObject& deer = level::Place(w, "GrazingDeer", "Untagged", {49, 0, -13});
    deer.transform().setEulerAngles({0, 200, 0});
    GameObject& model = level::Make(w, "Model", &deer);
    AnimalLooks::Dress(model, "Deer");
    auto& clips = deer.AddComponent<Animation>();
    clips.AddClip("Kang|Eat", 1.5f);
    clips.AddClip("Kang|IdleB", 2.0f);
    clips.clip = "Kang|Eat";
    auto& near = deer.AddComponent<SphereCollider>();
    near.isTrigger = true;
    near.radius = 6;
    deer.AddComponent<FoodScript>();
}

// The rows' things to find carry the marker that ties them to the quest controller.
void Findables(const GamePlayBuild& b) {
    for (const Ref<GameObject>& row : b.questRows) {
        if (!row) continue;
        for (Transform* t : row->transform().children()) {
            GameObject& o = t->gameObject();
            if (o.CompareTag("CheckPoint") &&
                (o.name.starts_with("Treasure") || o.name.starts_with("Panther") ||
                 o.name.starts_with("Ball") || o.name.starts_with("TrappedCub")))
                o.AddComponent<Findable>();
        }
    }
}

}  // namespace

void BuildProps(GamePlayBuild& b) {
    World& w = b.world;
    // Before the loops start, so a level opened with sound off stays silent from its first frame.
    InterfaceSounds::AddTo(w);
    GameObject& sounds = level::Make(w, "SoundManager");
    auto& source = sounds.AddComponent<AudioSource>();
    source.playOnAwake = false;
    auto& manager = sounds.AddComponent<SoundManager>();
    manager.WoodSound = SoundBank::Get("ImpactWood");
    manager.MetalSound = SoundBank::Get("ImpactMetal");
    manager.GrassSound = SoundBank::Get("ImpactGrass");
    manager.TreeSound = SoundBank::Get("ImpactGrass");  // set for completeness; the rules never pick it
    manager.BuildingHitSound = SoundBank::Get("ImpactBuilding");
    manager.CarHitSound = SoundBank::Get("ImpactCar");
    manager.AS = &source;

    const bool city = SavedSettings::Get(w, keys::Scene) == 1;
    if (city) {
        CityProps(w, manager);
    } else {
        JunglePlants(b.scenery);
        Firewoods(w, b);
        GrazingDeer(w);
    }
    Findables(b);

    // The world's own air (the jungle's breeze, insects and birds, or the city's traffic) and
    // the level's tune under it.
    Loop(w, city ? "AmbientCity" : "AmbientJungle", 0.5f);
    Loop(w, "MusicLevel", 0.22f);

    // The city's streets and pavements sound paved under the paws.
    for (GameObject* who : {b.player, b.cub}) {
        if (!who) continue;
        auto& steps = who->AddComponent<Footsteps>();
        for (const auto& [centre, half] : b.paved)
            steps.AddPavement(centre, half);
        who->AddComponent<BumpSounds>();
    }
    GameObject& moments = level::Make(w, "LevelSounds");
    auto& momentsSource = moments.AddComponent<AudioSource>();
    momentsSource.playOnAwake = false;
    auto& jingles = moments.AddComponent<LevelSounds>();
    jingles.source = &momentsSource;
    for (GameObject* who : {b.player, b.cub})
        if (auto* st = who ? who->GetComponent<StatusC>() : nullptr) jingles.players.emplace_back(*st);

    level::Make(w, "MinimapToggle").AddComponent<MinimapOnOffC>().minimapCam = b.mapPanel;
}

}  // namespace aq
