#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "frontend/SoundBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Light.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/World.h"

namespace aq {

void BuildSky(GamePlayBuild& b) {
    GameObject& sun = level::Make(b.world, "Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    level::Make(b.world, "Environment").AddComponent<RenderSettings>();
    // The jungle's breeze, insects and birds, and the level's tune under them.
    for (const char* loop : {"AmbientJungle", "MusicLevel"}) {
        auto& sound = level::Make(b.world, loop).AddComponent<AudioSource>();
        sound.clip = SoundBank::Get(loop);
        sound.loop = true;
        sound.volume = loop[0] == 'A' ? 0.5f : 0.22f;
    }
}

}  // namespace aq
