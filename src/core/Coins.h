#pragma once

namespace aq {

class World;

// The coin wallet of a world's services (currency "coins"). Without services the balance reads 0
// and an addition is logged and dropped.
class Coins {
  public:
    static int Balance(World& world);
    static void Add(World& world, int amount);
};

}  // namespace aq
