#pragma once

#include <cstdint>
#include <string>

namespace aq {

class QuestTable;
class Services;

// A developer's start in the middle of the game: the save of a player who has just finished the
// row before `row`, so a late row can be tried without playing the early ones. Everything in it
// follows from the quest table and the game's own level-up and score rules, drawn from the seed.
class RowStart {
  public:
    // The first and last rows a start can be prepared for (the table's last row is never played).
    static int LastRow(const QuestTable& table);

    // Writes the save into `s`: the row to play next and the furthest one reached, the level the
    // finished row was played at with the stats its level-ups gave, the tutorial, the privacy
    // notice, the name and the shop's guide behind the player, and the coins the finished rows
    // paid. False, writing nothing, when the table has no such row to start from.
    static bool Prepare(Services& s, const QuestTable& table, int row, uint64_t seed, const std::string& name,
                        std::string& error);
};

}  // namespace aq
