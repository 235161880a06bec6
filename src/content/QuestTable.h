#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace aq {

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

    // The game's table: data/quests.json found by GameDataFile.
    static constexpr const char* kFileName = "quests.json";
};

// Where the game's data files live: $AQ_DATA_DIR, else data/ beside the program, else ./data.
std::filesystem::path GameDataFile(const std::string& name);

}  // namespace aq
