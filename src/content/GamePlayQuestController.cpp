#include <string>
#include <vector>

#include "content/GamePlayPieces.h"
#include "platform/engine/GameObject.h"
#include "quest/QuestManager.h"

namespace aq {
namespace {

const std::vector<std::string> kTips = {
    "Tip: hunt animals to gain experience; the next quest starts when you reach its level.",
    "Tip: eat a hunted animal to fill your hunger and heal.",
    "Tip: drink at the water to fill your thirst.",
    "Tip: keep an eye on your hunger and thirst bars.",
};

}  // namespace

// Attached last, so that every behaviour its start-up looks for already exists; then each piece
// fills the fields it made, still before anything of the scene wakes.
void BuildQuestController(GamePlayBuild& b) {
    auto& q = b.questObject->AddComponent<QuestManager>();
    q.BasicInstructions = kTips;
    for (auto& wire : b.wireQuestManager)
        wire(q);
}

}  // namespace aq
