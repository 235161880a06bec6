/*
 * Exposes the hint record's three fields to reflection under their names.
 */
#include "quest/extraInfo.h"

#include "platform/engine/GameObject.h"

namespace aq {

void extraInfo::Reflect(Fields<extraInfo>& r) {
    r.field("levelNo", &extraInfo::levelNo);
    r.field("instruction", &extraInfo::instruction);
    r.field("Hand", &extraInfo::Hand);
}

}  // namespace aq
