#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Ref.h"

namespace aq {

class GameObject;
class QuestManager;
class World;
class QuestTable;

// The level scene ("GamePlay"). Other teams add their objects to it from their own files:
//
//   static const bool added = (aq::RegisterGamePlayExtra(20, [](aq::GamePlayBuild& b) {
//       GameObject& spawner = b.world.CreateObject("EnemySpawner");
//       b.wireQuestManager.push_back([&btn](QuestManager& q) { q.FireBallAttackBtn = ...; });
//   }), true);
//
// Extras run in rising `order` (equal orders in registration order) after the scene's own objects
// exist and before the quest controller is attached, so that every behaviour they add is created
// before the controller's start-up looks for it. The controller is attached last; the callbacks
// in `wireQuestManager` then fill its fields, still before anything of the scene is created.
namespace gameplay {
inline constexpr const char* kSceneName = "GamePlay";
}

struct GamePlayBuild {
    World& world;
    // The quest table the scene was built from; null when the data file was refused.
    const QuestTable* table;
    // Saved "CurrentQuest" and "Level" when the scene was built.
    int questIndex;
    int playerLevel;
    GameObject& player;                      // character 0, the player's animal (tagged "Player")
    GameObject& cub;                         // character 1, played in some quests
    GameObject& wildAnimals;                 // group of the wild animals (hidden while character 1 plays)
    GameObject& mainCamera;                  // tagged "MainCamera"
    GameObject& otherCamera;                 // the idle and result camera
    GameObject& canvas;                      // the interface root
    GameObject& gameButtons;                 // the on-screen play controls, hidden while play is held
    GameObject& popUpCanvas;                 // pop-up layer above everything
    GameObject& questObject;                 // the object that will carry the quest controller
    std::vector<Ref<GameObject>> questRows;  // the `Quest` object of each row
    std::vector<std::function<void(QuestManager&)>> wireQuestManager;
};

using GamePlayExtra = std::function<void(GamePlayBuild&)>;
void RegisterGamePlayExtra(int order, GamePlayExtra extra);

// Builds the scene into the world (the registered scene builder calls this).
void BuildGamePlay(World& world);

}  // namespace aq
