/*
 * Steps a 64-bit state once per 32-bit draw and maps the draws to ints and floats.
 */
#include "platform/engine/Random.h"

namespace aq {

void Random::Seed(uint64_t seed, uint64_t stream) {
    state_ = 0;
    // The increment must be odd for the generator to reach its full period.
    inc_ = (stream << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

uint32_t Random::NextU32() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::RangeInt(int lo, int hi) {
    // Returns without drawing, so the sequence stays where it was.
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // With span 10 the limit is 4294967290, so the top six draws are thrown back.
    uint64_t r;
    do {
        r = NextU32();
    } while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::UnitFromBits(uint32_t bits) {
    return static_cast<float>(static_cast<double>(bits) / 4294967295.0);
}

float Random::Value01() {
    return UnitFromBits(NextU32());
}

float Random::RangeFloat(float lo, float hi) {
    if (hi <= lo) return lo;
    const float v = lo + (hi - lo) * Value01();
    // Float rounding can land just above hi.
    return v > hi ? hi : v;
}

}  // namespace aq
