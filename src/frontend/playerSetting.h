#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Visual.h"
#include "quest/SkinTexture.h"

namespace aq {

class GameObject;

// One character as the customisation screen and the level dress it: its display object, the
// body whose texture changes, the textures and hats with their coin prices. Ownership of a
// texture or hat is saved under its name.
struct playerSetting {
    Ref<GameObject> Player;
    Ref<Visual> PlayerBody;
    std::vector<SkinTexture> P_BodyTexture;
    std::vector<std::string> textureNames;
    std::vector<int> texturePrices;
    std::vector<Ref<GameObject>> Hats;
    std::vector<int> HatsPrices;

    static void Reflect(Fields<playerSetting>& r) {
        r.field("Player", &playerSetting::Player);
        r.field("PlayerBody", &playerSetting::PlayerBody);
        r.field("P_BodyTexture", &playerSetting::P_BodyTexture);
        r.field("textureNames", &playerSetting::textureNames);
        r.field("texturePrices", &playerSetting::texturePrices);
        r.field("Hats", &playerSetting::Hats);
        r.field("HatsPrices", &playerSetting::HatsPrices);
    }
};

}  // namespace aq
