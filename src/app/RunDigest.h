#pragma once

#include <cstdint>
#include <string>

namespace aq {

class Services;

// A stable hash of what a run leaves behind: every saved setting (key, type and value), the coin
// balance and the analytics events without their time. Two runs that played the same print the
// same digest.
class RunDigest {
  public:
    static uint64_t Of(Services& services);
    // 16 hexadecimal digits.
    static std::string Hex(uint64_t digest);
};

}  // namespace aq
