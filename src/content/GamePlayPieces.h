#pragma once

#include "content/GamePlayScene.h"

// The pieces of the level scene, one builder each, in the order BuildGamePlay calls them, one line
// each with what it builds. Each is defined in the file named after it (BuildHud in
// GamePlayHud.cpp). A builder makes its own
// objects and components and nothing else; what a later piece needs it leaves in GamePlayBuild,
// and what the quest controller needs it wires through `wireQuestManager`.
namespace aq {

void BuildGround(GamePlayBuild& b);           // terrain with its hills, the pond
void BuildSky(GamePlayBuild& b);              // sun, sky and fog
void BuildCharacters(GamePlayBuild& b);       // the player's animal and the cub
void BuildPlayerLook(GamePlayBuild& b);       // the chosen character's build, textures and hats
void BuildCameras(GamePlayBuild& b);          // the camera following the player, the idle camera
void BuildWildAnimals(GamePlayBuild& b);      // the prey roaming from the start
void BuildQuestRows(GamePlayBuild& b);        // each row's start point, check points and hares
void BuildHud(GamePlayBuild& b);              // bars, score, quest button, target, play buttons
void BuildQuestScreens(GamePlayBuild& b);     // objective, success, pause, revive, failure, dialogue
void BuildTutorial(GamePlayBuild& b);         // the first-run tutorial's five steps over the controls
void BuildHints(GamePlayBuild& b);            // hints given once in the quests that need them
void BuildCare(GamePlayBuild& b);             // the care notice, screen and system
void BuildMinimap(GamePlayBuild& b);          // the minimap on the HUD's map panel, the target arrow
void BuildStatusDisplays(GamePlayBuild& b);   // the kit's status canvas and pop-up numbers
void BuildCombat(GamePlayBuild& b);           // attack controllers, animation, skill and item data
void BuildSpawners(GamePlayBuild& b);         // the player's spawn point and the wave spawner
void BuildScenery(GamePlayBuild& b);          // trees, rocks, bushes and grass off the playing spots
void BuildCityLook(GamePlayBuild& b);         // the city world instead: streets, buildings, vehicles
void BuildCompanions(GamePlayBuild& b);       // the clan, the pet and the kid rows' follower
void BuildWildlife(GamePlayBuild& b);         // calm animals wandering in fenced meadows
void BuildSuperAttack(GamePlayBuild& b);      // the super attack's buttons, offer, aura and burst
void BuildObstacles(GamePlayBuild& b);        // solid trunks and rocks, the player's probes, activators
void BuildStatusEffects(GamePlayBuild& b);    // effect objects of poison, silence, stun and web
void BuildHealthBars(GamePlayBuild& b);       // the player's overlay, a bar over every animal
void BuildCutScenes(GamePlayBuild& b);        // the family, cub, clan and race cut-scenes
void BuildRace(GamePlayBuild& b);             // row 18's cheetah, its path and the great tree
void BuildProps(GamePlayBuild& b);            // sounds, firewood, a grazing deer, findables, M for the map
void BuildCollections(GamePlayBuild& b);      // the collections screen, opened from pause
void BuildVideoUpkeep(GamePlayBuild& b);      // keeps a rewarded video loaded
void BuildEffects(GamePlayBuild& b);          // level-up, finding, dust, splash, meal, check point glow
void BuildCameraBlockers(GamePlayBuild& b);   // scenery volumes that stop the camera, nothing else
void BuildQuestController(GamePlayBuild& b);  // the quest controller, attached last

}  // namespace aq
