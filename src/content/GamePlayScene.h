#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace aq {

class Button;
class GameObject;
class QuestManager;
class Visual;
class World;
class QuestTable;

// The level scene ("GamePlay"). Each piece of the level has one builder (declared in
// content/GamePlayPieces.h, one file each); BuildGamePlay calls them in order. The builders hand
// each other what they made through this record, never by looking objects up by name.
namespace gameplay {
inline constexpr const char* kSceneName = "GamePlay";
}

struct GamePlayBuild {
    explicit GamePlayBuild(World& w) : world(w) {}

    World& world;
    // The quest table the scene was built from; null when the data file was refused.
    const QuestTable* table = nullptr;
    // Saved "CurrentQuest" and "Level" when the scene was built.
    int questIndex = 0;
    int playerLevel = 0;
    // The object the level's buttons call; the quest controller is attached to it last.
    GameObject* questObject = nullptr;

    // Filled by the builders, in the order BuildGamePlay calls them (the builder named first).
    GameObject* terrain = nullptr;           // BuildGround
    GameObject* player = nullptr;            // BuildCharacters: character 0, the player's animal
    GameObject* cub = nullptr;               // BuildCharacters: character 1, played in some quests
    Visual* playerModel = nullptr;           // BuildCharacters: the body of the player's animal
    GameObject* mainCamera = nullptr;        // BuildCameras: tagged "MainCamera"
    GameObject* otherCamera = nullptr;       // BuildCameras: the idle and result camera
    GameObject* wildAnimals = nullptr;       // BuildWildAnimals (hidden while character 1 plays)
    std::vector<Ref<GameObject>> questRows;  // BuildQuestRows: the `Quest` object of each row
    GameObject* canvas = nullptr;            // BuildHud: the interface root
    GameObject* mapPanel = nullptr;          // BuildHud: the minimap's panel
    GameObject* gameButtons = nullptr;       // BuildHud: the play controls, hidden while play is held
    GameObject* pauseButton = nullptr;       // BuildHud
    GameObject* popUpCanvas = nullptr;       // BuildQuestScreens: pop-up layer above everything
    Button* startButton = nullptr;           // BuildQuestScreens: the objective's Start
    GameObject* pausePanel = nullptr;        // BuildQuestScreens
    GameObject* companions = nullptr;        // BuildCompanions: the group of the clan and the pet
    GameObject* scenery = nullptr;           // BuildScenery: the trees, rocks, bushes and grass
    // BuildCityLook: the paved ground (streets, pavements, the pond's stone edge) as boxes from
    // above, centre and half sizes, for the paws to sound paved on.
    std::vector<std::pair<Vec2, Vec2>> paved;

    // Fields of the quest controller each builder fills once the controller exists.
    std::vector<std::function<void(QuestManager&)>> wireQuestManager;

    // The quest row being played, or null.
    GameObject* playedRow() const;
};

// Something a caller adds to one build of the level (tests), after every piece and before the
// quest controller.
using GamePlayAddOn = std::function<void(GamePlayBuild&)>;

// Builds the scene into the world (the registered scene builder calls this without add-ons).
void BuildGamePlay(World& world, const std::vector<GamePlayAddOn>& addOns = {});

}  // namespace aq
