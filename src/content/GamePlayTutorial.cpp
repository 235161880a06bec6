// The first-run tutorial: five steps that each bring one of the controls into view with a hand
// pointing at it and a typed explanation, then Next; Skip leaves it at any time.
#include <string>

#include "content/GamePlayPieces.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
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

// A dark card naming a control: its keys on a keyboard and its pad on a touch screen.
GameObject& KeyCard(GameObject& parent, const std::string& name, const std::string& label,
                    const UIPlace& place) {
    GameObject& card = UIFactory::Panel(parent, name, place, kCard);
    UIFactory::CreateText(card, "Label", label, UIPlace::Fill(6), 40, TextAnchor::MiddleCenter,
                          {1, 0.95f, 0.7f, 1});
    card.SetActive(false);
    return card;
}

struct Steps {
    const char* cards[3];  // the first three steps' controls, named on a card
    const char* info[5];
};

const Steps kDesktop{
    {"W A S D  R  Space", "Right drag  Q E", "J  K  1 2 3"},
    {"Walk with W A S D, press R to run or walk again, and jump with Space.",
     "Hold the right mouse button and move the mouse to look around your animal; Q and E, or the arrow "
     "keys, turn the view too.",
     "J bites prey nearby; keep pressing for a combo. K casts your skill, keys 1 to 3 pick which, and P "
     "switches the aim.",
     "These buttons call your clan and your pet, care for your cub, throw fire and bolts and start the "
     "super attack. Eat and Drink come up beside food and water.",
     "Escape, or this button, pauses the game. M hides or shows the map."},
};

const Steps kTouch{
    {"Stick  Jump", "Drag: look", "Attack  Aim"},
    {"Walk with the stick at the bottom left, and jump with the Jump pad.",
     "Drag a finger on the right half of the screen to look around your animal.",
     "Attack bites prey nearby; keep tapping for a combo. Aim casts your skill.",
     "These buttons call your clan and your pet, care for your cub, throw fire and bolts and start the "
     "super attack. Eat and Drink come up beside food and water.",
     "This button pauses the game. The map in the corner shows the way."},
};

GameObject& Hand(GameObject& parent, const std::string& name, const UIPlace& place) {
    GameObject& hand = UIFactory::CreateImage(parent, name, place, kHand, "hand").gameObject();
    hand.SetActive(false);
    return hand;
}

}  // namespace

void BuildTutorial(GamePlayBuild& b) {
    // The steps explain the controls the player has: the keyboard and mouse, or the pads.
    const bool touch = b.world.input().touchScreen;
    const Steps& steps = touch ? kTouch : kDesktop;
    // The first three steps' cards stand in a column, each with its hand under it pointing up; on
    // a touch screen the column stands clear of the stick.
    const float column = touch ? 420 : 60;
    auto cardAt = [column](int i) { return UIPlace::At({0, 1}, {column, 670 - 220.0f * i}, {340, 110}); };
    auto handAt = [column](int i) {
        return UIPlace::At({0, 1}, {column + 115, 560 - 220.0f * i}, {110, 110});
    };

    GameObject& popUps = *b.popUpCanvas;
    // The controls brought into view stay shown after the panel goes, until the scene is left.
    GameObject& controls = UIFactory::Panel(popUps, "TutorialControls", UIPlace::Fill());
    GameObject& moveKeys = KeyCard(controls, "MoveKeys", steps.cards[0], cardAt(0));
    GameObject& mouse = KeyCard(controls, "MouseDrag", steps.cards[1], cardAt(1));
    GameObject& attackKeys = KeyCard(controls, "AttackKeys", steps.cards[2], cardAt(2));

    GameObject& panel = UIFactory::Panel(popUps, "TutorialPanel", UIPlace::Fill());
    GameObject& infoPnl = UIFactory::Panel(panel, "InfoPanel", UIPlace::At({0.5f, 0}, {0, 140}, {1100, 240}),
                                           {0.05f, 0.08f, 0.05f, 0.88f});
    UIFactory::CreateText(infoPnl, "Title", "How to play", UIPlace::At({0.5f, 0}, {0, 10}, {600, 50}), 34,
                          TextAnchor::MiddleCenter, {1, 0.85f, 0.3f, 1});
    Text& description =
        UIFactory::CreateText(infoPnl, "Description", "", UIPlace::At({0.5f, 0}, {0, 64}, {1040, 160}), 34);
    infoPnl.SetActive(false);
    GameObject& hands = UIFactory::Panel(panel, "Hands", UIPlace::Fill());
    GameObject& moveHand = Hand(hands, "MoveHand", handAt(0));
    GameObject& mouseHand = Hand(hands, "MouseHand", handAt(1));
    GameObject& attackHand = Hand(hands, "AttackHand", handAt(2));
    // Under the Care button, the second of the top row.
    GameObject& buttonsHand = Hand(hands, "ButtonsHand", UIPlace::At({1, 1}, {360, 440}, {110, 110}));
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
        {&moveKeys, &moveHand, steps.info[0]},      {&mouse, &mouseHand, steps.info[1]},
        {&attackKeys, &attackHand, steps.info[2]},  {b.gameButtons, &buttonsHand, steps.info[3]},
        {b.pauseButton, &pauseHand, steps.info[4]},
    };
    panel.SetActive(false);

    b.wireQuestManager.push_back([panel = &panel](QuestManager& q) { q.TutorialPnl = panel; });
}

}  // namespace aq
