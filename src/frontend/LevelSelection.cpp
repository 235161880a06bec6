/*
 * Shows which quest rows are open and starts the chosen one. Refresh asks QuestProgress for the
 * furthest row and redraws the buttons, while OpenLevel lets QuestProgress decide again rather
 * than trusting the button's state.
 */
#include "frontend/LevelSelection.h"

#include "core/Widgets.h"
#include "frontend/QuestProgress.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

namespace aq {

AQ_REGISTER(LevelSelection) {
    r.field("LevelButtons", &LevelSelection::LevelButtons);
    r.field("unlockLevels", &LevelSelection::unlockLevels);
    r.field("lockedMsg", &LevelSelection::lockedMsg);
    r.field("reached", &LevelSelection::reached);
    r.method("OpenLevel", &LevelSelection::OpenLevel);
    r.method("GotoHome", &LevelSelection::GotoHome);
    r.method("Refresh", &LevelSelection::Refresh);
}

void LevelSelection::Start() {
    Refresh();
}

void LevelSelection::Refresh() {
    reached = QuestProgress::Update(world());
    for (size_t i = 0; i < LevelButtons.size(); ++i) {
        const Ref<Button>& button = LevelButtons[i];
        if (!button) continue;
        // Rows count from zero and labels from one: reached 2 opens rows 0, 1 and 2, shown as
        // Quest 1 to Quest 3.
        const bool open = static_cast<int>(i) <= reached;
        // The size test keeps the lookup in range when there are fewer levels than buttons.
        const int level = i < unlockLevels.size() ? unlockLevels[i] : 0;
        button->interactable = open;
        Widgets::SetText(&button->gameObject(), open ? "Quest " + std::to_string(i + 1)
                                                     : "Unlocks at Level " + std::to_string(level));
    }
}

void LevelSelection::OpenLevel(int row) {
    // A refused row loads nothing and only brings up the locked message.
    if (!QuestProgress::Choose(world(), row)) {
        Widgets::Show(lockedMsg, true);
        return;
    }
    world().LoadScene("Loading");
}

void LevelSelection::GotoHome() {
    world().LoadScene("MainMenu");
}

}  // namespace aq
