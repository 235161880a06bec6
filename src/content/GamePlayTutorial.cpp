// The first-run tutorial: five steps that each bring one of the controls into view with a hand
// pointing at it and a typed explanation, then Next; Skip leaves it at any time.
#include <string>

#include "content/GamePlayPieces.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "quest/QuestManager.h"
#include "quest/Tutorial.h"

namespace aq {
namespace {

const Color kCard{0.12f, 0.12f, 0.1f, 0.85f};
const Color kHand{1.0f, 0.85f, 0.3f, 1};

// A card naming a control: the pad of the touch layout and its key on the desktop: a dark card with the key's
// name on it.
GameObject& KeyCard(GameObject& parent, const std::string& name, const std::string& label,
                    const UIPlace& place) {
    GameObject& card = UIFactory::Panel(parent, name, place, kCard);
    UIFactory::CreateText(card, "Label", label, UIPlace::Fill(6), 40, TextAnchor::MiddleCenter,
                          {1, 0.95f, 0.7f, 1});
    card.SetActive(false);
    return card;
}

GameObject& Hand(GameObject& parent, const std::string& name, const UIPlace& place) {
    GameObject& hand = UIFactory::CreateImage(parent, name, place, kHand, "hand").gameObject();
    hand.SetActive(false);
    return hand;
}

}  // namespace

void BuildTutorial(GamePlayBuild& b) {
    GameObject& popUps = *b.popUpCanvas;
    // The controls brought into view stay shown after the panel goes, until the scene is left.
    GameObject& controls = UIFactory::Panel(popUps, "TutorialControls", UIPlace::Fill());
    GameObject& moveKeys =
        KeyCard(controls, "MoveKeys", "Stick / Arrows / Space", UIPlace::At({0, 1}, {60, 470}, {460, 110}));
    GameObject& mouse =
        KeyCard(controls, "MouseDrag", "Drag to look", UIPlace::At({0.5f, 0.5f}, {-200, 240}, {360, 110}));
    GameObject& attackKeys =
        KeyCard(controls, "AttackKeys", "Attack / A / 1 2 3", UIPlace::At({1, 1}, {60, 640}, {360, 110}));

    GameObject& panel = UIFactory::Panel(popUps, "TutorialPanel", UIPlace::Fill());
    GameObject& infoPnl = UIFactory::Panel(panel, "InfoPanel", UIPlace::At({0.5f, 0}, {0, 140}, {1100, 240}),
                                           {0.05f, 0.08f, 0.05f, 0.88f});
    UIFactory::CreateText(infoPnl, "Title", "How to play", UIPlace::At({0.5f, 0}, {0, 10}, {600, 50}), 34,
                          TextAnchor::MiddleCenter, {1, 0.85f, 0.3f, 1});
    Text& description =
        UIFactory::CreateText(infoPnl, "Description", "", UIPlace::At({0.5f, 0}, {0, 64}, {1040, 160}), 34);
    infoPnl.SetActive(false);
    GameObject& hands = UIFactory::Panel(panel, "Hands", UIPlace::Fill());
    GameObject& moveHand = Hand(hands, "MoveHand", UIPlace::At({0, 1}, {520, 330}, {110, 110}));
    GameObject& mouseHand = Hand(hands, "MouseHand", UIPlace::At({0.5f, 0.5f}, {-200, 110}, {110, 110}));
    GameObject& attackHand = Hand(hands, "AttackHand", UIPlace::At({1, 1}, {440, 380}, {110, 110}));
    GameObject& buttonsHand = Hand(hands, "ButtonsHand", UIPlace::At({1, 1}, {440, 420}, {110, 110}));
    GameObject& pauseHand = Hand(hands, "PauseHand", UIPlace::At({1, 0}, {120, 170}, {110, 110}));

    auto& tutorial = panel.AddComponent<Tutorial>();
    Button& next = UIFactory::CreateButton(
        panel, "NextButton", "Next", UIPlace::At({0.5f, 0}, {0, 400}, {240, 90}), &panel, "Tutorial.Next");
    next.gameObject().SetActive(false);
    UIFactory::CreateButton(panel, "SkipButton", "Skip", UIPlace::At({0, 0}, {20, 20}, {180, 80}), &panel,
                            "Tutorial.SkipTutorial");
    tutorial.InfoPnl = &infoPnl;
    tutorial.Nextbtn = &next.gameObject();
    tutorial.Discription = &description;
    tutorial.ins = {
        {&moveKeys, &moveHand,
         "Walk with the stick at the bottom left or the arrow keys (W and S too). Jump, or Space, jumps."},
        {&mouse, &mouseHand,
         "Drag on the screen, or hold the left mouse button and drag, to look around your animal."},
        {&attackKeys, &attackHand,
         "Attack, or the A key, bites prey nearby; keep pressing for a combo. Aim aims; keys 1 to 3 cast "
         "skills."},
        {b.gameButtons, &buttonsHand,
         "These buttons call your clan and your pet, care for your cub, throw magic, and eat or drink."},
        {b.pauseButton, &pauseHand, "This button pauses the game. Press M to hide or show the map."},
    };
    panel.SetActive(false);

    b.wireQuestManager.push_back([panel = &panel](QuestManager& q) { q.TutorialPnl = panel; });
}

}  // namespace aq
