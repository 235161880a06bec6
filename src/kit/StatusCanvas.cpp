#include "kit/StatusCanvas.h"

#include <algorithm>
#include <string>

#include "platform/engine/World.h"
#include "status/StatusC.h"
#if __has_include("platform/ui/Image.h") && __has_include("platform/ui/Text.h")
#define AQ_KIT_HAS_UI 1
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#endif

namespace aq {

AQ_REGISTER(StatusCanvas) {
    r.field("status", &StatusCanvas::status);
#ifdef AQ_KIT_HAS_UI
    r.field("hpBar", &StatusCanvas::hpBar);
    r.field("mpBar", &StatusCanvas::mpBar);
    r.field("expBar", &StatusCanvas::expBar);
    r.field("hpText", &StatusCanvas::hpText);
    r.field("lvText", &StatusCanvas::lvText);
#endif
    r.method("UpdateExp", &StatusCanvas::UpdateExp);
    r.method("UpdateHealth", &StatusCanvas::UpdateHealth);
}

namespace {
float Fraction(float v, float max) { return max > 0 ? std::clamp(v / max, 0.0f, 1.0f) : 0.0f; }

// The player's saved stats are loaded when the display is set up; the loader is found by name
// so that the display works on any character, with or without one.
void LoadSavedStats(World& w, GameObject& self) {
    const ClassInfo* type = ClassInfo::Find("PlayerStatus");
    if (!type) return;
    Component* loader = self.GetComponent(*type);
    if (!loader) loader = w.FindObjectOfType(*type);
    if (!loader) return;
    Value args[] = {false};
    w.Call(*loader, "setStatus", args);
}
}  // namespace

void StatusCanvas::Start() {
    if (!status) status = GetComponent<StatusC>();
    LoadSavedStats(world(), gameObject());
    UpdateExp();
    UpdateHealth();
}

void StatusCanvas::Update() { UpdateHealth(); }

void StatusCanvas::UpdateHealth() {
    StatusC* st = status.get();
    // After death the bar stays as the death left it (empty, no text) until revival.
    if (!st || st->dead) return;
#ifdef AQ_KIT_HAS_UI
    if (hpBar) hpBar->fillAmount = Fraction(static_cast<float>(st->health), static_cast<float>(st->maxHealth));
    if (mpBar) mpBar->fillAmount = Fraction(st->mana, static_cast<float>(st->maxMana));
    if (hpText) hpText->text = std::to_string(st->health) + "/" + std::to_string(st->maxHealth);
#endif
}

void StatusCanvas::UpdateExp() {
    StatusC* st = status.get();
    if (!st) return;
#ifdef AQ_KIT_HAS_UI
    if (expBar) expBar->fillAmount = Fraction(static_cast<float>(st->exp), static_cast<float>(st->maxExp));
    if (lvText) lvText->text = std::to_string(st->level);
#endif
}

}  // namespace aq
