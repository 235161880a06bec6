#include "frontend/LoadingDelay.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFactory.h"

namespace aq {

namespace {

void BuildLoading(World& w) {
    auto& settings = w.CreateObject("Environment").AddComponent<RenderSettings>();
    settings.skyColor = Color{0.12f, 0.2f, 0.14f, 1};
    GameObject& canvas = UIFactory::CreateCanvas(w, "Canvas").gameObject();
    UIFactory::CreateText(canvas, "LoadingText", "Loading...", UIPlace::At({0.5f, 0.5f}, {0, 0}, {800, 120}),
                          64);
    w.CreateObject("Loader").AddComponent<LoadingDelay>();
}

const bool registered = (Scenes::Register("Loading", BuildLoading), true);

}  // namespace
}  // namespace aq
