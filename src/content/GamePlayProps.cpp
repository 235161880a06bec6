// The level's small helpers: the impact sounds picked by the name of what is hit, and M to show
// or hide the minimap.
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "frontend/MinimapOnOffC.h"
#include "frontend/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"

namespace aq {

void BuildProps(GamePlayBuild& b) {
    GameObject& sounds = level::Make(b.world, "SoundManager");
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

    level::Make(b.world, "MinimapToggle").AddComponent<MinimapOnOffC>().minimapCam = b.mapPanel;
}

}  // namespace aq
