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
    level::Make(b.world, "Environment").AddComponent<RenderSettings>();
}

}  // namespace aq
