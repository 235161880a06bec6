// Hints given once, some seconds into the quests where a new control first matters, with a hand
// by the control (under it where nothing else is) that covers no other control.
#include "content/GamePlayPieces.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "quest/extraInfoInsideGame.h"

namespace aq {
namespace {

GameObject& Hand(GameObject& parent, const char* name, const UIPlace& place) {
    GameObject& hand =
        UIFactory::CreateImage(parent, name, place, {1.0f, 0.85f, 0.3f, 1}, "hand").gameObject();
    hand.SetActive(false);
    return hand;
}

}  // namespace

void BuildHints(GamePlayBuild& b) {
    GameObject& popUps = *b.popUpCanvas;
    GameObject& giver = UIFactory::Panel(popUps, "Hints", UIPlace::Fill());
    // Play goes on under a hint: it keeps left of the play buttons' column and right of the minimap.
    GameObject& infoPnl = UIFactory::Panel(
        giver, "HintPanel", UIPlace::At({0.5f, 0.5f}, {-80, 60}, {740, 300}), {0.05f, 0.08f, 0.05f, 0.9f});
    UIFactory::CreateText(infoPnl, "Title", "Hint", UIPlace::At({0.5f, 0}, {0, 10}, {400, 50}), 34,
                          TextAnchor::MiddleCenter, {1, 0.85f, 0.3f, 1});
    Text& field =
        UIFactory::CreateText(infoPnl, "HintText", "", UIPlace::At({0.5f, 0}, {0, 64}, {700, 130}), 32);
    infoPnl.SetActive(false);
    auto& hints = giver.AddComponent<extraInfoInsideGame>();
    UIFactory::CreateButton(infoPnl, "CloseButton", "OK", UIPlace::At({0.5f, 1}, {0, 20}, {200, 80}), &giver,
                            "extraInfoInsideGame.CloseInfo");
    hints.infoPnl = &infoPnl;
    hints.InfoField = &field;
    hints.Info = {
        {1,
         "Walk up to an animal and press J (Attack on a touch screen) to bite it. The counter at the top "
         "shows your kills.",
         &Hand(giver, "KillsHand", UIPlace::At({0.5f, 0}, {0, 205}, {100, 100}))},
        {2, "The map in the corner shows the way: the gold marks are what you look for.",
         &Hand(giver, "MapHand", UIPlace::At({0, 0}, {370, 300}, {100, 100}))},
        {5, "Press Care to look after your cub: drag food onto it to feed it.",
         &Hand(giver, "CareHand", UIPlace::At({1, 1}, {365, 440}, {100, 100}))},
        {11, "Press Clan to call your clan; they fight beside you.",
         &Hand(giver, "ClanHand", UIPlace::At({1, 1}, {50, 660}, {100, 100}))},
    };
}

}  // namespace aq
