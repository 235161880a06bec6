/*
 * Shows the current quest's hint once and remembers that it was closed. Start passes the quest
 * index to CheckIfInfoAvailable, which picks the entry and either switches the object off or
 * starts GiveInfo; CloseInfo then hides the hint and saves the flag. Level links these steps: it
 * holds the entry's place in Info, not a quest number.
 */
#include "quest/extraInfoInsideGame.h"

#include <string>

#include "core/SaveKeys.h"
#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "platform/engine/DevLog.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "quest/QuestManager.h"

namespace aq {

AQ_REGISTER(extraInfoInsideGame) {
    r.field("Info", &extraInfoInsideGame::Info);
    r.field("infoPnl", &extraInfoInsideGame::infoPnl);
    r.field("InfoField", &extraInfoInsideGame::InfoField);
    r.field("waitTime", &extraInfoInsideGame::waitTime);
    r.field("Level", &extraInfoInsideGame::Level);
    r.method("CheckIfInfoAvailable", &extraInfoInsideGame::CheckIfInfoAvailable);
    // GiveInfo is a coroutine, so a call by name has to start it as a routine; the reply is an
    // empty string.
    r.method("GiveInfo", {}, [](extraInfoInsideGame& self, std::span<const Value>) {
        self.StartRoutine(self.GiveInfo());
        return std::string();
    });
    r.method("CloseInfo", &extraInfoInsideGame::CloseInfo);
}

void extraInfoInsideGame::Start() {
    QuestManager* q = QuestManager::ins.get();
    if (!q) {
        log().Write("extraInfoInsideGame: the level has no quest controller");
        return;
    }
    CheckIfInfoAvailable(q->currentQuest);
}

void extraInfoInsideGame::CheckIfInfoAvailable(int questIndex) {
    for (size_t i = 0; i < Info.size(); ++i) {
        if (Info[i].levelNo != questIndex) continue;
        Level = static_cast<int>(i);
        // The key is the hint's position, so two hints of one quest never share it.
        if (SavedSettings::GetInt(world(), keys::InfoPrefix + std::to_string(i)) == 1)
            gameObject().SetActive(false);
        else
            StartRoutine(GiveInfo());
        // The first match ends the search even when it was already seen, so a second hint for the
        // same quest is not reached.
        return;
    }
}

Routine extraInfoInsideGame::GiveInfo() {
    co_await Wait(waitTime);
    // Checked after the wait, as Level may have changed meanwhile.
    if (Level < 0 || Level >= static_cast<int>(Info.size())) co_return;
    const extraInfo& hint = Info[static_cast<size_t>(Level)];
    if (QuestManager* q = QuestManager::ins.get()) q->TagPlayer(false);
    Widgets::Show(infoPnl, true);
    Widgets::Show(hint.Hand, true);
    Widgets::SetText(InfoField, hint.instruction);
}

void extraInfoInsideGame::CloseInfo() {
    if (QuestManager* q = QuestManager::ins.get()) q->TagPlayer(true);
    gameObject().SetActive(false);
    Widgets::Show(infoPnl, false);
    if (Level >= 0 && Level < static_cast<int>(Info.size()))
        Widgets::Show(Info[static_cast<size_t>(Level)].Hand, false);
    Widgets::SetText(InfoField, "");
    // Saved on closing rather than on showing, so a hint left open is given again next time.
    SavedSettings::SetInt(world(), keys::InfoPrefix + std::to_string(Level), 1);
}

}  // namespace aq
