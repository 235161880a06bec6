/*
 * Reads the gait flag of whichever character is played, shows the button for the other gait, and
 * passes a press on to that character's animation component.
 */
#include "combat/GaitButtons.h"

#include "combat/PlayerAnimationC.h"
#include "combat/PlayerKinetraAnimationC.h"
#include "platform/engine/GameObject.h"
#include "quest/QuestManager.h"

namespace aq {

AQ_REGISTER(GaitButtons) {
    r.field("runBtn", &GaitButtons::runBtn);
    r.field("walkBtn", &GaitButtons::walkBtn);
    r.field("player", &GaitButtons::player);
    r.field("cub", &GaitButtons::cub);
    r.method("Run", &GaitButtons::Run);
    r.method("Walk", &GaitButtons::Walk);
}

bool GaitButtons::CubPlays() const {
    const QuestManager* q = QuestManager::ins.get();
    // Without a cub or a quest manager the player's flag is used.
    return cub && q && q->C_Player == 1;
}

bool GaitButtons::Running() const {
    return CubPlays() ? PlayerKinetraAnimationC::isRunning : PlayerAnimationC::isRunning;
}

void GaitButtons::Update() {
    const bool running = Running();
    // The run button shows while walking and the walk button while running; SetActive is called
    // only when the state differs.
    if (runBtn && runBtn->activeSelf() == running) runBtn->SetActive(!running);
    if (walkBtn && walkBtn->activeSelf() != running) walkBtn->SetActive(running);
}

void GaitButtons::Run() {
    // Turn flips the gait, so an already running character must not reach it.
    if (!Running()) Turn();
    Update();
}

void GaitButtons::Walk() {
    if (Running()) Turn();
    Update();
}

void GaitButtons::Turn() {
    if (CubPlays()) {
        if (auto* states = cub->GetComponent<PlayerKinetraAnimationC>()) states->RunOrWalk();
        return;
    }
    auto* clips = player ? player->GetComponent<PlayerAnimationC>() : nullptr;
    if (!clips) return;
    if (PlayerAnimationC::isRunning)
        clips->walkBtnPressed();
    else
        clips->runBtnPressed();
}

}  // namespace aq
