#include "content/LoadingDelay.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"

namespace aq {

namespace {

void BuildLoading(World& w) {
    GameObject& canvas = w.CreateObject("Canvas");
    w.CreateObject("LoadingText", &canvas.transform());
    w.CreateObject("Loader").AddComponent<LoadingDelay>();
}

const bool registered = (Scenes::Register("Loading", BuildLoading), true);

}  // namespace
}  // namespace aq
