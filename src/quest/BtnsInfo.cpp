/*
 * Exposes the fields of one tutorial step to reflection under their member names.
 */
#include "quest/BtnsInfo.h"

#include "platform/engine/GameObject.h"

namespace aq {

void BtnsInfo::Reflect(Fields<BtnsInfo>& r) {
    r.field("Obj", &BtnsInfo::Obj);
    r.field("animatedHand", &BtnsInfo::animatedHand);
    r.field("info", &BtnsInfo::info);
}

}  // namespace aq
