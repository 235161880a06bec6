/*
 * Walks a new player through a list of steps, one typed text at a time. Start clears the steps'
 * objects from view, places the first character and launches step 0; from then on Next stops the
 * typist and starts the following step. After the last step Next records the tutorial as seen and
 * loads the "Loading" scene, which SkipTutorial does at once.
 */
#include "quest/Tutorial.h"

#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "quest/QuestManager.h"

namespace aq {

AQ_REGISTER(Tutorial) {
    r.field("DialoguesPnl", &Tutorial::DialoguesPnl);
    r.field("DialogueBox", &Tutorial::DialogueBox);
    r.field("dialogue", &Tutorial::dialogue);
    r.field("InfoPnl", &Tutorial::InfoPnl);
    r.field("Nextbtn", &Tutorial::Nextbtn);
    r.field("Discription", &Tutorial::Discription);
    r.field("x", &Tutorial::x);
    r.field("ins", &Tutorial::ins);
    r.method("Next", &Tutorial::Next);
    r.method("SkipTutorial", &Tutorial::SkipTutorial);
}

void Tutorial::Start() {
    QuestManager* q = QuestManager::ins.get();
    if (q) Widgets::Show(q->pauseBtn, false);
    for (const BtnsInfo& step : ins)
        Widgets::Show(step.Obj, false);
    if (q && !q->Player.empty() && q->Player[0]) {
        GameObject& c0 = *q->Player[0];
        c0.SetActive(true);
        if (!q->Quest.empty() && q->Quest[0].Quest)
            c0.transform().setPosition(q->Quest[0].Quest->transform().position());
    }
    typing_ = StartRoutine(Step(0));
}

Routine Tutorial::Step(int a) {
    if (a < 0 || a >= static_cast<int>(ins.size())) co_return;
    const size_t n = static_cast<size_t>(a);
    // Only the previous hand and the panel are hidden; the earlier step's Obj stays shown beside
    // the new one.
    if (a > 0) {
        Widgets::Show(ins[n - 1].animatedHand, false);
        Widgets::Show(InfoPnl, false);
    }
    Widgets::Show(ins[n].Obj, true);
    Widgets::Show(ins[n].animatedHand, true);
    Widgets::Show(InfoPnl, true);
    Widgets::SetText(Discription, "");
    // Copied, so the typing does not depend on ins staying unchanged between waits.
    const std::string text = ins[n].info;
    std::string shown;
    for (char ch : text) {
        shown += ch;
        Widgets::SetText(Discription, shown);
        co_await Wait(0.0002);
    }
    Widgets::Show(Nextbtn, true);
}

void Tutorial::Next() {
    ++x;
    Widgets::Show(Nextbtn, false);
    // A press while a step still types (only a script can) must not leave two typists at work.
    StopRoutine(typing_);
    // With five steps, the first four presses bring x to 1 to 4 and start a step; the fifth makes
    // it 5 and ends the tutorial.
    if (x < static_cast<int>(ins.size())) {
        typing_ = StartRoutine(Step(x));
        return;
    }
    gameObject().SetActive(false);
    if (!ins.empty()) Widgets::Show(ins.back().animatedHand, false);
    World& w = world();
    w.time.timeScale = 1;
    SavedSettings::Set(w, keys::Tutorial, 1);
    w.LoadScene("Loading");
}

void Tutorial::SkipTutorial() {
    SavedSettings::Set(world(), keys::Tutorial, 1);
    world().LoadScene("Loading");
}

}  // namespace aq
