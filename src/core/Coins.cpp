/*
 * Reads and changes the coin balance through the wallet of the world's services, fetching the
 * services anew on each call and keeping no balance of its own.
 */
#include "core/Coins.h"

#include <string>

#include "core/SaveKeys.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"

namespace aq {

int Coins::Balance(World& world) {
    Services* s = world.services();
    return s ? s->wallet().GetBalance(keys::Coins) : 0;
}

void Coins::Add(World& world, int amount) {
    if (Services* s = world.services()) {
        s->wallet().Add(keys::Coins, amount);
        return;
    }
    world.log.Write("no wallet: " + std::to_string(amount) + " coins not credited");
}

}  // namespace aq
