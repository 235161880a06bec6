#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace aq {

class World;

// The quest table of the level scene as the data file gives it: one row per quest index, with
// the row's targets, its start point and its placed check points.
struct QuestTableRow {
    struct CheckPoint {
        std::string name;
        Vec3 position{0, 0, 0};
    };

    int index = 0;
    int SetAfterLevel = 1;
    std::string QuestObjective;
    int EnemyKillInLevel = 0;
    int EatsInLevel = 0;
    int CheckPointsInLevel = 0;
    Vec3 start{0, 0, 0};
    float yaw = 0;  // degrees about the up axis
    std::vector<CheckPoint> checkPoints;
    // What counts the row's check points: "CheckPoint" (placed objects), "Hare" (dead hares),
    // "CareGuide" (the kid-care guide's steps).
    std::string countedBy = "CheckPoint";
    int hares = 0;  // hares placed with the row's objects
    std::string notes;
};

class QuestTable {
  public:
    std::vector<QuestTableRow> rows;

    // Reads and checks a whole table. A malformed or inconsistent table is refused: the result
    // is empty and `error` names the file, the row and the reason.
    static std::optional<QuestTable> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<QuestTable> Parse(const std::string& text, const std::string& fileName,
                                           std::string& error);
    // The game's table for a level being built. A refusal is logged and told to the player (the
    // level then runs without quests, and the file is left as it is).
    static std::optional<QuestTable> LoadForLevel(World& world);

    // The game's table: data/quests.json found by GameDataFile.
    static constexpr const char* kFileName = "quests.json";

    // What one level can hold. Every row's objects are built with the level, so these bound the
    // time and memory a table costs; a row beyond them could never be finished anyway.
    static constexpr int kMaxRows = 200;
    static constexpr int kMaxLevel = 1000;
    static constexpr int kMaxKills = 100;
    static constexpr int kMaxMeals = 20;
    static constexpr int kMaxCheckPoints = 64;  // needed, and placed in one row
    static constexpr int kMaxHares = 32;
    static constexpr std::uintmax_t kMaxFileBytes = 4 << 20;
    // The level's ground spans x and z from -100 to 100; start points and check points stand on it.
    static constexpr double kWorldHalfSize = 100;
    static constexpr double kLowestY = -10;
    static constexpr double kHighestY = 50;
};

// Where the game's data files live: $AQ_DATA_DIR, else data/ beside the program, else ./data.
std::filesystem::path GameDataFile(const std::string& name);

}  // namespace aq
