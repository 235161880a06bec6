/*
 * Sets up clip mixing once at start, taking the model from StatusC when none is assigned.
 */
#include "combat/UpperBodyAnimationMixC.h"

#include "combat/AnimDrive.h"
#include "platform/engine/GameObject.h"
#include "status/StatusC.h"

namespace aq {

AQ_REGISTER(UpperBodyAnimationMixC) {
    r.field("mainModel", &UpperBodyAnimationMixC::mainModel);
    r.field("upperBody", &UpperBodyAnimationMixC::upperBody);
    r.field("animationFile", &UpperBodyAnimationMixC::animationFile);
}

void UpperBodyAnimationMixC::Start() {
    if (!mainModel)
        if (auto* st = GetComponent<StatusC>()) mainModel = st->mainModel;
    if (!upperBody) return;
    for (const std::string& clip : animationFile) {
        // The first empty name ends the list: {"a", "", "b"} mixes only "a", and the default
        // single empty entry mixes nothing.
        if (clip.empty()) break;
        AnimDrive::MixClip(mainModel.get(), clip, upperBody.get());
    }
}

}  // namespace aq
