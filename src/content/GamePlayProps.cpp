// The level's sounds and small helpers: the impact sounds picked by the name of what is hit (the
// city's props and the jungle's trees made solid or brushable for them, the trees shaking), the
// player's steps and bumps, the jingles and animals' calls, the world's ambient loop and the
// level's tune, the interface's clicks, and M to show or hide the minimap.
#include <string>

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
#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "status/StatusC.h"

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

}  // namespace

void BuildProps(GamePlayBuild& b) {
    World& w = b.world;
    // Before the loops start, so a level opened with sound off stays silent from its first frame.
    InterfaceSounds::AddTo(w);
    GameObject& sounds = level::Make(w, "SoundManager");
    auto& source = sounds.AddComponent<AudioSource>();
    source.playOnAwake = false;
    auto& manager = sounds.AddComponent<SoundManager>();
    manager.WoodSound = AudioClip::Noise("wood", 0.18f, 0.5f, 18, 3);
    manager.MetalSound = AudioClip::Sweep("metal", 1800, 900, 0.25f, 0.35f);
    manager.GrassSound = AudioClip::Noise("grass", 0.3f, 0.25f, 8, 5);
    manager.TreeSound = AudioClip::Noise("tree", 0.3f, 0.3f, 6, 7);
    manager.BuildingHitSound = AudioClip::Noise("building", 0.35f, 0.6f, 10, 9);
    manager.CarHitSound = AudioClip::Sweep("car", 400, 150, 0.3f, 0.5f);
    manager.AS = &source;

    const bool city = SavedSettings::Get(w, keys::Scene) == 1;
    if (city)
        CityProps(w, manager);
    else
        JunglePlants(b.scenery);

    // The world's own air (the jungle's breeze, insects and birds, or the city's traffic) and
    // the level's tune under it.
    Loop(w, city ? "AmbientCity" : "AmbientJungle", 0.5f);
    Loop(w, "MusicLevel", 0.22f);

    for (GameObject* who : {b.player, b.cub}) {
        if (!who) continue;
        who->AddComponent<Footsteps>();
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
