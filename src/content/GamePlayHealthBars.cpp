// The player's overlay of health, mana, experience and level, and a bar over every animal and
// companion already in the level; the spawned ones carry theirs in their templates.
#include "content/CreatureBars.h"
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "platform/engine/World.h"
#include "status/HealthBarC.h"
#include "status/StatusC.h"

namespace aq {
namespace {

void BarsUnder(GameObject& group) {
    for (Transform* t : group.transform().children()) {
        GameObject& o = t->gameObject();
        if (o.GetComponent<StatusC>() && (o.CompareTag("Enemy") || o.CompareTag("Ally"))) {
            CreatureBars::Attach(
                o, CreatureBars::HeightOf(o),
                o.CompareTag("Ally") ? CreatureBars::kAllyMaxLevel : CreatureBars::kMaxLevel);
        } else {
            BarsUnder(o);
        }
    }
}

}  // namespace

void BuildHealthBars(GamePlayBuild& b) {
    auto& overlay = level::Make(b.world, "HealthBar").AddComponent<HealthBarC>();
    overlay.player = b.player;
    overlay.maxHpBar = "status panel";
    overlay.hpBar = "hp bar";
    overlay.mpBar = "mana bar";
    overlay.expBar = "exp bar";
    overlay.textStyle.fontSize = 30;
    overlay.textStyle.fontStyle = FontStyle::Bold;
    overlay.textStyle.alignment = TextAnchor::MiddleCenter;
    overlay.textStyle.textColor = {1, 0.85f, 0.3f, 1};
    overlay.hpTextStyle.fontSize = 14;
    overlay.hpTextStyle.alignment = TextAnchor::MiddleCenter;
    for (GameObject* group : {b.wildAnimals, b.companions})
        if (group) BarsUnder(*group);
    for (const Ref<GameObject>& row : b.questRows)
        if (row) BarsUnder(*row);
}

}  // namespace aq
