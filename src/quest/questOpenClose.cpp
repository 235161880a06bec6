/*
 * Toggles the quest tray: OpenClose flips the state and plays the slide at once, while
 * ChangeSprite swaps the button's image 1.5 seconds later.
 */
#include "quest/questOpenClose.h"

#include "core/Widgets.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace aq {

AQ_REGISTER(questOpenClose) {
    r.field("anim", &questOpenClose::anim);
    r.field("isOpen", &questOpenClose::isOpen);
    r.field("questTray", &questOpenClose::questTray);
    r.field("openCloseBtn", &questOpenClose::openCloseBtn);
    r.method("OpenClose", &questOpenClose::OpenClose);
}

void questOpenClose::Start() {
    if (!anim) anim = GetComponent<Animator>();
}

void questOpenClose::OpenClose() {
    // Read before the flip: an open tray plays "QuestSlide" and then gets sprite 1, a closed one
    // "QuestSlideR" and sprite 0.
    const bool wasOpen = isOpen;
    isOpen = !isOpen;
    if (anim) anim->Play(wasOpen ? "QuestSlide" : "QuestSlideR");
    // Each press changes the image after its own wait, so the last press's image stays.
    StartRoutine(ChangeSprite(wasOpen ? 1 : 0));
}

Routine questOpenClose::ChangeSprite(int index) {
    co_await Wait(1.5);
    // A tray list with too few sprites leaves the image as it is.
    if (index >= static_cast<int>(questTray.size())) co_return;
    if (Image* image = openCloseBtn ? Widgets::ImageOn(&openCloseBtn->gameObject()) : nullptr)
        image->sprite = questTray[static_cast<size_t>(index)];
}

}  // namespace aq
