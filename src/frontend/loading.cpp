/*
 * Shows the banner while the component is enabled and loads the configured scene once the delay
 * after Start has run out. Tips are filled in separately, by showTips.
 */
#include "frontend/loading.h"

#include "core/Widgets.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"

namespace aq {

AQ_REGISTER(loading) {
    r.field("Tips", &loading::Tips);
    r.field("tipsTextField", &loading::tipsTextField);
    r.field("tipsPnl", &loading::tipsPnl);
    r.field("LoadingBar", &loading::LoadingBar);
    r.field("sceneToLoad", &loading::sceneToLoad);
    r.field("delay", &loading::delay);
    r.method("showTips", &loading::showTips);
}

void loading::OnEnable() {
    if (Services* s = world().services()) s->ads().ShowBanner(kBannerPlacement);
}

void loading::OnDisable() {
    if (Services* s = world().services()) s->ads().HideBanner();
}

void loading::Start() {
    StartRoutine(OpenLater());
}

void loading::showTips() {
    if (Tips.empty()) return;
    // Both ends of the range can be drawn, hence the minus one: three tips give 0, 1 or 2. The
    // empty check above keeps the upper end from becoming -1.
    const int pick = random().RangeInt(0, static_cast<int>(Tips.size()) - 1);
    Widgets::SetText(tipsTextField, Tips[static_cast<size_t>(pick)]);
}

Routine loading::OpenLater() {
    co_await Wait(delay);
    world().LoadScene(sceneToLoad);
}

}  // namespace aq
