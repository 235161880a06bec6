/*
 * Builds a tileable noise picture by adding octaves of interpolated lattice values. Make visits
 * the pixels once per octave, takes the four lattice corners round each from Lattice, blends them
 * with weights from Smooth, and divides by the summed amplitudes before rounding to bytes.
 */
#include "render/TileNoise.h"

#include <algorithm>
#include <cmath>

namespace aq {
namespace {

float Lattice(int x, int y, int period, uint32_t seed) {
    // The second modulo lifts negative remainders, and column `period` becomes column 0, which
    // closes the seam: with a period of 4, x = 4 gives 0 and x = -1 gives 3. The period must not
    // be zero.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

std::vector<uint8_t> TileNoise::Make(int size, int cells, int octaves, uint32_t seed) {
    std::vector<float> sum(static_cast<size_t>(size) * static_cast<size_t>(size), 0.0f);
    float amplitude = 1, total = 0;
    // `cells` is also the wrap period, so it doubles along with the frequency. Three octaves give
    // a total of 1 + 0.5 + 0.25 = 1.75.
    for (int o = 0; o < octaves; ++o, cells *= 2, amplitude *= 0.5f) {
        total += amplitude;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float fx = static_cast<float>(x) * static_cast<float>(cells) / static_cast<float>(size),
                            fy = static_cast<float>(y) * static_cast<float>(cells) / static_cast<float>(size);
                const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
                const float tx = Smooth(fx - static_cast<float>(ix)),
                            ty = Smooth(fy - static_cast<float>(iy));
                const uint32_t s = seed + static_cast<uint32_t>(o) * 101u;
                const float a = Lattice(ix, iy, cells, s), b = Lattice(ix + 1, iy, cells, s),
                            c = Lattice(ix, iy + 1, cells, s), d = Lattice(ix + 1, iy + 1, cells, s);
                sum[static_cast<size_t>(y * size + x)] +=
                    amplitude * ((a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty);
            }
    }
    std::vector<uint8_t> out(sum.size());
    for (size_t i = 0; i < sum.size(); ++i)
        out[i] = static_cast<uint8_t>(std::clamp(sum[i] / total, 0.0f, 1.0f) * 255.0f + 0.5f);
    return out;
}

}  // namespace aq
