#include "frontend/Scroll_Uv.h"

#include "platform/engine/GameObject.h"

#include "platform/engine/Time.h"
#include "platform/engine/Visual.h"

namespace aq {

AQ_REGISTER(Scroll_Uv) {
    r.field("scrollSpeed_X", &Scroll_Uv::scrollSpeed_X);
    r.field("scrollSpeed_Y", &Scroll_Uv::scrollSpeed_Y);
}

void Scroll_Uv::Update() {
    Visual* look = GetComponent<Visual>();
    if (!look) return;
    // From the elapsed time, not summed frame by frame: no drift, and a pause holds it still.
    const float t = static_cast<float>(time().time);
    look->textureOffset = Vec2(t * scrollSpeed_X, t * scrollSpeed_Y);
}

}  // namespace aq
