#pragma once

#include <cstdint>

namespace aq {

// The world's one random generator: PCG32 (XSH-RR 64/32), seedable, so a run with the same seed
// and the same input is the same run.
class Random {
  public:
    explicit Random(uint64_t seed = 12345, uint64_t stream = 1442695040888963407ULL) { Seed(seed, stream); }

    void Seed(uint64_t seed, uint64_t stream = 1442695040888963407ULL);
    uint32_t NextU32();
    // Both ends included; an empty range (hi below lo) gives lo.
    int RangeInt(int lo, int hi);
    float RangeFloat(float lo, float hi);
    float Value01();  // 0..1, both ends included
    // The map from a raw draw to 0..1: 0 gives 0 and the largest draw gives exactly 1.
    static float UnitFromBits(uint32_t bits);

  private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace aq
