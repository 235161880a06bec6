#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "platform/engine/Light.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/World.h"

namespace aq {

void BuildSky(GamePlayBuild& b) {
    GameObject& sun = level::Make(b.world, "Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    // A blue sky with drifting clouds over a pale haze; the fog takes the haze's colour, so the
    // far hills fade into the horizon.
    auto& env = level::Make(b.world, "Environment").AddComponent<RenderSettings>();
    env.skyGradient = true;
    env.skyColor = {0.3f, 0.53f, 0.85f, 1};
    env.fogColor = {0.72f, 0.81f, 0.88f, 1};
    env.fogDensity = 0.0075f;
    env.cloudCover = 0.55f;
}

}  // namespace aq
