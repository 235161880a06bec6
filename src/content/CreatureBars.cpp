/*
 * Hangs a small world-space health bar over a character: HeightOf can supply the height, and
 * Attach builds the canvas as the character's child, then gives its level text and red fill to a
 * HealthBar1 added there.
 */
#include "content/CreatureBars.h"

#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIRect.h"
#include "status/HealthBar1.h"

namespace aq {

// The model may sit on a child, but the controller is looked for on the object itself. A model of
// size 2 under a world scale of 1.5 gives 2 * 1.5 * 0.85 = 2.55.
float CreatureBars::HeightOf(const GameObject& o) {
    // A creature model of length L stands about 0.85 L high.
    if (const auto* look = o.GetComponentInChildren<Visual>(); look && look->mesh == MeshKind::Model)
        return look->size.y * look->transform().lossyScale().y * 0.85f;
    if (const auto* body = o.GetComponent<CharacterController>()) return body->height;
    return 1.0f;
}

// Each call adds another canvas and another HealthBar1, so call it once per character.
GameObject& CreatureBars::Attach(GameObject& character, float height, int maxLevel) {
    World& w = character.world();
    Canvas& canvas = UIFactory::CreateCanvas(w, "HealthCanvas");
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.worldScale = 0.006f;
    GameObject& bar = canvas.gameObject();
    bar.transform().SetParent(&character.transform(), false);
    bar.transform().setLocalPosition({0, height + 0.45f, 0});
    UIRect& root = *bar.GetComponent<UIRect>();
    root.sizeDelta = {190, 44};
    root.pivot = {0.5f, 0.5f};
    // The level in a dark badge on the left, the health in a red fill on the right.
    UIFactory::CreateImage(bar, "Back", UIPlace::Fill(), {0.05f, 0.05f, 0.05f, 0.8f});
    UIFactory::CreateImage(bar, "Badge", UIPlace::At({0, 0.5f}, {2, 0}, {44, 40}), {0.2f, 0.2f, 0.25f, 1});
    Text& level = UIFactory::CreateText(bar, "Level", "1", UIPlace::At({0, 0.5f}, {2, 0}, {44, 40}), 30);
    // The fill starts at 50, clear of the badge that ends at 2 + 44 = 46, and stops at 186 of the
    // bar's 190.
    Image& fill = UIFactory::CreateImage(bar, "Fill", UIPlace::At({0, 0.5f}, {50, 0}, {136, 32}),
                                         {0.9f, 0.15f, 0.1f, 1});
    fill.fillMethod = FillMethod::Horizontal;
    auto& health = character.AddComponent<HealthBar1>();
    health.MaxLevel = maxLevel;
    health.LevelText = &level;
    health._healthSlider = &fill;
    return bar;
}

}  // namespace aq
