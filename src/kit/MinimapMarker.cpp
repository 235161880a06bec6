#include "kit/MinimapMarker.h"

namespace aq {

AQ_REGISTER(MinimapMarker) {
    r.field("color", &MinimapMarker::color);
    r.field("size", &MinimapMarker::size);
    r.field("hidden", &MinimapMarker::hidden);
    r.method("Hide", &MinimapMarker::Hide);
    r.method("Show", &MinimapMarker::Show);
    r.method("IsShown", &MinimapMarker::IsShown);
}

}  // namespace aq
