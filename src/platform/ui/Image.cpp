/*
 * Registers the image's sprite and fill settings by name.
 */
#include "platform/ui/Image.h"

namespace aq {

AQ_REGISTER(Image) {
    r.field("sprite", &Image::sprite);
    r.field("fillMethod", &Image::fillMethod);
    r.field("fillOrigin", &Image::fillOrigin);
    r.field("fillClockwise", &Image::fillClockwise);
    // Registered through a getter and setter because the member is a UnitFloat while the property
    // is a plain float.
    r.property(
        "fillAmount", [](const Image& i) { return i.fillAmount.value(); },
        [](Image& i, float v) { i.fillAmount = v; });
    r.field("preserveAspect", &Image::preserveAspect);
}

}  // namespace aq
