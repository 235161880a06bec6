#include "content/SpawnCurve.h"

namespace aq {

SpawnCurve SpawnCurve::For(int questIndex) {
    // Rows 0-3: the trail, the first hunt, the mate and the hares, calm prey only, few and far.
    if (questIndex <= 3) return {false, 6, 26, 36};
    // Row 4, the first hunt of five: boars join, still kept back a little.
    if (questIndex == 4) return {true, 8, 23, 33};
    return {};
}

}  // namespace aq
