/*
 * Registers a pack's four fields by name, so that code working through reflection can reach them.
 */
#include "survival/PackInfo.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace aq {

void PackInfo::Reflect(Fields<PackInfo>& r) {
    r.field("PackID", &PackInfo::PackID);
    r.field("AdsToWatch", &PackInfo::AdsToWatch);
    r.field("infoField", &PackInfo::infoField);
    r.field("Btn", &PackInfo::Btn);
}

}  // namespace aq
