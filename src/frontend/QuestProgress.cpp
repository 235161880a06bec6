/*
 * Keeps quest progress in three saved settings: CurrentQuest is the row to play next, ReachedQuest
 * the furthest row, and ReplayQuest the replayed row plus one, with 0 for no replay. Choose and
 * BeforeLevel both rely on Update to carry CurrentQuest's gains into ReachedQuest.
 */
#include "frontend/QuestProgress.h"

#include <algorithm>

#include "core/SavedSettings.h"

namespace aq {

int QuestProgress::Update(World& w) {
    const int current = SavedSettings::Get(w, keys::CurrentQuest);
    const int saved = SavedSettings::Get(w, keys::ReachedQuest);
    const int reached = std::max(current, saved);
    if (reached != saved) SavedSettings::Set(w, keys::ReachedQuest, reached);
    if (reached > kCityUnlockRow && SavedSettings::Get(w, keys::Unlock) != 1)
        SavedSettings::Set(w, keys::Unlock, 1);
    return reached;
}

bool QuestProgress::Choose(World& w, int row) {
    // Must run before CurrentQuest is overwritten, or a gain not yet copied to ReachedQuest would
    // be lost.
    const int reached = Update(w);
    if (row < 0 || row > reached) return false;
    SavedSettings::Set(w, keys::CurrentQuest, row);
    SavedSettings::Set(w, keys::ReplayQuest, row < reached ? row + 1 : 0);
    return true;
}

void QuestProgress::BeforeLevel(World& w) {
    const int replayed = SavedSettings::Get(w, keys::ReplayQuest) - 1;
    if (replayed >= 0) {
        const int current = SavedSettings::Get(w, keys::CurrentQuest);
        // With row 2 replayed and row 5 reached, completion leaves CurrentQuest at 3, so it jumps
        // to 5 and the replay ends; a 2 means a retry and keeps the mark.
        if (current == replayed + 1)
            SavedSettings::Set(w, keys::CurrentQuest, SavedSettings::Get(w, keys::ReachedQuest));
        if (current != replayed) SavedSettings::Set(w, keys::ReplayQuest, 0);
    }
    Update(w);
}

}  // namespace aq
