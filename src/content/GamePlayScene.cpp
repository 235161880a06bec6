#include "content/GamePlayScene.h"

#include <optional>
#include <string>

#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "content/QuestTable.h"
#include "core/SavedSettings.h"
#include "frontend/FileNotice.h"
#include "frontend/QuestProgress.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"

namespace aq {

GameObject* GamePlayBuild::playedRow() const {
    if (questIndex < 0 || questIndex >= static_cast<int>(questRows.size())) return nullptr;
    return questRows[static_cast<size_t>(questIndex)].get();
}

// The whole level, piece by piece. To add a piece: write its builder in a file of its own
// (declared in content/GamePlayPieces.h) and call it here, after the pieces it uses. The order is
// the order objects and behaviours are created in, which is the order they wake and update in.
void BuildGamePlay(World& w, const std::vector<GamePlayAddOn>& addOns) {
    std::optional<QuestTable> table = QuestTable::LoadForLevel(w);

    // A finished replay of an earlier row hands back the furthest row before anything reads it.
    QuestProgress::BeforeLevel(w);
    GamePlayBuild b(w);
    b.table = table ? &*table : nullptr;
    b.questIndex = SavedSettings::Get(w, keys::CurrentQuest);
    b.playerLevel = SavedSettings::Get(w, keys::Level);
    b.questObject = &level::Make(w, "QuestManager");

    BuildGround(b);
    BuildSky(b);
    BuildCharacters(b);
    BuildPlayerLook(b);
    BuildCameras(b);
    BuildWildAnimals(b);
    BuildQuestRows(b);
    BuildHud(b);
    BuildQuestScreens(b);
    BuildTutorial(b);
    BuildHints(b);
    BuildCare(b);
    BuildMinimap(b);
    BuildStatusDisplays(b);
    BuildCombat(b);
    BuildSpawners(b);
    // The world chosen on the main menu: 1 is the city, anything else the jungle.
    if (SavedSettings::Get(w, keys::Scene) == 1)
        BuildCityLook(b);
    else
        BuildScenery(b);
    BuildCompanions(b);
    BuildWildlife(b);
    BuildSuperAttack(b);
    BuildObstacles(b);
    BuildStatusEffects(b);
    BuildHealthBars(b);
    BuildCutScenes(b);
    BuildRace(b);
    BuildProps(b);
    BuildCollections(b);
    BuildVideoUpkeep(b);
    BuildEffects(b);
    BuildCameraBlockers(b);  // after every piece that gives scenery colliders of its own
    for (const GamePlayAddOn& addOn : addOns)
        addOn(b);
    BuildQuestController(b);
    FileNotice::AddTo(w);
}

namespace {
const bool registered = (Scenes::Register(gameplay::kSceneName, [](World& w) { BuildGamePlay(w); }), true);
}

}  // namespace aq
