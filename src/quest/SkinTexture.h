#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Visual.h"

namespace aq {

// One body texture of the player's animal: the colours and pattern its skin is drawn with.
struct SkinTexture {
    Color color{0.8f, 0.8f, 0.8f, 1};
    TexturePattern pattern = TexturePattern::None;
    Color secondColor{0.25f, 0.2f, 0.15f, 1};

    void ApplyTo(Visual& skin) const {
        skin.color = color;
        skin.pattern = pattern;
        skin.secondColor = secondColor;
    }
    static void Reflect(Fields<SkinTexture>& r) {
        r.field("color", &SkinTexture::color);
        r.field("pattern", &SkinTexture::pattern);
        r.field("secondColor", &SkinTexture::secondColor);
    }
};

}  // namespace aq
