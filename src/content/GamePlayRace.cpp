// Row 18's race: a cheetah that starts beside the player and runs a winding path through the
// jungle to the great tree, the row's check point. It sets off when the player presses Start.
#include <string>

#include "content/AnimalLooks.h"
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "content/QuestTable.h"
#include "kit/PathMover.h"
#include "platform/anim/Animation.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "quest/RaceController.h"

namespace aq {
namespace {

constexpr int kRaceRow = 18;
// In the row's frame (x right, z ahead of its start): out to the right, round the thicket and in
// to the tree from its side, so a player who runs straight and does not dawdle wins.
const Vec3 kPath[] = {{3, 0, 2}, {9, 0, 8}, {11, 0, 17}, {6, 0, 24}, {8, 0, 30}, {1.5f, 0, 34.7f}};
constexpr float kCheetahSpeed = 5.5f;  // metres a second: the player runs at 6 on a shorter line

}  // namespace

void BuildRace(GamePlayBuild& b) {
    if (!b.table || kRaceRow >= static_cast<int>(b.questRows.size())) return;
    World& w = b.world;
    GameObject& row = *b.questRows[kRaceRow];
    const QuestTableRow& data = b.table->rows[kRaceRow];

    GameObject& path = level::Make(w, "CheetahPath", &row);
    PathMover* mover = nullptr;
    GameObject& cheetah = level::Place(w, "Cheetah", "Untagged", data.start, &row);
    cheetah.transform().setLocalPosition({2, 0, 0});
    AnimalLooks::Dress(cheetah, "Cheetah");
    mover = &cheetah.AddComponent<PathMover>();
    mover->speed = kCheetahSpeed;
    for (size_t i = 0; i < std::size(kPath); ++i) {
        GameObject& point = level::Make(w, "Waypoint" + std::to_string(i + 1), &path);
        point.transform().setLocalPosition(kPath[i]);
        mover->waypoints.emplace_back(point.transform());
    }
    // Stands until the start, runs the path and stands again at its end.
    auto& clips = cheetah.AddComponent<Animation>();
    clips.AddClip("Idle", 1.0f, true);
    clips.AddClip("Run", 0.5f, true);
    auto& race = cheetah.AddComponent<RaceController>();
    race.idleAnim = "Idle";
    race.runAnim = "Run";

    // The great tree over the check point, so the goal shows from the start.
    if (!data.checkPoints.empty()) {
        GameObject& tree = level::Make(w, "GreatTree", &row);
        tree.transform().setPosition(data.checkPoints.front().position + Vec3(1.5f, 0, 1.5f));
        Visual& trunk = level::Look(tree, MeshKind::Cylinder, {0.35f, 0.24f, 0.14f, 1});
        trunk.size = {1.2f, 9, 1.2f};
        GameObject& crown = level::Make(w, "Crown", &tree);
        crown.transform().setLocalPosition({0, 9, 0});
        Visual& leaves = level::Look(crown, MeshKind::Sphere, {0.18f, 0.45f, 0.16f, 1});
        leaves.size = {7, 5, 7};
    }

    if (b.questIndex == kRaceRow && b.startButton)
        b.startButton->AddBinding(cheetah, "RaceController.StartRacing");
}

}  // namespace aq
