/*
 * On start, asks the world to destroy this object after selfdestruct_in; 0 skips the request.
 */
#include "frontend/SelfDestruct.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(SelfDestruct) {
    r.field("selfdestruct_in", &SelfDestruct::selfdestruct_in);
}

void SelfDestruct::Start() {
    if (selfdestruct_in != 0) world().Destroy(&gameObject(), selfdestruct_in);
}

}  // namespace aq
