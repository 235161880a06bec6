#include "content/PlayerSkins.h"

namespace aq {

const std::vector<SkinTexture>& PlayerSkins::All() {
    static const std::vector<SkinTexture> skins = {
        {{0.93f, 0.55f, 0.18f, 1}, TexturePattern::Stripes, {0.2f, 0.12f, 0.08f, 1}},
        {{0.85f, 0.72f, 0.4f, 1}, TexturePattern::Spots, {0.3f, 0.2f, 0.1f, 1}},
        {{0.9f, 0.9f, 0.88f, 1}, TexturePattern::Stripes, {0.1f, 0.1f, 0.1f, 1}},
        {{0.2f, 0.2f, 0.22f, 1}, TexturePattern::Noise, {0.35f, 0.35f, 0.4f, 1}},
    };
    return skins;
}

}  // namespace aq
