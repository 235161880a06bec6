/*
 * Builds square tileable masks, one byte a texel, for the pattern asked for. Spots, patches, noise
 * and rosettes are placed by hashing whole cell numbers with fixed seeds, so a pattern gives the
 * same bytes on each call and no random state is kept. Cell numbers are wrapped before they are
 * hashed while distances use the unwrapped ones, which lets a shape cross the tile's edge without
 * a seam. Each case leaves a strength in m, and one shared step at the end turns it into a byte.
 */
#include "render/PatternTexture.h"

#include <algorithm>
#include <cmath>

namespace aq {
namespace {

// Unsigned arithmetic wraps on overflow, which the mixing relies on. The shifts fold high bits
// down into the low ones, and those are what Unit reads.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Keeps the low 16 bits, so the result runs from 0 to 1 with both ends possible: 0xffff gives
// exactly 1.
float Unit(uint32_t h) {
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Value noise on a lattice of `cells` per side that wraps, so the texture tiles.
float TiledNoise(float u, float v, int cells, uint32_t seed) {
    float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto lattice = [&](int i, int j) {
        // The remainder of a negative number is negative in C++, hence the second wrap: with 4
        // cells, -1 becomes 3 and 4 becomes 0.
        uint32_t a = static_cast<uint32_t>(((i % cells) + cells) % cells);
        uint32_t b = static_cast<uint32_t>(((j % cells) + cells) % cells);
        return Unit(Hash(a, b, seed));
    };
    // Eases the blend so its slope is zero at the lattice points; a straight blend would show
    // creases along the cells.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float top = lattice(x0, y0) + (lattice(x0 + 1, y0) - lattice(x0, y0)) * fx;
    float bottom = lattice(x0, y0 + 1) + (lattice(x0 + 1, y0 + 1) - lattice(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

}  // namespace

std::vector<uint8_t> PatternTexture::Mask(TexturePattern pattern) {
    std::vector<uint8_t> out(static_cast<size_t>(kSize * kSize), 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Sampled at texel centres, so u and v stay below 1 and the cell numbers cut from them
            // below stay under `cells`.
            float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
            float m = 0;
            switch (pattern) {
                case TexturePattern::None:
                    m = 0;
                    break;
                case TexturePattern::Stripes: {
                    // Slightly wavy bands, four per tile, like a tiger's or a zebra's.
                    float w = v * 4 + 0.15f * std::sin(u * 2 * math::kPi * 2);
                    // Both the four bands and the two sine turns fit the tile a whole number of
                    // times, so the edges meet. At u = 0, v = 0.3 gives w = 1.2 and a stripe; v =
                    // 0.4 gives 1.6 and none.
                    m = (w - std::floor(w)) < 0.42f ? 1.0f : 0.0f;
                    break;
                }
                case TexturePattern::Spots: {
                    // One spot per cell of a 4 x 4 grid, jittered, wrapping at the edges.
                    const int cells = 4;
                    float cx = u * cells, cy = v * cells;
                    int ix = static_cast<int>(cx), iy = static_cast<int>(cy);
                    float best = 9;
                    // A centre lies 0.25 to 0.75 into its cell and a spot reaches 0.28, so it can
                    // spill 0.03 into the next cell; the neighbours must be searched too.
                    for (int j = -1; j <= 1; ++j)
                        for (int i = -1; i <= 1; ++i) {
                            uint32_t a = static_cast<uint32_t>((ix + i + cells) % cells);
                            uint32_t b = static_cast<uint32_t>((iy + j + cells) % cells);
                            float px = static_cast<float>(ix + i) + 0.25f + 0.5f * Unit(Hash(a, b, 7));
                            float py = static_cast<float>(iy + j) + 0.25f + 0.5f * Unit(Hash(a, b, 11));
                            best = std::min(best, std::hypot(cx - px, cy - py));
                        }
                    m = best < 0.28f ? 1.0f : 0.0f;
                    break;
                }
                case TexturePattern::Patches:
                    m = TiledNoise(u, v, 4, 3) * 0.7f + TiledNoise(u, v, 8, 5) * 0.3f > 0.55f ? 1.0f : 0.0f;
                    break;
                case TexturePattern::Noise:
                    m = TiledNoise(u, v, 16, 9) * 0.5f + TiledNoise(u, v, 32, 13) * 0.5f;
                    break;
                case TexturePattern::Rosettes: {
                    // Broken rings round a jittered centre per cell, like a jaguar's or a leopard's.
                    const int cells = 4;
                    float cx = u * cells, cy = v * cells;
                    int ix = static_cast<int>(cx), iy = static_cast<int>(cy);
                    for (int j = -1; j <= 1; ++j)
                        for (int i = -1; i <= 1; ++i) {
                            uint32_t a = static_cast<uint32_t>((ix + i + cells) % cells);
                            uint32_t b = static_cast<uint32_t>((iy + j + cells) % cells);
                            float px = static_cast<float>(ix + i) + 0.3f + 0.4f * Unit(Hash(a, b, 17));
                            float py = static_cast<float>(iy + j) + 0.3f + 0.4f * Unit(Hash(a, b, 19));
                            float d = std::hypot(cx - px, cy - py);
                            // The hash turns each ring by its own amount, so the gaps differ from
                            // cell to cell. Five whole waves round the circle hide the jump in
                            // atan2.
                            float turn = std::atan2(cy - py, cx - px) + 6.0f * Unit(Hash(a, b, 23));
                            if (d > 0.17f && d < 0.31f && std::sin(turn * 5.0f) > -0.35f) m = 1;
                        }
                    break;
                }
                case TexturePattern::Scales: {
                    // Rows of overlapping scales, each darkening towards its rim.
                    const int cells = 8;
                    float cy = v * cells;
                    int row = static_cast<int>(cy);
                    // Odd rows shift by half a scale. The row count must stay even, or the last
                    // row would not interlock with the first across the tile's edge.
                    float cx = u * cells + (row % 2 ? 0.5f : 0.0f);
                    float fx = cx - std::floor(cx) - 0.5f, fy = cy - static_cast<float>(row) - 0.2f;
                    float d = std::hypot(fx, fy * 0.8f);
                    // Zero up to a distance of 0.25, then rising to full strength at about 0.54.
                    m = std::clamp((d - 0.25f) * 3.5f, 0.0f, 1.0f);
                    break;
                }
            }
            out[static_cast<size_t>(y * kSize + x)] =
                static_cast<uint8_t>(std::clamp(m, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return out;
}

}  // namespace aq
