#include "survival/CharacterEffects.h"

#include <cmath>

#include "core/Widgets.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleField.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "survival/GamePlay.h"

namespace aq {

AQ_REGISTER(CharacterEffects) {
    r.field("dust", &CharacterEffects::dust);
    r.field("prints", &CharacterEffects::prints);
    r.field("splash", &CharacterEffects::splash);
    r.field("meal", &CharacterEffects::meal);
    r.field("drink", &CharacterEffects::drink);
    r.field("game", &CharacterEffects::game);
    r.field("runSpeed", &CharacterEffects::runSpeed);
    r.field("walkSpeed", &CharacterEffects::walkSpeed);
    r.property(
        "swimming", [](const CharacterEffects& c) { return c.swimming(); }, nullptr);
}

void CharacterEffects::Start() {
    last_ = transform().position();
    for (const Ref<ParticleEmitter>* e : {&dust, &prints, &splash, &meal, &drink})
        Set(*e, false);
}

// The emitter and the others on its object and below it (a splash's spray and its foam, the
// left and the right prints) go together.
void CharacterEffects::Set(const Ref<ParticleEmitter>& e, bool on) {
    if (!e || e->enabled() == on) return;
    for (ParticleEmitter* each : e->gameObject().GetComponentsInChildren<ParticleEmitter>(true))
        each->setEnabled(on);
}

namespace {
// Swimming or wading, the water splashes.
bool IsWater(const Collider& c) {
    return c.gameObject().CompareTag("Swim") || c.gameObject().CompareTag("Water");
}
}  // namespace

void CharacterEffects::OnTriggerEnter(Collider& other) {
    if (IsWater(other)) ++inWater_;
}

void CharacterEffects::OnTriggerExit(Collider& other) {
    if (IsWater(other) && inWater_ > 0) --inWater_;
}

void CharacterEffects::Update() {
    const Vec3 at = transform().position();
    const Vec3 step = at - last_;
    last_ = at;
    const ParticleField* field = world().findSystem<ParticleField>();
    const float dt = time().deltaTime;
    if (!field || !field->simulate || dt <= 0) return;
    const float speed = glm::length(Vec2(step.x, step.z)) / dt;
    // A meal or a drink is under way while its button is up and not pressable.
    const auto busy = [](const Ref<GameObject>& button) {
        if (!button || !Widgets::Shown(button)) return false;
        const Button* b = button->GetComponent<Button>();
        return b && !b->interactable;
    };
    const bool eating = game && busy(game->EatBtn);
    const bool drinking = game && busy(game->DrinkBtn);
    Set(splash, swimming() && !drinking);
    // Not while it jumps or falls.
    const bool onLand = !swimming() && std::abs(step.y) < 3 * dt;
    Set(dust, onLand && speed > runSpeed);
    Set(prints, onLand && speed > walkSpeed);
    Set(meal, eating);
    Set(drink, drinking);
}

}  // namespace aq
