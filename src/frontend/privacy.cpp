/*
 * Decides at start from the saved policy value whether the notice is up, and handles its agree,
 * link and quit actions.
 */
#include "frontend/privacy.h"

#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"

namespace aq {

AQ_REGISTER(privacy) {
    r.field("priv_Policy", &privacy::priv_Policy);
    r.method("Agree", &privacy::Agree);
    r.method("link", &privacy::link);
    r.method("Exit", &privacy::Exit);
}

void privacy::Start() {
    Widgets::Show(priv_Policy, SavedSettings::Get(world(), keys::Policy) == 1);
}

void privacy::Agree() {
    // Start shows the notice only for the value 1, so storing 2 keeps it hidden at later starts.
    SavedSettings::Set(world(), keys::Policy, 2);
    Widgets::Show(priv_Policy, false);
}

void privacy::link() {
    if (Services* s = world().services()) s->links().OpenURL(SavedSettings::Get(world(), keys::PrivacyLink));
}

void privacy::Exit() {
    if (Services* s = world().services()) s->app().Quit();
}

}  // namespace aq
