#pragma once

namespace aq {

class World;

// The coin wallet of a world's services (currency "coins"). Without services the balance reads 0
// and an addition is logged and dropped.
class Coins {
  public:
    // The fixed amounts the game moves through the wallet; quest scores vary and come from play.
    static constexpr int kReviveCost = 1000;   // revive with coins, only from a balance of at least this
    static constexpr int kMenuBonus = 1000;    // the main menu's bonus
    static constexpr int kVideoReward = 1000;  // a rewarded video on the customisation screen

    static int Balance(World& world);
    // A signed amount; spending is adding a negative one, after the caller checked the balance.
    static void Add(World& world, int amount);
};

}  // namespace aq
