/*
 * Fills in the effect templates and hold clips that a fighter's status lacks. Equip asks one
 * builder per effect for a template fitted to the character's height; the builder looks it up by a
 * name made of the effect and the height, and registers it only when the lookup finds nothing. The
 * registered callbacks build their parts through Glow, which makes a child object with an unlit
 * visual that casts no shadow.
 */
#include "content/StatusLooks.h"

#include <cmath>
#include <string>

#include "platform/engine/Prefab.h"
#include "platform/engine/Visual.h"
#include "platform/engine/World.h"
#include "status/StatusC.h"

namespace aq {
namespace {

Visual& Glow(GameObject& parent, const std::string& name, MeshKind mesh, Vec3 at, Vec3 size, Color color) {
    GameObject& o = parent.world().CreateObject(name, &parent.transform());
    o.transform().setLocalPosition(at);
    auto& v = o.AddComponent<Visual>();
    v.mesh = mesh;
    v.size = size;
    v.color = color;
    v.unlit = true;
    v.castShadows = false;
    return v;
}

// The effect objects stand at the character's feet and follow it; their parts are laid out for
// the character's height (one template per height, in tenths).
const Prefab* Bubbles(float height) {
    // Heights 1.16 and 1.24 both round to 12 and share one template, built with whichever height
    // asked first.
    const std::string name = "PoisonBubbles" + std::to_string(static_cast<int>(std::lround(height * 10)));
    if (const Prefab* p = Prefab::Find(name)) return p;
    // The height is captured by value, so the callback does not depend on this call's local
    // variable whenever it is run.
    return Prefab::Register(name, [height](GameObject& root) {
        // Only y is a share of the height: at height 2 the first bubble sits 1.0 up, still 0.35 to
        // the side.
        const Vec3 at[] = {
            {0.35f, 0.5f, 0.1f}, {-0.3f, 0.7f, -0.2f}, {0.05f, 0.95f, 0.3f}, {-0.1f, 0.4f, -0.4f}};
        const float size[] = {0.22f, 0.16f, 0.12f, 0.18f};
        for (int i = 0; i < 4; ++i)
            Glow(root, "Bubble", MeshKind::Sphere, Vec3(at[i].x, at[i].y * height, at[i].z), Vec3(size[i]),
                 {0.45f, 0.95f, 0.2f, 1});
    });
}

const Prefab* Stars(float height) {
    const std::string name = "StunStars" + std::to_string(static_cast<int>(std::lround(height * 10)));
    if (const Prefab* p = Prefab::Find(name)) return p;
    return Prefab::Register(name, [height](GameObject& root) {
        for (int i = 0; i < 5; ++i) {
            // Five stars stand 72 degrees apart on a circle of radius 0.35.
            const float a = static_cast<float>(i) * 2 * math::kPi / 5;
            Glow(root, "Star", MeshKind::Sphere,
                 Vec3(std::cos(a) * 0.35f, height + 0.2f, std::sin(a) * 0.35f), Vec3(0.12f),
                 {1, 0.9f, 0.15f, 1});
        }
    });
}

const Prefab* Web(float height) {
    const std::string name = "WebWrap" + std::to_string(static_cast<int>(std::lround(height * 10)));
    if (const Prefab* p = Prefab::Find(name)) return p;
    return Prefab::Register(name, [height](GameObject& root) {
        auto& v = Glow(root, "Strands", MeshKind::Cylinder, Vec3(0, 0.5f * height, 0), Vec3(1.1f * height),
                       {0.95f, 0.95f, 0.95f, 1});
        v.pattern = TexturePattern::Stripes;
        v.secondColor = {0.7f, 0.7f, 0.75f, 1};
        // Glow was given an opaque colour; the lower alpha lets the character show through the
        // strands.
        v.color.a = 0.55f;
    });
}

const Prefab* Hush(float height) {
    const std::string name = "SilenceMark" + std::to_string(static_cast<int>(std::lround(height * 10)));
    if (const Prefab* p = Prefab::Find(name)) return p;
    return Prefab::Register(name, [height](GameObject& root) {
        Glow(root, "Mark", MeshKind::Box, Vec3(0, height + 0.35f, 0), Vec3(0.35f, 0.35f, 0.06f),
             {0.6f, 0.3f, 0.9f, 1});
    });
}

}  // namespace

void StatusLooks::Equip(StatusC& s, float height) {
    // A template set before this call is kept, so a character can bring its own.
    if (!s.poisonEffect) s.poisonEffect = Bubbles(height);
    if (!s.silenceEffect) s.silenceEffect = Hush(height);
    if (!s.stunEffect) s.stunEffect = Stars(height);
    if (!s.webbedUpEffect) s.webbedUpEffect = Web(height);
    // The drawing reads these names as the hurt pose.
    if (s.stunAnimation.empty()) s.stunAnimation = "stun";
    if (s.webbedUpAnimation.empty()) s.webbedUpAnimation = "web";
    if (s.icedUpAnimation.empty()) s.icedUpAnimation = "stun";
}

}  // namespace aq
