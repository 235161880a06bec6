#pragma once

#include <cstdint>

namespace aq {

// The kinds of things the care screen's items are; stored as a 32-bit integer.
enum class Item_Type : int32_t { None = 0, Toy = 1, Cake = 2, Bones = 3, Milk = 4, Wash = 5 };

}  // namespace aq
