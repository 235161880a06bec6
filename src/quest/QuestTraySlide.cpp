/*
 * Places the tray on each update from the animator's state and state time, keeping no progress of
 * its own; in any other state the tray is left where it is.
 */
#include "quest/QuestTraySlide.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIRect.h"

namespace aq {

AQ_REGISTER(QuestTraySlide) {
    r.field("anim", &QuestTraySlide::anim);
    r.field("tray", &QuestTraySlide::tray);
    r.field("openAt", &QuestTraySlide::openAt);
    r.field("closedAt", &QuestTraySlide::closedAt);
    r.field("seconds", &QuestTraySlide::seconds);
}

void QuestTraySlide::Update() {
    if (!anim || !tray) return;
    const bool closing = anim->IsInState("QuestSlide");
    if (!closing && !anim->IsInState("QuestSlideR")) return;
    // With seconds at 1.5, a state time of 0.75 gives k = 0.5, halfway; the 0.01 floor prevents
    // division by zero.
    const float k = std::clamp(anim->stateTime() / std::max(seconds, 0.01f), 0.0f, 1.0f);
    const Vec2 from = closing ? openAt : closedAt, to = closing ? closedAt : openAt;
    tray->anchoredPosition = from + (to - from) * k;
}

}  // namespace aq
