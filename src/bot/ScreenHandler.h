#pragma once

#include <string>

#include "platform/engine/Ref.h"

namespace aq {

class BotEyes;
class BotHands;
class Button;

// Gets past the screens a player meets, as a player does: agrees to the privacy notice, types a
// name on the on-screen keys, dresses the animal (a free body texture, a hat), goes through the
// shop's guide, starts the next quest, reads the tutorial to its end, watches a cut-scene for a
// moment, starts each objective, closes hints, takes a rewarded video where one is offered (a
// revival, a double reward, charges), retries a failed quest and goes on after a success.
class ScreenHandler {
  public:
    ScreenHandler(BotEyes& eyes, BotHands& hands, std::string name)
        : eyes_(eyes), hands_(hands), name_(std::move(name)) {}

    // Call before every frame; true while a screen holds the player (a press is waited for or
    // was just made).
    bool Handle();
    // Forgets the one-time choices made on the last scene.
    void SceneChanged();

    // What happened, for the report.
    int revivalsAsked() const { return revivalsAsked_; }
    int deathsSeen() const { return deaths_; }
    int videosAsked() const { return videos_; }
    // The game's last screen was read and left for the menu.
    bool allDone() const { return allDone_; }
    const std::string& lastSaid() const { return said_; }

    struct Choice;  // a button to press, and on what it depends

  private:
    const Choice* Pick(Button*& button);

    BotEyes& eyes_;
    BotHands& hands_;
    std::string name_;
    // A press waits a short moment, as a player reads before pressing.
    Ref<Button> pending_;
    const Choice* pendingChoice_ = nullptr;
    double pressAt_ = 0;
    double holdUntil_ = 0;
    long long frame_ = 0;
    bool looking_ = false;  // the last look found a screen to get past
    // One-time choices of a scene.
    bool dressed_ = false, hatted_ = false, doubled_ = false;
    double cutSceneSince_ = -1, tutorialSince_ = -1;
    int revivalsAsked_ = 0, deaths_ = 0, videos_ = 0;
    bool reviveShown_ = false;
    bool wentHome_ = false, allDone_ = false;
    std::string said_;
};

}  // namespace aq
