#include "platform/engine/SpriteRenderer.h"

namespace aq {

AQ_REGISTER(SpriteRenderer) {
    r.field("sprite", &SpriteRenderer::sprite);
    r.field("color", &SpriteRenderer::color);
    r.field("size", &SpriteRenderer::size);
    r.field("sortingOrder", &SpriteRenderer::sortingOrder);
    r.field("flipX", &SpriteRenderer::flipX);
}

}  // namespace aq
