/*
 * Projects each sprite's quad through the view and hands its screen-space bounding box to the
 * batch. Draw gathers the enabled, not fully transparent sprites into order_, sorts them and skips
 * those off screen. order_ keeps raw pointers until the next Draw, so drawn() must not outlive the
 * sprites.
 */
#include "render/SpritePass.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"
#include "render/Batch2D.h"
#include "render/SceneRenderer.h"
#include "render/SpriteLibrary.h"

namespace aq {

void SpritePass::SortByOrder(std::vector<const SpriteRenderer*>& sprites) {
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->sortingOrder < b->sortingOrder;
    });
}

void SpritePass::Draw(World& world, const ViewSetup& view, Batch2D& batch, SpriteLibrary& sprites, int width,
                      int height) {
    order_.clear();
    for (const SpriteRenderer* s : world.FindObjectsOfType<SpriteRenderer>())
        if (s->enabled() && s->color.a > 0) order_.push_back(s);
    if (order_.empty()) return;
    SortByOrder(order_);
    const Mat4 viewProj = view.projection * view.view;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (const SpriteRenderer* s : order_) {
        const Mat4 toClip = viewProj * s->transform().localToWorldMatrix();
        // Starts inverted so that the first corner sets both bounds. A turned sprite is drawn as
        // the upright box around its corners.
        Vec2 lo(1e30f), hi(-1e30f);
        bool visible = true;
        for (float cx : {-0.5f, 0.5f})
            for (float cy : {-0.5f, 0.5f}) {
                const glm::vec4 c = toClip * glm::vec4(cx * s->size.x, cy * s->size.y, 0, 1);
                // Dividing by a w at or below zero would mirror or blow up the point, so one
                // corner behind the camera drops the whole sprite.
                if (c.w <= 1e-6f) visible = false;
                if (!visible) break;
                // Clip x from -1 to 1 becomes 0 to w; y is flipped, so 1 becomes row 0.
                const Vec2 px((c.x / c.w * 0.5f + 0.5f) * w, (0.5f - c.y / c.w * 0.5f) * h);
                lo = glm::min(lo, px);
                hi = glm::max(hi, px);
            }
        if (!visible || hi.x < 0 || hi.y < 0 || lo.x > w || lo.y > h) continue;
        const GLuint texture = s->sprite.empty() ? 0 : sprites.Texture(s->sprite);
        const Vec2 uv0 = s->flipX ? Vec2(1, 0) : Vec2(0, 0);
        const Vec2 uv1 = s->flipX ? Vec2(0, 1) : Vec2(1, 1);
        batch.Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y, s->color, texture, uv0, uv1);
    }
}

}  // namespace aq
