/*
 * Awake picks the level and writes it into the StatusC on the same object, then copies the
 * resulting health. Update reads that StatusC and eases the slider's fill towards the current
 * share of health. Without a StatusC, Awake logs a message and Update does nothing.
 */
#include "status/HealthBar1.h"

#include <string>

#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(HealthBar1) {
    r.field("LevelText", &HealthBar1::LevelText);
    r.field("_healthSlider", &HealthBar1::_healthSlider);
    r.field("_currentHealth", &HealthBar1::_currentHealth);
    r.field("_maxHealth", &HealthBar1::_maxHealth);
    r.field("MaxLevel", &HealthBar1::MaxLevel);
    r.field("level", &HealthBar1::level);
}

void HealthBar1::Awake() {
    // MaxLevel itself is never drawn.
    level = MaxLevel <= 1 ? 1 : random().RangeInt(1, MaxLevel - 1);
    if (LevelText) LevelText->text = std::to_string(level);
    status_ = GetComponent<StatusC>();
    StatusC* s = status_.get();
    if (!s) {
        log().Write("Please put HealthBar1 on the object of its character's StatusC (" + gameObject().name +
                    ")");
        return;
    }
    s->level = level;
    // The maximum is raised before health is copied from it, so the character starts full: at
    // level 4 a maximum of 100 becomes 140, and health 140.
    s->maxHealth += 10 * level;
    s->health = s->maxHealth;
    s->atk = level;
    _currentHealth = s->health;
    _maxHealth = static_cast<float>(s->maxHealth);
}

void HealthBar1::Update() {
    const StatusC* s = status_.get();
    // At full health nothing moves: a character healed back to full keeps the fill it had.
    if (!s || s->health >= s->maxHealth) return;
    _currentHealth = s->health;
    if (!_healthSlider) return;
    const float target = static_cast<float>(_currentHealth) / _maxHealth;
    // Closes part of the gap each time: a fixed step of 0.02 gives 0.05, so a fill of 1 heading
    // for 0.5 becomes 0.975.
    _healthSlider->fillAmount = math::Lerp(_healthSlider->fillAmount, target, 2.5f * time().fixedDeltaTime);
}

}  // namespace aq
