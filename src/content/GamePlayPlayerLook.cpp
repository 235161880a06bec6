// The saved choices of the menu on the played animal: the character ("Player") decides its build
// and wardrobe, the quest controller then applies the saved texture and hat. Hats hang on the
// head point the renderer carries with the head.
#include "content/GamePlayPieces.h"
#include "content/LevelObjects.h"
#include "content/PlayerSkins.h"
#include "core/SavedSettings.h"
#include "platform/engine/World.h"
#include "quest/QuestManager.h"

namespace aq {

void BuildPlayerLook(GamePlayBuild& b) {
    World& w = b.world;
    if (!b.player || !b.playerModel) return;
    const int index = SavedSettings::Get(w, keys::Player);
    const CharacterLook& look = PlayerSkins::Character(index);
    PlayerSkins::Dress(*b.playerModel, look);
    std::vector<GameObject*> hats = PlayerSkins::BuildHats(w, b.playerModel->gameObject(), look);
    for (GameObject* hat : hats)
        hat->SetActive(false);
    // Only character 0 is dressed on the customisation screen; the others wear their own first
    // texture and no hat, whatever indices character 0 saved.
    const bool dressed = &look == &PlayerSkins::Character(0);
    std::vector<SkinTexture> textures = PlayerSkins::Textures(look);
    if (!dressed) {
        textures.resize(1);
        hats.resize(1);
    }
    b.wireQuestManager.push_back([hats, textures](QuestManager& q) {
        q.Hats.clear();
        for (GameObject* hat : hats)
            q.Hats.emplace_back(*hat);
        q.P_Tex = textures;
    });
}

}  // namespace aq
