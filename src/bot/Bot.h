#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "bot/BotEyes.h"
#include "bot/BotHands.h"
#include "bot/Hunter.h"
#include "bot/KidCarer.h"
#include "bot/Navigator.h"
#include "bot/RowTactics.h"
#include "bot/ScreenHandler.h"

namespace aq {

class World;

// The automated player: from the start screen of an empty save through every quest row, with the
// virtual input alone. Its eyes read the screen, its screen handler gets past the panels, its
// tactics choose what to do in play (the navigator walks, the hunter hunts, the carer looks after
// the cub), its hands feed the input.
class Bot {
  public:
    Bot(World& world, std::ostream& out, uint64_t seed, bool trace = false);

    // The name it gives its animal: from the seed, so runs differ a little.
    static std::string NameFor(uint64_t seed);

    // Call before every frame.
    void BeforeFrame();
    // Lets go of every key, axis, touch and the pointer.
    void Release();

    // What it saw at its last look: the row being played ("" outside a level), whether it is
    // completed, the screen it is on (the scene, and the panel up), its deaths (revive offers and
    // lost races) and the revivals it took by video.
    const std::string& row() const { return row_; }
    bool completed() const { return completed_; }
    std::string screen() const;
    int deaths() const { return screens_.deathsSeen(); }
    int revivals() const { return screens_.revivalsAsked(); }
    bool allDone() const { return screens_.allDone(); }
    // What it pressed in play since the last call: clan and pet calls, magic, super attacks and
    // rewarded videos, as a line for the report.
    std::string UsesSinceLastAsked();
    // Game seconds since the bot last saw progress (experience, a kill, a mark, a screen).
    double idleFor() const;

  private:
    void Look();
    void Trace();

    World& world_;
    std::ostream& out_;
    bool trace_;
    BotEyes eyes_;
    BotHands hands_;
    Navigator nav_;
    Hunter hunter_;
    KidCarer carer_;
    ScreenHandler screens_;
    RowTactics tactics_;
    int sceneLoads_ = -1;
    int64_t frame_ = 0;
    std::string row_;
    bool completed_ = false;
    std::string progress_;
    RowTactics::Uses usesBefore_;
    int videosBefore_ = 0;
    double progressAt_ = 0, traceAt_ = 0;
};

}  // namespace aq
