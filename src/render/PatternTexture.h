#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Visual.h"

namespace aq {

// The procedural body textures as tileable masks: 0 picks a Visual's colour, 255 its second
// colour. One mask per pattern serves every colour pair, so the renderer keeps five textures.
class PatternTexture {
  public:
    static constexpr int kSize = 128;
    // kSize * kSize bytes, row by row.
    static std::vector<uint8_t> Mask(TexturePattern pattern);
};

}  // namespace aq
