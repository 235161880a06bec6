/*
 * Rebuilds a player's progress up to a chosen quest row and writes it as a save. The row is
 * checked first, then the level-ups and payouts of the finished rows are replayed in local
 * variables, and only then are the settings and the wallet touched. One seeded generator serves
 * both replays in turn, so the order of the draws is part of the result.
 */
#include "app/RowStart.h"

#include "content/QuestTable.h"
#include "core/SaveKeys.h"
#include "frontend/QuestProgress.h"
#include "platform/engine/Random.h"
#include "platform/services/Services.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"
#include "survival/PlayerStatus.h"

namespace aq {
namespace {

// The kid-care quest whose guide marks the care screen as learnt.
constexpr int kFirstCareRow = 5;

}  // namespace

// The cast comes before the subtraction, so an empty table gives -2 instead of a wrapped unsigned
// number. Ten rows give 8; with fewer than three rows the result is below 1 and Prepare refuses
// every row.
int RowStart::LastRow(const QuestTable& table) {
    return static_cast<int>(table.rows.size()) - 2;
}

bool RowStart::Prepare(Services& s, const QuestTable& table, int row, uint64_t seed, const std::string& name,
                       std::string& error) {
    if (row < 1 || row > LastRow(table)) {
        error = "the quest table has rows 1 to " + std::to_string(LastRow(table)) + " to start from, not " +
                std::to_string(row);
        return false;
    }
    // Its own generator, so the game's draws stay those of a run from the menu.
    Random draw(seed);
    // Rows are indexed from zero, so this is the row just finished; the check that row is at least
    // 1 keeps the index valid.
    const int level = table.rows[static_cast<size_t>(row - 1)].SetAfterLevel;
    int maxExp = keys::MaxExp.readDefault, hp = keys::HP.readDefault, mp = keys::MP.readDefault;
    int eat = keys::EatStat.readDefault, drink = keys::DrinkStat.readDefault;
    // One pass per level gained: level 4 makes three passes, while level 1 keeps the defaults.
    // Only the experience limit is drawn, the other stats grow by fixed steps.
    for (int l = 1; l < level; ++l) {
        maxExp += draw.RangeInt(StatusC::kMaxExpGrowthMin, StatusC::kMaxExpGrowthMax);
        hp += StatusC::kHealthPerLevel;
        mp += StatusC::kManaPerLevel;
        eat += PlayerStatus::kNeedPerLevel;
        drink += PlayerStatus::kNeedPerLevel;
    }
    // Each finished row paid its kills' scores and its bonus.
    int coins = 0;
    // Rows 0 to row - 1 count as finished, so a start at row 3 pays three bonuses.
    for (int r = 0; r < row; ++r) {
        for (int k = 0; k < table.rows[static_cast<size_t>(r)].EnemyKillInLevel; ++k)
            coins += draw.RangeInt(StatusC::kKillScoreMin, StatusC::kKillScoreMax);
        coins += draw.RangeInt(QuestManager::kQuestBonusMin, QuestManager::kQuestBonusMax);
    }

    SettingsStore& set = s.settings();
    set.SetInt(keys::Policy.name, 2);
    set.SetInt(keys::Started.name, 1);
    set.SetString(keys::PlayerName.name, name);
    set.SetInt(keys::F_Buy.name, 2);
    set.SetInt(keys::Tutorial.name, 1);
    // Strictly greater, because a start at the care row itself still has that quest ahead.
    if (row > kFirstCareRow) set.SetInt(keys::Care.name, 1);
    set.SetInt(keys::CurrentQuest.name, row);
    set.SetInt(keys::ReachedQuest.name, row);
    if (row > QuestProgress::kCityUnlockRow) set.SetInt(keys::Unlock.name, 1);
    set.SetInt(keys::Level.name, level);
    set.SetInt(keys::Exp.name, 0);
    set.SetInt(keys::MaxExp.name, maxExp);
    set.SetInt(keys::HP.name, hp);
    set.SetInt(keys::MP.name, mp);
    set.SetInt(keys::EatStat.name, eat);
    set.SetInt(keys::DrinkStat.name, drink);
    s.wallet().Add(keys::Coins, coins);
    return true;
}

}  // namespace aq
