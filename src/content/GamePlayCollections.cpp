// The collections screen in the level, opened from the pause panel.
#include "content/CollectionsScreen.h"
#include "content/GamePlayPieces.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIFactory.h"

namespace aq {

void BuildCollections(GamePlayBuild& b) {
    GameObject& panel = CollectionsScreen::Build(*b.popUpCanvas);
    if (b.pausePanel) {
        Button& open = UIFactory::CreateButton(*b.pausePanel, "CollectionsButton", "Collections",
                                               UIPlace::At({0.5f, 0.5f}, {0, 90}, {300, 90}));
        CollectionsScreen::OpenWith(open, panel);
    }
}

}  // namespace aq
