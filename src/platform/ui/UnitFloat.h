#pragma once

#include <cmath>

namespace aq {

// A float that always holds a value in 0..1: assignments are clamped and NaN reads as 0,
// so a fill computed from a zero maximum can never reach the renderer as garbage.
class UnitFloat {
  public:
    UnitFloat(float v = 0) { *this = v; }
    UnitFloat& operator=(float v) {
        value_ = std::isnan(v) ? 0.0f : (v < 0 ? 0.0f : (v > 1 ? 1.0f : v));
        return *this;
    }
    UnitFloat& operator+=(float d) { return *this = value_ + d; }
    UnitFloat& operator-=(float d) { return *this = value_ - d; }
    operator float() const { return value_; }
    float value() const { return value_; }

  private:
    float value_ = 0;
};

}  // namespace aq
