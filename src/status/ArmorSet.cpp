/*
 * Lists the set's parts and price for reflection under string names.
 */
#include "status/ArmorSet.h"

#include "platform/engine/GameObject.h"

namespace aq {

void ArmorSet::Reflect(Fields<ArmorSet>& r) {
    r.field("armoreParts", &ArmorSet::armoreParts);
    r.field("Price", &ArmorSet::Price);
}

}  // namespace aq
