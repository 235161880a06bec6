// Each row of the quest table gets an object at its start point holding its check points and its
// hares; every row waits hidden, and the quest controller shows only the row being played.
#include <string>

#include "content/AnimalLooks.h"
#include "content/DeadBodies.h"
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "content/QuestTable.h"
#include "frontend/RotateObjectC.h"
#include "frontend/UpDownObjectC.h"
#include "kit/MinimapMarker.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "quest/QuestManager.h"
#include "status/StatusC.h"

namespace aq {

void BuildQuestRows(GamePlayBuild& b) {
    World& w = b.world;
    GameObject& questRoot = level::Make(w, "Quests");
    if (!b.table) return;
    for (const QuestTableRow& row : b.table->rows) {
        GameObject& q =
            level::Place(w, "Quest" + std::to_string(row.index), "Untagged", row.start, &questRoot);
        q.transform().setEulerAngles({0, row.yaw, 0});
        // The mate is an animal of the player's kind waiting by its check point, the row's first
        // child, which turns to the player when it is found; the point itself is only the trigger.
        for (const auto& cp : row.checkPoints) {
            if (!cp.name.starts_with("Mate")) continue;
            GameObject& mate = level::Place(w, "Mate", "Untagged", cp.position + Vec3(0, 0, 1.2f), &q);
            AnimalLooks::Dress(mate, "Tiger");
            break;
        }
        for (const auto& cp : row.checkPoints) {
            GameObject& point = level::Place(w, cp.name, "CheckPoint", cp.position, &q);
            auto& volume = point.AddComponent<BoxCollider>();
            volume.isTrigger = true;
            volume.size = {2, 2, 2};
            if (!cp.name.starts_with("Mate")) {
                Visual& glow = level::Look(point, MeshKind::Cylinder, {1.0f, 0.8f, 0.1f, 1});
                glow.size = {1.4f, 0.12f, 1.4f};
                glow.unlit = true;
            }
            point.AddComponent<MinimapMarker>().color = {1.0f, 0.85f, 0.2f, 1};
            // A column of soft light over the mark and a ring turning above it, seen from afar.
            Visual& beam =
                level::Look(level::Make(w, "Beam", &point), MeshKind::Cylinder, {1.0f, 0.9f, 0.4f, 0.22f});
            beam.size = {1.1f, 3.0f, 1.1f};
            beam.center = {0, 3.0f, 0};
            beam.unlit = true;
            GameObject& ring = level::Make(w, "Ring", &point);
            ring.transform().setLocalPosition({0, 1.2f, 0});
            Visual& band = level::Look(ring, MeshKind::Cylinder, {1.0f, 0.95f, 0.6f, 0.6f});
            band.size = {1.5f, 0.04f, 1.5f};
            band.unlit = true;
            ring.AddComponent<UpDownObjectC>().moveY = 0.6f;
            ring.AddComponent<RotateObjectC>().rotateY = 60;
        }
        for (int h = 0; h < row.hares; ++h) {
            GameObject& hare = level::Place(w, "Hare" + std::to_string(h + 1), "Enemy",
                                            row.start + Vec3(4.0f * (h + 1), 0, 3), &q);
            level::WalkingBody(hare);
            AnimalLooks::Dress(hare, "Hare");
            auto& s = hare.AddComponent<StatusC>();
            s.characterName = "Hare";
            s.deathBody = DeadBodies::Hare();
            s.maxHealth = 10;
            s.health = 10;
        }
        q.SetActive(false);
        b.questRows.emplace_back(q);
    }
    b.wireQuestManager.push_back([table = b.table, rows = b.questRows](QuestManager& q) {
        for (size_t i = 0; i < table->rows.size(); ++i) {
            const QuestTableRow& row = table->rows[i];
            QuestReqs r;
            r.SetAfterLevel = row.SetAfterLevel;
            r.Quest = rows[i];
            r.QuestObjective = row.QuestObjective;
            r.EnemyKillInLevel = row.EnemyKillInLevel;
            r.EatsInLevel = row.EatsInLevel;
            r.CheckPointsInLevel = row.CheckPointsInLevel;
            q.Quest.push_back(std::move(r));
        }
    });
}

}  // namespace aq
