/*
 * Ties HideBanner to the click of the button on the same object, and passes it to the advertising
 * service when the world has services.
 */
#include "frontend/Ad.h"

#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"

namespace aq {

AQ_REGISTER(Ad) {
    r.field("argu", &Ad::argu);
    r.method("HideBanner", &Ad::HideBanner);
}

void Ad::Awake() {
    Button* button = GetComponent<Button>();
    if (!button) {
        log().Write("Please put Ad on a button (" + gameObject().name + ")");
        return;
    }
    // The Ref is tested at each click, since the button may outlive this component.
    button->AddListener([self = Ref<Ad>(this)] {
        if (self && self->isActiveAndEnabled()) self->HideBanner();
    });
}

void Ad::HideBanner() {
    if (Services* s = world().services()) s->ads().HideBanner();
}

}  // namespace aq
