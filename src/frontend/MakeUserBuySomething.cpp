/*
 * Walks through Steps one element at a time, with x as the index of the next one. Start shows the
 * first, and each NextStep call shows the next and hides the one before. The call after the last
 * step writes 2 to F_Buy and switches this object off.
 */
#include "frontend/MakeUserBuySomething.h"

#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(MakeUserBuySomething) {
    r.field("Steps", &MakeUserBuySomething::Steps);
    r.field("x", &MakeUserBuySomething::x);
    r.method("NextStep", &MakeUserBuySomething::NextStep);
}

void MakeUserBuySomething::Start() {
    if (SavedSettings::Get(world(), keys::SailorsHat) == 1) SavedSettings::Set(world(), keys::SailorsHat, 0);
    NextStep();
}

void MakeUserBuySomething::NextStep() {
    const int i = x;
    const int count = static_cast<int>(Steps.size());
    // A negative x only counts up; with Steps empty, the call at 0 shows nothing and the next one
    // finishes.
    if (i <= 0) {
        if (i == 0 && count > 0) Widgets::Show(Steps[0], true);
    } else if (i < count) {
        Widgets::Show(Steps[static_cast<size_t>(i)], true);
        Widgets::Show(Steps[static_cast<size_t>(i - 1)], false);
    } else {
        SavedSettings::Set(world(), keys::F_Buy, 2);
        gameObject().SetActive(false);
    }
    ++x;
}

}  // namespace aq
