// The care of the cub: the notice that it needs care, the care screen on its own canvas, and the
// object that will carry the care system.
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "content/QuestButtons.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFactory.h"
#include "quest/QuestManager.h"

namespace aq {

void BuildCare(GamePlayBuild& b) {
    World& w = b.world;
    QuestButtons ui{*b.questObject};
    GameObject& careInfo =
        ui.Screen(*b.popUpCanvas, "CareInfoPanel", "Your cub is hungry: open the care screen.",
                  UIPlace::At({0.5f, 0.5f}, {0, 0}, {1000, 620}));
    GameObject& careCanvas = UIFactory::CreateCanvas(w, "CareCanvas", 5).gameObject();
    UIFactory::Panel(careCanvas, "CareScreen", UIPlace::Fill(), {0.1f, 0.1f, 0.15f, 0.95f});
    ui.Action(careCanvas, "CloseButton", "Close", UIPlace::At({1, 0}, {20, 20}, {160, 70}), "OpenCloseCare",
              false);
    careCanvas.SetActive(false);
    GameObject& careSystem = level::Make(w, "CareSystem", nullptr, false);

    b.wireQuestManager.push_back(
        [info = &careInfo, canvas = &careCanvas, system = &careSystem](QuestManager& q) {
            q.CareInfoPnl = info;
            q.careCanvas = canvas;
            q.CareSystem = system;
        });
}

}  // namespace aq
