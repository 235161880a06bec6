#pragma once

namespace aq {

class World;

// The furthest quest row the player has reached, kept apart from "CurrentQuest" (the row the level
// plays next) so that replaying an earlier row never loses it; and the city world it unlocks.
class QuestProgress {
  public:
    // Completing this row (0-based) opens the city world.
    static constexpr int kCityUnlockRow = 9;

    // Raises the saved furthest row to "CurrentQuest" when that is further, sets "Unlock" once the
    // city row is behind the player, and returns the furthest row.
    static int Update(World& w);
    // Chooses `row` as the next one to play; false (nothing written) for a row not yet reached.
    static bool Choose(World& w, int row);
    // Before a level is built: a replayed row that was completed sends the player back to the
    // furthest row instead of the replayed row's successor; a retried one is played again.
    static void BeforeLevel(World& w);
};

}  // namespace aq
