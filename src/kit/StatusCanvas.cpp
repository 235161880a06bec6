/*
 * Mirrors a StatusC in bars and texts. Start draws everything once; afterwards Update compares
 * health, maximum health and mana with the last drawn values, while experience and level change
 * only through RefreshExp. ClearHealth raises cleared_, which freezes the health display until the
 * status is no longer dead.
 */
#include "kit/StatusCanvas.h"

#include <string>

#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(StatusCanvas) {
    r.field("status", &StatusCanvas::status);
    r.field("hpBar", &StatusCanvas::hpBar);
    r.field("mpBar", &StatusCanvas::mpBar);
    r.field("expBar", &StatusCanvas::expBar);
    r.field("hpText", &StatusCanvas::hpText);
    r.field("lvText", &StatusCanvas::lvText);
    r.method("RefreshExp", &StatusCanvas::RefreshExp);
    r.method("RefreshHealth", &StatusCanvas::RefreshHealth);
    r.method("ClearHealth", &StatusCanvas::ClearHealth);
}

namespace {
// A maximum of zero gives an empty bar instead of a division by zero; 30 of 120 gives 0.25.
float Fraction(float v, float max) {
    return max > 0 ? v / max : 0.0f;
}  // the image clamps to 0..1
}  // namespace

void StatusCanvas::Start() {
    if (!status) status = GetComponent<StatusC>();
    // Sent before the two refreshes so that they can draw the loaded stats.
    gameObject().SendMessage("setStatus", false);
    RefreshExp();
    RefreshHealth();
}

void StatusCanvas::Update() {
    StatusC* st = status.get();
    if (!st) return;
    // Redrawn only on change: the text would otherwise be rebuilt every frame.
    bool changed = st->health != shownHealth_ || st->maxHealth != shownMaxHealth_ || st->mana != shownMana_;
    // While the display is cleared, changed numbers are ignored and only revival causes a redraw.
    if (cleared_ ? !st->dead : changed) RefreshHealth();
}

void StatusCanvas::RefreshHealth() {
    StatusC* st = status.get();
    if (!st) return;
    // After death the display stays as the death left it until the character is revived.
    if (st->dead && cleared_) return;
    // A cleared display gets this far only when the character is alive again, so normal updates
    // resume.
    cleared_ = false;
    shownHealth_ = st->health;
    shownMaxHealth_ = st->maxHealth;
    shownMana_ = st->mana;
    if (hpBar)
        hpBar->fillAmount = Fraction(static_cast<float>(st->health), static_cast<float>(st->maxHealth));
    if (mpBar) mpBar->fillAmount = Fraction(st->mana, static_cast<float>(st->maxMana));
    if (hpText) hpText->text = std::to_string(st->health) + "/" + std::to_string(st->maxHealth);
}

// The mana bar keeps its last fill.
void StatusCanvas::ClearHealth() {
    cleared_ = true;
    if (hpBar) hpBar->fillAmount = 0.0f;
    if (hpText) hpText->text.clear();
}

void StatusCanvas::RefreshExp() {
    StatusC* st = status.get();
    if (!st) return;
    if (expBar) expBar->fillAmount = Fraction(static_cast<float>(st->exp), static_cast<float>(st->maxExp));
    if (lvText) lvText->text = std::to_string(st->level);
}

}  // namespace aq
