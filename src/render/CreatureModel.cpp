/*
 * Builds a creature's rest skeleton and skinned mesh from its proportions, for one of five body
 * plans. `CreatureModel::Build` runs the plan's function, which adds bones and shells to the model
 * through a `Builder` and seats the hat. `Ellipsoid`, `Chain` and `Cone` reduce their shapes to
 * rings, and `Loft` turns rings into vertices, triangles and probes. Shells are separate closed
 * surfaces that overlap at the joints, so a part starts inside its neighbour to hide the gap.
 * Parents must be added before their children, because `Build` ends with one forward pass over the
 * bones to find the model's reach.
 */
#include "render/CreatureModel.h"

#include <algorithm>
#include <cmath>

namespace aq {
namespace {

// One ring of a loft: its centre, half width (along the loft's side) and half height, and the
// bones it follows (`b1` takes `w1` of the weight, `b0` the rest).
struct Ring {
    // In model space, like every position here: bones and rings share one frame, and nothing is
    // stored relative to a parent.
    Vec3 c;
    float rx, ry;
    // With `b1` at -1 the ring is rigid and follows `b0` alone.
    int b0, b1 = -1;
    float w1 = 0;
};

// A knot of a chain: the rings between two knots follow the bone that starts at the first, and
// blend into the neighbouring bones near the joints.
struct Knot {
    Vec3 c;
    float rx, ry;
    // Moves the rings from this knot up to the next. The last knot's bone moves nothing, as no
    // span starts there: whatever must follow that bone needs a shell of its own, as the paws
    // have.
    int bone;
};

// `Dir(0)` is straight up and `Dir(90)` level forward. `Dir(35)` gives (0, 0.82, 0.57), so a neck
// at that lean rises more than it reaches forward.
Vec3 Dir(float pitchDeg, float yawDeg = 0) {
    // Straight up tilted forward by `pitchDeg` (toward +Z), then turned by `yawDeg` about Y.
    const float p = pitchDeg * math::kDeg2Rad, y = yawDeg * math::kDeg2Rad;
    return Vec3(std::sin(p) * std::sin(y), std::cos(p), std::sin(p) * std::cos(y));
}

// Appends to a model it refers to but does not own. The model must outlive it, and its `detail`
// must be set beforehand, since that is read once, on construction.
class Builder {
  public:
    // Texture coordinates are lengths on the surface divided by `uvScale`, so a pattern keeps its
    // proportion to the body whatever the creature's size. The floor keeps a tiny or zero scale
    // from blowing them up.
    Builder(CreatureModel& m, float uvScale)
        : m_(m), uv_(std::max(uvScale, 0.05f)), far_(m.detail == ModelDetail::Far) {}

    // A far body keeps every part and its outline, with fewer sides round each shell and fewer
    // rings along it: an odd count, so a ring still runs round the widest middle.
    int Sides(int n) const { return far_ ? std::max(4, (n * 2 + 2) / 3 / 2 * 2) : n; }
    // For a far body 9 rings become 6 | 1 = 7, 6 become 5, and 4 become 3. Setting the low bit
    // makes the count odd without ever lowering it.
    int Rings(int n) const { return far_ ? std::max(3, n * 2 / 3) | 1 : n; }
    int Steps(int n) const { return far_ ? std::max(1, n * 2 / 3) : n; }

    // Returns the new bone's index, which children and shells then use. `at` is the joint in model
    // space, `side` is -1 or 1 for paired limbs and 0 on the midline, and `link` counts along a
    // trunk, tail or spine from its root.
    int Bone(int parent, Vec3 at, BoneRole role, float side = 0, bool front = false, int link = 0) {
        CreatureBone b;
        b.parent = parent;
        b.at = at;
        b.role = role;
        b.side = side;
        b.front = front;
        b.link = link;
        m_.bones.push_back(b);
        return static_cast<int>(m_.bones.size()) - 1;
    }

    // A closed tube through the rings, its ends capped `capA` before the first ring and `capB`
    // past the last (0 gives a flat end).
    void Loft(const std::vector<Ring>& rings, Vec3 sideRef, int segments, SkinPaint paint, float capA,
              float capB) {
        const size_t n = rings.size();
        // One ring encloses nothing and has no direction, so it draws nothing.
        if (n < 2) return;
        // The far reduction of sides happens here, so callers pass the near count and must not
        // reduce it themselves.
        segments = Sides(segments);
        const uint32_t first = static_cast<uint32_t>(m_.vertices.size());
        // Marks where this shell's triangles begin, so the normals at the end are summed over them
        // alone and not over earlier shells.
        const size_t firstIndex = m_.indices.size();
        std::vector<Vec3> tangent(n);
        for (size_t k = 0; k < n; ++k) {
            // Each direction runs from the ring before to the ring after, which turns the
            // cross-sections gradually through a bend. The end rings have one neighbour and use
            // themselves as the other.
            const Vec3 a = rings[k == 0 ? 0 : k - 1].c, b = rings[k + 1 < n ? k + 1 : n - 1].c;
            const Vec3 d = b - a;
            // Rings at the same place give no direction, and normalizing a zero vector would
            // spread NaN into the vertices, hence the fixed fallback.
            tangent[k] = glm::length(d) > 1e-6f ? glm::normalize(d) : Vec3(0, 0, 1);
        }
        float along = 0;
        for (size_t k = 0; k < n; ++k) {
            if (k > 0) along += glm::distance(rings[k].c, rings[k - 1].c);
            const Ring& r = rings[k];
            const Vec3 t = tangent[k];
            // Takes out the part of `sideRef` that runs along the loft, leaving the ring's width
            // axis square to it. If `sideRef` is parallel to the loft nothing remains, so another
            // axis is tried. The second try is for a loft along Z, where the first cross product
            // is zero as well.
            Vec3 n1 = sideRef - t * glm::dot(sideRef, t);
            if (glm::length(n1) < 1e-4f) n1 = glm::cross(t, Vec3(0, 0, 1));
            if (glm::length(n1) < 1e-4f) n1 = glm::cross(t, Vec3(1, 0, 0));
            n1 = glm::normalize(n1);
            // For a loft toward +Z with its side along X this is +Y, so `rx` is the width and `ry`
            // the height. In other directions `ry` measures whatever is square to both the loft
            // and its side.
            const Vec3 n2 = glm::cross(t, n1);
            // How fast the ring widens along the loft tilts its normals toward the narrow end.
            const Ring &pr = rings[k == 0 ? 0 : k - 1], &nr = rings[k + 1 < n ? k + 1 : n - 1];
            const float span = glm::distance(pr.c, nr.c);
            // The change of the mean radius per unit of length. Narrowing from 0.2 to 0.1 over 0.5
            // gives -0.2, and subtracting that times the tangent leans the normal forward, to the
            // narrow end.
            const float slope = span > 1e-6f ? ((nr.rx + nr.ry) - (pr.rx + pr.ry)) * 0.5f / span : 0.0f;
            // An ellipse's perimeter has no simple formula. This uses the root mean square of the
            // radii, which is exact for a circle.
            const float perimeter = 2 * math::kPi * std::sqrt((r.rx * r.rx + r.ry * r.ry) * 0.5f);
            // Runs one past the last side: the first and last vertex share a position but not a
            // `u`, so the texture does not run backwards across the closing side.
            for (int j = 0; j <= segments; ++j) {
                // The seam runs along the belly, where it shows least.
                const float a = -math::kPi / 2 + 2 * math::kPi * static_cast<float>(j) / segments;
                const float ca = std::cos(a), sa = std::sin(a);
                SkinVertex v;
                v.position = r.c + n1 * (r.rx * ca) + n2 * (r.ry * sa);
                // An ellipse's normal divides by the radii where its position multiplies by them.
                // The floor keeps a ring squeezed to nothing from dividing by zero.
                const Vec3 flat =
                    glm::normalize(n1 * (ca / std::max(r.rx, 1e-5f)) + n2 * (sa / std::max(r.ry, 1e-5f)));
                v.normal = glm::normalize(flat - t * slope);
                v.uv = Vec2(perimeter * static_cast<float>(j) / segments / uv_, along / uv_);
                Weigh(v, r);
                v.paint = static_cast<float>(paint);
                m_.vertices.push_back(v);
                // The belly, both flanks and the back bound the ring well enough for the ground.
                const bool cardinal = j < segments && (j * 8 / segments) % 2 == 0 && (j * 8) % segments < 8;
                // With 12 sides j = 0, 3, 6 and 9 pass, a quarter turn apart. The seam's second
                // vertex is left out, as it would repeat the first. Probes hold vertex indices, so
                // they can be posed through the same bone weights.
                if (cardinal) m_.probes.push_back(static_cast<uint32_t>(m_.vertices.size() - 1));
            }
        }
        // The vertices from one ring to the next, the seam's twin included. Stepping by `segments`
        // alone would skew every ring after the first.
        const uint32_t row = static_cast<uint32_t>(segments + 1);
        for (size_t k = 0; k + 1 < n; ++k)
            for (int j = 0; j < segments; ++j) {
                const uint32_t a = first + static_cast<uint32_t>(k) * row + static_cast<uint32_t>(j);
                const uint32_t b = a + row;
                // Rings run counter-clockwise about the loft's direction: this order faces out.
                Triangle(a, b + 1, b);
                Triangle(a, a + 1, b + 1);
            }
        // End caps: a pole each, fanned to its ring.
        for (int end = 0; end < 2; ++end) {
            const size_t k = end == 0 ? 0 : n - 1;
            // The first cap points back against the loft and the last one on along it, which is
            // why the two fans below wind in opposite orders.
            const Vec3 out = end == 0 ? -tangent[0] : tangent[n - 1];
            SkinVertex pole;
            // Never flat: a flat end's triangles would lie across its ring's outward normals.
            const float cap = std::max(end == 0 ? capA : capB, 0.5f * std::min(rings[k].rx, rings[k].ry));
            pole.position = rings[k].c + out * cap;
            pole.normal = out;
            pole.uv = Vec2(0, (end == 0 ? -cap : along + cap) / uv_);
            // The pole takes its ring's bones and weights, so the cap moves with the ring when
            // posed.
            Weigh(pole, rings[k]);
            pole.paint = static_cast<float>(paint);
            m_.vertices.push_back(pole);
            const uint32_t p = static_cast<uint32_t>(m_.vertices.size() - 1);
            // A pole can be the lowest point of a limb that points down, and the ring probes alone
            // would miss it.
            m_.probes.push_back(p);
            const uint32_t ring = first + static_cast<uint32_t>(k) * row;
            for (int j = 0; j < segments; ++j) {
                const uint32_t a = ring + static_cast<uint32_t>(j);
                if (end == 0)
                    Triangle(p, a + 1, a);
                else
                    Triangle(p, a, a + 1);
            }
        }
        // Smooth normals from the faces themselves, the seam's twin vertices sharing theirs.
        const uint32_t last = static_cast<uint32_t>(m_.vertices.size());
        // Indexed from this loft's first vertex. The poles are in the range too, since the fans
        // contribute to the sums.
        std::vector<Vec3> sum(last - first, Vec3(0));
        for (size_t i = firstIndex; i < m_.indices.size(); i += 3) {
            const uint32_t a = m_.indices[i], b = m_.indices[i + 1], c = m_.indices[i + 2];
            // Left unnormalized on purpose: its length is twice the triangle's area, so large
            // faces weigh more in the sum and slivers hardly count.
            const Vec3 n = glm::cross(m_.vertices[b].position - m_.vertices[a].position,
                                      m_.vertices[c].position - m_.vertices[a].position);
            for (uint32_t v : {a, b, c})
                sum[v - first] += n;
        }
        for (size_t k = 0; k < n; ++k) {
            const uint32_t seam = static_cast<uint32_t>(k) * row;
            // The twins each see only the faces on their own side. Without sharing the sum, a
            // crease would show along the whole seam.
            const Vec3 both = sum[seam] + sum[seam + static_cast<uint32_t>(segments)];
            sum[seam] = sum[seam + static_cast<uint32_t>(segments)] = both;
        }
        // A vertex whose faces have no area, or cancel out, keeps the normal worked out from its
        // ring above.
        for (uint32_t v = first; v < last; ++v)
            if (glm::length(sum[v - first]) > 1e-12f) m_.vertices[v].normal = glm::normalize(sum[v - first]);
    }

    // An ellipsoid with half sizes `rx` (along `sideRef`), `ry` and `half` (along `axis`).
    void Ellipsoid(Vec3 c, Vec3 axis, Vec3 sideRef, float half, float rx, float ry, int bone, SkinPaint paint,
                   int segments = 10, int rings = 6, int bone2 = -1, float w2 = 0) {
        // `half` is applied along this vector, so an axis of another length would stretch the
        // shape.
        axis = glm::normalize(axis);
        // Rings are reduced here and sides in `Loft`. Code that makes its own rings, as the
        // quadruped's trunk does, has to call `Rings` itself.
        rings = Rings(rings);
        std::vector<Ring> rs;
        for (int i = 0; i < rings; ++i) {
            // The rings sit at the middle of equal angle steps, so none falls on a pole and
            // shrinks to a point. Six rings stand at 15, 45, 75, 105, 135 and 165 degrees.
            const float th = math::kPi * (static_cast<float>(i) + 0.5f) / rings;
            const float s = std::sin(th);
            rs.push_back({c - axis * (half * std::cos(th)), rx * s, ry * s, bone, bone2, w2});
        }
        // The distance from the outermost ring to the end at `half`: about 0.034 of `half` for six
        // rings. `Loft` raises a cap smaller than half its ring's lesser radius, so a broad shape
        // can end slightly beyond `half`.
        const float cap = half * (1 - std::cos(math::kPi * 0.5f / rings));
        Loft(rs, sideRef, segments, paint, cap, cap);
    }

    // A tube through the knots, `steps` rings per span, rounded at both ends by `capA`/`capB`.
    void Chain(const std::vector<Knot>& knots, Vec3 sideRef, int segments, int steps, SkinPaint paint,
               float capA, float capB) {
        std::vector<Ring> rs;
        steps = Steps(steps);
        // The count is unsigned, so `knots` must not be empty. A single knot makes no rings, and
        // `Loft` then draws nothing.
        const size_t spans = knots.size() - 1;
        for (size_t s = 0; s < spans; ++s) {
            const Knot &a = knots[s], &b = knots[s + 1];
            const int prev = s > 0 ? knots[s - 1].bone : -1;
            const int next = s + 1 < spans ? b.bone : -1;
            // Only the last span draws its end ring; in the others the next span draws it, or each
            // joint would hold two rings in one place. Four knots at two steps give 2 + 2 + 3 = 7
            // rings.
            const int count = s + 1 == spans ? steps + 1 : steps;
            for (int i = 0; i < count; ++i) {
                const float f = static_cast<float>(i) / steps;
                Ring r{glm::mix(a.c, b.c, f), glm::mix(a.rx, b.rx, f), glm::mix(a.ry, b.ry, f), a.bone};
                // Near a joint, half of each bone's weight meets in the middle.
                if (prev >= 0 && prev != a.bone && f < 0.3f) {
                    // At the joint f is 0 and the ring is shared equally, which lets a knee or
                    // elbow bend without tearing. With two steps the next ring stands at f = 0.5
                    // and is back on its own bone.
                    r.b1 = prev;
                    r.w1 = 0.5f * (1 - f / 0.3f);
                } else if (next >= 0 && next != a.bone && f > 0.7f) {
                    r.b1 = next;
                    r.w1 = 0.5f * (f - 0.7f) / 0.3f;
                }
                rs.push_back(r);
            }
        }
        Loft(rs, sideRef, segments, paint, capA, capB);
    }

    // A cone from `base` to `tip`, `r` across at the base.
    void Cone(Vec3 base, Vec3 tip, Vec3 sideRef, float rx, float ry, int bone, SkinPaint paint,
              int segments = 8) {
        std::vector<Ring> rs;
        // The last ring stands one step short of the tip, where the end's pole sits.
        const int n = far_ ? 2 : 4;
        for (int i = 0; i < n; ++i) {
            // Four rings stand at 0, 0.25, 0.5 and 0.75 of the way, with radii 1, 0.75, 0.5 and
            // 0.25 of the base. The cap then adds the last quarter. A far cone uses 0 and 0.5, and
            // its cap covers the other half.
            const float f = static_cast<float>(i) / static_cast<float>(n);
            const float k = 1 - f;
            rs.push_back({glm::mix(base, tip, f), rx * k, ry * k, bone});
        }
        Loft(rs, sideRef, segments, paint, std::min(rx, ry) * 0.2f,
             glm::distance(base, tip) / static_cast<float>(n));
    }

  private:
    // Bone indices are stored in a byte, so a skeleton has to stay within 256 bones.
    void Weigh(SkinVertex& v, const Ring& r) {
        v.bones[0] = static_cast<uint8_t>(r.b0);
        // A ring with one bone leaves the vertex with the weights `SkinVertex` starts with. With
        // two, the weights add up to 1, so blending does not shrink or swell the shell.
        if (r.b1 >= 0 && r.w1 > 0) {
            v.bones[1] = static_cast<uint8_t>(r.b1);
            v.weights[1] = r.w1;
            v.weights[0] = 1 - r.w1;
        }
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { m_.indices.insert(m_.indices.end(), {a, b, c}); }

    CreatureModel& m_;
    float uv_;
    bool far_;
};

const Vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

// Sizes and spacing all follow `hs`, while `forward` and `up` are offsets from the head's centre.
// The caller picks them to suit its own skull, so that the eyes break through the surface instead
// of sinking in.
void Eyes(Builder& b, Vec3 head, float hs, float forward, float up, int bone) {
    for (float side : {-1.0f, 1.0f})
        b.Ellipsoid(head + Vec3(side * hs * 0.27f, up, forward), kZ, kX, hs * 0.07f, hs * 0.08f, hs * 0.08f,
                    bone, SkinPaint::Detail, 6, 4);
}

// An ear's footing on the head, seen from above: a hat's rim must keep clear of it.
struct EarBase {
    // Measured from the head's centre, not from the model's origin.
    float x, z, radius;
};

// Seats the hat on a head `hs` across whose crown (`crownY` over the head's centre, the skull
// `halfZ` long) is centred at `headAt`: on the crown when the ears leave room, else slid forward
// onto the brow and leaning with it, and narrowed until its rim clears both ears.
void FitHat(CreatureModel& m, Vec3 headAt, float hs, float crownY, float halfZ,
            const std::vector<EarBase>& ears) {
    // Without ears nothing below changes these: the hat sits upright on the crown, 0.6 of the head
    // wide.
    float radius = hs * 0.3f, forward = 0;
    const auto room = [&](float z) {
        // The widest rim that fits with the hat's centre at `z`: the distance to each ear less the
        // ear's own radius, capped at the full size. It can be negative when the centre lies
        // within an ear.
        float r = radius;
        for (const EarBase& e : ears)
            r = std::min(r, std::hypot(e.x, z - e.z) - e.radius);
        return r;
    };
    // No further forward than a quarter of the skull, or it slides down over the eyes.
    while (room(forward) < radius && forward < halfZ * 0.5f)
        forward += halfZ * 0.05f;
    // For a head 1 across and ears of radius 0.2 at x = 0.3, z = -0.05, the room is 0.10 at the
    // crown and 0.22 once slid 0.25 forward, so the hat ends 0.45 wide. The floor keeps it from
    // vanishing between large, close ears.
    radius = std::max(room(forward), hs * 0.15f);
    // Down the skull's curve (an ellipse from above the centre to its front), leaning half as
    // much as the brow does: a perched hat, not one glued flat to the forehead.
    const float f = std::min(forward / halfZ, 0.9f);
    // The ellipse's height at this point. With f = 0.5 the hat drops to 0.87 of `crownY`. The
    // limit of 0.9 on f keeps the root, which the tilt also uses, away from zero.
    const float y = crownY * std::sqrt(1 - f * f);
    m.headTop = headAt + Vec3(0, y, forward);
    m.hatWidth = radius * 2;
    // The angle is the slope of the same ellipse, halved. With `crownY` 0.42, `halfZ` 0.5 and f =
    // 0.5, the brow falls away at about 26 degrees and the hat leans about 13.
    m.hatTilt = 0.5f * std::atan2(f * crownY, halfZ * std::sqrt(1 - f * f)) * math::kRad2Deg;
}

// Lays the body out from the ground up: leg length fixes the hips, the hips fix the trunk, and
// neck, head and tail hang off that. Optional parts are switched on by a size above zero.
void Quadruped(CreatureModel& m, const ModelProportions& q) {
    Builder b(m, q.bodyLength);
    // The floor on the thickness keeps the legs from collapsing into lines when it is given as
    // zero.
    const float L = q.legLength, t = std::max(q.legThickness, 0.01f), bl = q.bodyLength, bw = q.bodyWidth,
                bh = q.bodyHeight, hs = q.headSize;
    const float splay = q.legSplay * math::kDeg2Rad, legLen = std::max(L - bh * 0.15f, t);
    // Working back from the ankle puts each foot joint at exactly `ankle` height whatever the
    // splay, since the leg's drop is `legLen` times the cosine. Legs of 1, a body 0.6 high and
    // thickness 0.2 give a leg of 0.91, hips at 0.97 and the body's centre at 1.09.
    const float ankle = t * 0.3f, hipY = legLen * std::cos(splay) + ankle, bodyY = hipY + bh * 0.2f;

    const int root = b.Bone(-1, Vec3(0, bodyY, 0), BoneRole::Root);
    // Hips and chest are siblings under the root, so either end of the trunk can turn without
    // carrying the other.
    const int hips = b.Bone(root, Vec3(0, bodyY, -bl * 0.12f), BoneRole::Hips);
    m.swimDepth = bh * 0.7f;
    const int chest = b.Bone(root, Vec3(0, bodyY, bl * 0.12f), BoneRole::Chest);

    // The trunk of the body: an egg, deeper at the chest.
    {
        std::vector<Ring> rs;
        // These rings go straight to `Loft`, so the far reduction is asked for here.
        const int rings = b.Rings(9);
        for (int i = 0; i < rings; ++i) {
            const float th = math::kPi * (static_cast<float>(i) + 0.5f) / rings;
            const float z = -std::cos(th) * bl * 0.5f, s = std::sin(th);
            // Scales the height only, from 0.92 at the rump through 1 in the middle to 1.08 at the
            // chest.
            const float deep = 1 + 0.08f * z / (bl * 0.5f);
            Ring r{Vec3(0, bodyY, z), bw * 0.5f * s, bh * 0.5f * s * deep, z < 0 ? hips : chest};
            const float mid = std::abs(z) / (bl * 0.25f);
            // Within a quarter of the length from the middle the two bones share the skin. At z =
            // 0 each has half, so the change of main bone there leaves no step.
            if (mid < 1) {
                r.b1 = z < 0 ? chest : hips;
                r.w1 = 0.5f * (1 - mid);
            }
            rs.push_back(r);
        }
        const float cap = bl * 0.5f * (1 - std::cos(math::kPi * 0.5f / rings));
        b.Loft(rs, kX, 12, SkinPaint::Coat, cap, cap);
    }

    // Legs: thigh, shin and foot, from inside the body down to the ground.
    const float hipX = std::max(bw * 0.5f - t * 0.6f, t * 0.5f), hipZ = bl * 0.5f - t * 1.3f;
    for (int i = 0; i < 4; ++i) {
        const bool front = i < 2;
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const Vec3 hip(side * hipX, hipY, front ? hipZ : -hipZ);
        // Splay swings the leg outward, away from the midline. It stays a unit vector, so the leg
        // keeps its length.
        const Vec3 down(side * std::sin(splay), -std::cos(splay), 0);
        const Vec3 foot = hip + down * legLen;
        // The hind knee sits a tenth of the leg forward, which gives it a standing bend; the front
        // leg is straight at rest.
        const Vec3 knee = hip + down * (legLen * 0.5f) + Vec3(0, 0, front ? 0.0f : legLen * 0.1f);
        const int body = front ? chest : hips;
        const int upper = b.Bone(body, hip, BoneRole::LegUpper, side, front);
        const int lower = b.Bone(upper, knee, BoneRole::LegLower, side, front);
        const int paw = b.Bone(lower, foot, BoneRole::Foot, side, front);
        const float thigh = t * (front ? 0.7f : 0.85f);
        // The first knot lies up inside the trunk and follows the body's bone. The ring at the hip
        // is therefore shared between body and thigh, and the leg stays joined when it swings.
        b.Chain({{hip - down * (bh * 0.15f), thigh * 0.9f, thigh * 1.05f, body},
                 {hip, thigh, thigh * 1.15f, upper},
                 {knee, t * 0.48f, t * 0.5f, lower},
                 {foot, t * 0.42f, t * 0.42f, paw}},
                kX, 8, 2, SkinPaint::Coat, 0, t * 0.2f);
        b.Ellipsoid(foot + Vec3(side * std::sin(splay) * t * 0.2f, -ankle * 0.35f, t * 0.25f), kZ, kX,
                    t * 0.7f, t * 0.55f, t * 0.32f, paw, SkinPaint::Coat, 8, 4);
    }

    // Neck and head, the head held level at rest.
    const float neckW = std::max(bw * 0.42f, t * 1.2f);
    // Without a lean of its own the neck takes 35 degrees. Beyond that it also grows deeper from
    // front to back: 50 degrees gives 1 + 15 / 30 = 1.5 times. The head's end gets only 0.4 of
    // that gain, here 1.2, so it still meets the skull.
    const float lean = q.neckLean > 0 ? q.neckLean : 35.0f, deep = 1 + std::max(0.0f, lean - 35) / 30;
    const Vec3 neckAt(0, bodyY + bh * 0.15f, bl * 0.38f), neckDir = Dir(lean);
    const Vec3 headAt = neckAt + neckDir * q.neckLength;
    const int neck = b.Bone(chest, neckAt, BoneRole::Neck);
    const int head = b.Bone(neck, headAt, BoneRole::Head);
    m.headBone = head;
    // Starts inside the chest and ends at the head's centre, so both open joints are covered by
    // other shells.
    b.Chain({{neckAt - neckDir * (bh * 0.3f), neckW * 0.55f, neckW * 0.6f * deep, chest},
             {neckAt, neckW * 0.5f, neckW * 0.5f * deep, neck},
             {headAt, hs * 0.3f, hs * 0.3f * (1 + (deep - 1) * 0.4f), head}},
            kX, 10, 2, SkinPaint::Coat, 0, 0);
    const float dip = q.faceDip * math::kDeg2Rad;
    // The skull dips by half the angle of the face, so a steep muzzle does not tip the whole head
    // down.
    const Vec3 face(0, -std::sin(dip), std::cos(dip)), skull(0, -std::sin(dip * 0.5f), std::cos(dip * 0.5f));
    b.Ellipsoid(headAt, skull, kX, hs * 0.5f, hs * 0.45f, hs * 0.42f, head, SkinPaint::Coat, 12, 7);
    const Vec3 snoutBase = headAt + Vec3(0, -hs * 0.12f, 0) + skull * (hs * 0.25f);
    // Part of the snout lies within the skull, so a fifth of the head is added to keep a muzzle
    // showing even when `snoutLength` is zero.
    const float snoutLen = q.snoutLength + hs * 0.2f;
    const Vec3 tipAt = snoutBase + face * snoutLen;
    b.Chain({{snoutBase, hs * 0.27f, hs * 0.23f, head}, {tipAt, hs * 0.21f, hs * 0.17f, head}}, kX, 10, 2,
            SkinPaint::Coat, 0, hs * 0.1f);
    // A short muzzle (cats, rodents) gets the two round whisker pads that make a cat's face.
    const bool flatFace = q.snoutLength < hs * 0.2f && q.trunkLength <= 0;
    // On a head 0.5 across, a snout under 0.1 counts as short. A trunk rules the pads out, as it
    // grows from the same place.
    if (flatFace)
        for (float side : {-1.0f, 1.0f})
            b.Ellipsoid(tipAt + Vec3(side * hs * 0.1f, -hs * 0.05f, -hs * 0.01f), kZ, kX, hs * 0.11f,
                        hs * 0.13f, hs * 0.11f, head, SkinPaint::Coat, 8, 5);
    if (q.trunkLength <= 0)
        b.Ellipsoid(tipAt + Vec3(0, hs * (flatFace ? 0.06f : 0.1f), hs * (flatFace ? 0.08f : 0.06f)), kZ, kX,
                    hs * 0.07f, hs * (flatFace ? 0.08f : 0.1f), hs * 0.06f, head, SkinPaint::Detail, 6, 4);
    // For a level skull these offsets put each eye's centre almost on the surface: (0.27 / 0.45)²
    // + (0.14 / 0.42)² + (0.38 / 0.5)² = 1.05, where 1 is the surface. About half of the eye
    // shows.
    Eyes(b, headAt, hs, hs * 0.38f, hs * 0.14f, head);

    std::vector<EarBase> ears;
    for (float side : {-1.0f, 1.0f}) {
        const float e = q.earSize;
        if (e > 0 && q.earStretch < 1.0f) {
            // Round ears: discs standing on the head, or, when large, fans spreading from the sides
            // of the head and facing forward, swept a little back, as an elephant's do.
            const bool fans = e > hs * 0.5f;
            const Vec3 at = fans ? headAt + Vec3(side * hs * 0.4f, hs * 0.05f, -hs * 0.2f)
                                 : headAt + Vec3(side * hs * 0.3f, hs * 0.42f, -hs * 0.05f);
            const int ear = b.Bone(head, at, BoneRole::Ear, side);
            if (fans) {
                const Vec3 out = glm::normalize(Vec3(side, 0, -0.35f));
                b.Ellipsoid(at + out * (e * 0.42f) - Vec3(0, e * 0.12f, 0), kY, out, e * 0.55f * q.earStretch,
                            e * 0.5f, e * 0.06f, ear, SkinPaint::Coat, 12, 6);
            } else {
                b.Ellipsoid(at, kY, kX, e * 0.5f * q.earStretch, e * 0.5f, e * 0.18f, ear, SkinPaint::Coat, 8,
                            4);
                // Fans are not listed, since they spread from the sides of the head and leave the
                // crown free for the hat.
                ears.push_back({at.x, at.z - headAt.z, e * 0.5f});
            }
        } else if (e > 0 && q.earStretch > 2.5f) {
            // Long ears (hares): leaves, broad in the middle and round at the tip, held up and
            // a little back.
            const float h = e * q.earStretch;
            const Vec3 up = glm::normalize(Vec3(side * 0.18f, 1, -0.3f));
            const Vec3 base = headAt + Vec3(side * hs * 0.2f, hs * 0.36f, -hs * 0.1f);
            const int ear = b.Bone(head, base, BoneRole::Ear, side);
            b.Ellipsoid(base + up * (h * 0.42f), up, kX, h * 0.52f, e * 0.7f, e * 0.16f, ear, SkinPaint::Coat,
                        8, 6);
            // The leaf runs from 0.1 of its length below `base` to 0.94 above it, so its root
            // stays buried in the skull.
            ears.push_back({base.x, base.z - headAt.z, e * 0.5f});
        } else if (e > 0) {
            // Pointed ears, for a stretch from 1 to 2.5. The cone leans 15 degrees outward and
            // starts 0.4 of its height below the ear's place on the skull, which leaves 0.6 of it
            // standing clear.
            const float h = e * q.earStretch;
            const Vec3 up(side * std::sin(15 * math::kDeg2Rad), std::cos(15 * math::kDeg2Rad), 0);
            const Vec3 base = headAt + Vec3(side * hs * 0.3f, hs * 0.45f, -hs * 0.05f) - up * (h * 0.4f);
            const int ear = b.Bone(head, base, BoneRole::Ear, side);
            b.Cone(base, base + up * h, kX, e * 0.5f, e * 0.3f, ear, SkinPaint::Coat, 6);
            ears.push_back({base.x, base.z - headAt.z, e * 0.5f});
        }
        if (q.tuskLength > 0) {
            const Vec3 base = tipAt + Vec3(side * hs * 0.22f, -hs * 0.1f, -snoutLen * 0.3f);
            b.Cone(base, base + Dir(60) * q.tuskLength, kX, hs * 0.05f, hs * 0.05f, head, SkinPaint::Ivory,
                   6);
        }
        if (q.antlerSize > 0) {
            const float a = q.antlerSize;
            const Vec3 base = headAt + Vec3(side * hs * 0.18f, hs * 0.35f, -hs * 0.1f);
            const Vec3 beam = glm::normalize(Vec3(side * std::sin(25 * math::kDeg2Rad), 1, -0.25f));
            const Vec3 top = base + beam * a;
            b.Cone(base, top, kX, hs * 0.05f, hs * 0.05f, head, SkinPaint::Ivory, 5);
            // Two tines to a beam, at 40 and 75 percent of its length. Adding a forward vector
            // before normalizing makes them branch off toward the face.
            for (float at : {0.4f, 0.75f}) {
                const Vec3 from = base + beam * (a * at);
                b.Cone(from, from + glm::normalize(beam + Vec3(0, 0, 1.4f)) * (a * 0.4f), kX, hs * 0.035f,
                       hs * 0.035f, head, SkinPaint::Ivory, 5);
            }
        }
    }
    // Must come after the loop above, which collects the ears the hat has to avoid.
    FitHat(m, headAt, hs, hs * 0.42f, hs * 0.5f, ears);
    if (q.hornLength > 0) {
        const Vec3 base = tipAt + Vec3(0, hs * 0.12f, -snoutLen * 0.15f);
        b.Cone(base, base + Dir(20) * q.hornLength, kX, hs * 0.14f, hs * 0.14f, head, SkinPaint::Ivory, 8);
        // The second horn stands behind the first, half as long and more upright.
        const Vec3 back = base - Vec3(0, 0, snoutLen * 0.45f);
        b.Cone(back, back + Dir(5) * (q.hornLength * 0.5f), kX, hs * 0.09f, hs * 0.09f, head,
               SkinPaint::Ivory, 6);
    }
    if (q.trunkLength > 0) {
        // Three links curling down from the snout.
        const float n = q.trunkLength / 3;
        float w = hs * 0.16f;
        Vec3 at = tipAt - Vec3(0, 0, hs * 0.05f);
        int parent = head;
        std::vector<Knot> knots;
        for (int i = 0; i < 3; ++i) {
            const int link = b.Bone(parent, at, BoneRole::Trunk, 0, false, i);
            knots.push_back({at, w, w, link});
            // Degrees below level: 20, 55 and 90, so the last link hangs straight down. Each link
            // is also 0.8 as thick as the one before.
            const float down = (20 + 35.0f * static_cast<float>(i)) * math::kDeg2Rad;
            at += Vec3(0, -std::sin(down), std::cos(down)) * n;
            w *= 0.8f;
            parent = link;
        }
        // Closes the last link's span. It has no joint of its own and repeats the last bone.
        knots.push_back({at, w, w, parent});
        b.Chain(knots, kX, 8, 2, SkinPaint::Coat, 0, w * 0.5f);
    }
    if (q.maneSize > 0 && q.neckLean > 0) {
        // A crest standing along the top of the neck, from the withers to the poll.
        const Vec3 back(0, neckDir.z, -neckDir.y);
        b.Ellipsoid(neckAt + neckDir * (q.neckLength * 0.5f) + back * (neckW * 0.45f * deep), neckDir, kX,
                    q.neckLength * 0.6f, q.maneSize * 0.4f, q.maneSize * 1.2f, neck, SkinPaint::Shade, 8, 6);
    } else if (q.maneSize > 0)
        b.Ellipsoid(neckAt + neckDir * (q.neckLength * 0.7f), neckDir, kX, q.maneSize + q.neckLength * 0.35f,
                    neckW * 0.5f + q.maneSize * 0.8f, neckW * 0.5f + q.maneSize * 0.8f, neck,
                    SkinPaint::Shade, 12, 5);

    // The tail: thin and curling, bushy and upright, or a lizard's heavy drag.
    std::vector<Vec3> path;
    std::vector<float> bush;  // a bushy tail's half width at each point, over its thickness
    float r0 = t * 0.25f, r1 = t * 0.2f, ry = 1;
    // Splayed legs pick the lizard's tail. The same thickness on upright legs gives the bushy one,
    // and no thickness the thin one.
    if (q.tailThickness > 0 && q.legSplay > 0) {
        const Vec3 from(0, bodyY - bh * 0.05f, -bl * 0.42f);
        for (int i = 0; i <= 3; ++i)
            path.push_back(from + Vec3(0, -0.12f, -0.99f) * (q.tailLength * static_cast<float>(i) / 3));
        r0 = q.tailThickness * 0.5f;
        r1 = q.tailThickness * 0.06f;
        ry = 0.8f;
    } else if (q.tailThickness > 0) {
        // A squirrel's bush: up from the rump, arching forward over the back, the tip curling
        // up again; thin at the root, fullest high up, and deeper seen from the side than across.
        const Vec3 from(0, bodyY + bh * 0.2f, -bl * 0.46f);
        // Up and forward offsets in units of the tail's length, so the whole curve scales with it.
        // There must be as many points as widths in `bush`, or the widths are ignored below.
        const Vec2 bend[] = {{0, 0},         {0.14f, -0.15f}, {0.42f, -0.2f},
                             {0.68f, -0.1f}, {0.8f, 0.12f},   {0.74f, 0.34f}};
        for (const Vec2& k : bend)
            path.push_back(from + Vec3(0, k.x, k.y) * q.tailLength);
        bush = {0.25f, 0.45f, 0.56f, 0.6f, 0.52f, 0.3f};
        // On a bushy tail these two no longer shape the rings, which follow `bush`. They still
        // decide the stub test and the end caps.
        r0 = q.tailThickness * 0.3f;
        r1 = q.tailThickness * 0.45f;
        ry = 1.2f;
    } else {
        const Vec3 from(0, bodyY + bh * 0.15f, -bl * 0.47f);
        const Vec3 mid = from + Vec3(0, -0.57f, -0.82f) * (q.tailLength * 0.55f);
        // The extra point halfway to `mid` gives the hanging part two bones, so it can curl
        // instead of swinging as one piece.
        path = {from, glm::mix(from, mid, 0.5f), mid, mid + Vec3(0, 0.26f, -0.97f) * (q.tailLength * 0.45f)};
    }
    // A stub of a tail (bears, hares) bends too tightly for its thickness: a straight one.
    const bool stub = path.size() > 2 && q.tailLength < 6 * std::max(r0, r1);
    // The limit is six times the larger half width. A bushy tail is a stub under 2.7 times its
    // thickness, and a thin one under 1.5 times the leg's.
    if (stub) path = {path.front(), path.back()};
    if (stub && q.tailThickness > 0) {
        // A thick stub is a hare's cotton puff.
        const int puff = b.Bone(hips, path.front(), BoneRole::Tail);
        // Sized by thickness alone, so the puff is there even when `tailLength` is zero.
        const float r = q.tailThickness * 0.42f;
        b.Ellipsoid(path.front() + Vec3(0, r * 0.3f, -r * 0.5f), kZ, kX, r, r, r, puff, SkinPaint::Coat, 8,
                    5);
    } else if (q.tailLength > 0) {
        std::vector<Knot> knots;
        int parent = hips;
        for (size_t i = 0; i < path.size(); ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(path.size() - 1);
            // Widths from `bush` apply only while the path still has all of its points; otherwise
            // the radius runs evenly from `r0` to `r1`.
            float r = bush.size() == path.size() ? bush[i] * q.tailThickness : glm::mix(r0, r1, f);
            // A brush swells past its root and narrows again toward the tip.
            if (q.tailBrush > 0 && q.tailThickness <= 0 && i > 0)
                r = std::max(r, q.tailBrush * (i + 1 < path.size() ? 1.0f : 0.5f));
            // A bone for each point but the last, each the child of the one before, so a turn near
            // the root carries the rest. After the loop `parent` is the tail's last bone, which
            // the tuft follows.
            if (i + 1 < path.size())
                parent = b.Bone(parent, path[i], BoneRole::Tail, 0, false, static_cast<int>(i));
            knots.push_back({path[i], r, r * ry, parent});
        }
        b.Chain(knots, kX, 8, 2, SkinPaint::Coat, r0 * 0.5f, std::max(r1, t * 0.1f));
        if (q.tailTuft > 0 && path.size() > 1) {
            // A dark tassel on the tip (lions), along the tail's last span.
            const Vec3 tip = path.back(), way = glm::normalize(tip - path[path.size() - 2]);
            // Reaches 0.7 of its size back over the tail and 1.9 beyond the tip, so no gap shows
            // where the tail ends.
            b.Ellipsoid(tip + way * (q.tailTuft * 0.6f), way, kX, q.tailTuft * 1.3f, q.tailTuft, q.tailTuft,
                        parent, SkinPaint::Shade, 8, 5);
        }
    }
}

// An upright body standing on hips at leg height. Only the leg, body and head sizes matter here;
// ear, neck, snout and tail settings have no effect.
void Biped(CreatureModel& m, const ModelProportions& q) {
    Builder b(m, q.bodyHeight + q.legLength);
    const float L = q.legLength, t = std::max(q.legThickness, 0.01f), bw = q.bodyWidth, bh = q.bodyHeight,
                hs = q.headSize;
    const int root = b.Bone(-1, Vec3(0, L, 0), BoneRole::Root);
    m.swimDepth = bh * 0.35f;  // an ape swims lying forward
    // Sits at the same place as the root but as a separate bone, so the hips can turn without
    // taking the chest along.
    const int hips = b.Bone(root, Vec3(0, L, 0), BoneRole::Hips);
    const int chest = b.Bone(root, Vec3(0, L + bh * 0.45f, 0), BoneRole::Chest);
    b.Chain({{Vec3(0, L - bh * 0.05f, 0), bw * 0.36f, bw * 0.26f, hips},
             {Vec3(0, L + bh * 0.4f, 0), bw * 0.48f, bw * 0.3f, chest},
             {Vec3(0, L + bh * 0.95f, 0), bw * 0.4f, bw * 0.26f, chest}},
            kX, 12, 3, SkinPaint::Coat, bw * 0.15f, bw * 0.12f);
    const Vec3 neckAt(0, L + bh * 0.95f, 0), headAt(0, L + bh + hs * 0.5f, hs * 0.05f);
    const int neck = b.Bone(chest, neckAt, BoneRole::Neck);
    const int head = b.Bone(neck, headAt, BoneRole::Head);
    m.headBone = head;
    // There are no ears to avoid, so the hat needs no fitting. Its seat is a little below the
    // skull's top at 0.5, so it does not hover.
    m.headTop = headAt + Vec3(0, hs * 0.45f, 0);
    m.hatWidth = hs * 0.72f;
    b.Chain({{neckAt - Vec3(0, bh * 0.1f, 0), bw * 0.25f, bw * 0.2f, chest},
             {headAt, hs * 0.3f, hs * 0.3f, neck}},
            kX, 10, 2, SkinPaint::Coat, 0, 0);
    b.Ellipsoid(headAt, kY, kX, hs * 0.5f, hs * 0.46f, hs * 0.46f, head, SkinPaint::Coat, 12, 7);
    // A heavy brow and a muzzle.
    b.Ellipsoid(headAt + Vec3(0, -hs * 0.15f, hs * 0.38f), kX, kY, hs * 0.3f, hs * 0.2f, hs * 0.18f, head,
                SkinPaint::Coat, 8, 4);
    // With the axis along X and the side along Y, the three sizes are half the width across the
    // face, half the height and half the depth.
    b.Ellipsoid(headAt + Vec3(0, hs * 0.12f, hs * 0.36f), kX, kY, hs * 0.38f, hs * 0.1f, hs * 0.1f, head,
                SkinPaint::Coat, 8, 4);
    Eyes(b, headAt, hs, hs * 0.44f, hs * 0.02f, head);
    b.Ellipsoid(headAt + Vec3(0, -hs * 0.08f, hs * 0.56f), kZ, kX, hs * 0.05f, hs * 0.09f, hs * 0.06f, head,
                SkinPaint::Detail, 6, 4);
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 hip(side * bw * 0.24f, L, 0), knee(side * bw * 0.24f, L * 0.5f, t * 0.1f),
            ankle(side * bw * 0.24f, t * 0.3f, 0);
        const int upper = b.Bone(hips, hip, BoneRole::LegUpper, side);
        const int lower = b.Bone(upper, knee, BoneRole::LegLower, side);
        const int foot = b.Bone(lower, ankle, BoneRole::Foot, side);
        b.Chain({{hip + Vec3(0, bh * 0.1f, 0), t * 0.65f, t * 0.65f, hips},
                 {knee, t * 0.5f, t * 0.5f, lower},
                 {ankle, t * 0.42f, t * 0.42f, foot}},
                kX, 8, 2, SkinPaint::Coat, 0, t * 0.2f);
        b.Ellipsoid(ankle + Vec3(0, -t * 0.12f, t * 0.35f), kZ, kX, t * 0.8f, t * 0.5f, t * 0.22f, foot,
                    SkinPaint::Detail, 8, 4);
        // Long arms, hanging to the ground as an ape's do.
        const float armLen = bh * 0.9f + L * 0.4f, armT = t * 0.45f;
        const Vec3 shoulder(side * (bw * 0.5f + armT * 0.6f), L + bh * 0.88f, 0);
        // A little outward and back of the straight line from shoulder to wrist, so that the arm
        // already has a bend at rest.
        const Vec3 elbow = shoulder + Vec3(side * armT * 0.3f, -armLen * 0.5f, -armT * 0.2f);
        const Vec3 wrist = shoulder + Vec3(side * armT * 0.4f, -armLen, 0);
        const int arm = b.Bone(chest, shoulder, BoneRole::ArmUpper, side);
        const int fore = b.Bone(arm, elbow, BoneRole::ArmLower, side);
        const int hand = b.Bone(fore, wrist, BoneRole::Hand, side);
        b.Chain(
            {{shoulder + glm::normalize(shoulder - elbow) * (armT * 0.8f), armT * 1.3f, armT * 1.2f, chest},
             {shoulder, armT * 1.2f, armT * 1.15f, arm},
             {elbow, armT * 1.05f, armT * 1.05f, fore},
             {wrist, armT * 0.85f, armT * 0.85f, hand}},
            kX, 8, 2, SkinPaint::Coat, 0, 0);
        b.Ellipsoid(wrist + Vec3(0, -armT * 0.6f, armT * 0.2f), kY, kX, armT * 0.9f, armT * 1.0f, armT * 0.8f,
                    hand, SkinPaint::Coat, 8, 4);
    }
}

// The body rests on the legs, with its centre half its height above them. The neck and head are
// placed by the body and head sizes alone, so `neckLength` does nothing here.
void Bird(CreatureModel& m, const ModelProportions& q) {
    Builder b(m, q.bodyLength);
    const float L = std::max(q.legLength, 0.01f), t = std::max(q.legThickness, 0.01f), bl = q.bodyLength,
                bw = q.bodyWidth, bh = q.bodyHeight, hs = q.headSize;
    const float bodyY = L + bh * 0.5f;
    const int root = b.Bone(-1, Vec3(0, bodyY, 0), BoneRole::Root);
    const int hips = b.Bone(root, Vec3(0, bodyY, -bl * 0.1f), BoneRole::Hips);
    m.swimDepth = bh * 0.3f;  // a bird floats high
    const int chest = b.Bone(root, Vec3(0, bodyY, bl * 0.1f), BoneRole::Chest);
    b.Chain({{Vec3(0, bodyY + bh * 0.05f, -bl * 0.45f), bw * 0.22f, bh * 0.2f, hips},
             {Vec3(0, bodyY, -bl * 0.15f), bw * 0.48f, bh * 0.48f, hips},
             {Vec3(0, bodyY, bl * 0.2f), bw * 0.46f, bh * 0.5f, chest},
             {Vec3(0, bodyY + bh * 0.15f, bl * 0.42f), bw * 0.25f, bh * 0.28f, chest}},
            kX, 12, 2, SkinPaint::Coat, bl * 0.06f, bl * 0.08f);
    const Vec3 neckAt(0, bodyY + bh * 0.3f, bl * 0.38f), headAt = neckAt + Vec3(0, hs * 0.5f, hs * 0.15f);
    const int neck = b.Bone(chest, neckAt, BoneRole::Neck);
    const int head = b.Bone(neck, headAt, BoneRole::Head);
    m.headBone = head;
    m.headTop = headAt + Vec3(0, hs * 0.45f, 0);
    m.hatWidth = hs * 0.72f;
    b.Chain({{neckAt - Vec3(0, bh * 0.1f, 0), hs * 0.35f, hs * 0.35f, chest},
             {headAt, hs * 0.3f, hs * 0.3f, neck}},
            kX, 10, 2, SkinPaint::Coat, 0, 0);
    b.Ellipsoid(headAt, kZ, kX, hs * 0.52f, hs * 0.45f, hs * 0.48f, head, SkinPaint::Coat, 10, 6);
    Eyes(b, headAt, hs, hs * 0.32f, hs * 0.1f, head);
    const Vec3 beak = headAt + Vec3(0, -hs * 0.05f, hs * 0.4f);
    // A longer beak is also broader: its half width gains 0.3 of the snout's length, while its
    // height depends on the head only.
    b.Cone(beak, beak + Vec3(0, -hs * 0.05f, q.snoutLength + hs * 0.25f), kX,
           hs * 0.2f + q.snoutLength * 0.3f, hs * 0.12f, head, SkinPaint::Detail, 8);
    const int tail = b.Bone(hips, Vec3(0, bodyY + bh * 0.1f, -bl * 0.4f), BoneRole::Tail);
    // A flat fan: it widens from 0.2 to 0.3 of the body's width toward the rear while it thins,
    // and follows one bone.
    b.Chain({{Vec3(0, bodyY + bh * 0.1f, -bl * 0.38f), bw * 0.2f, bh * 0.05f, tail},
             {Vec3(0, bodyY + bh * 0.25f, -bl * 0.72f), bw * 0.3f, bh * 0.03f, tail}},
            kX, 8, 2, SkinPaint::Coat, 0, bl * 0.05f);
    for (float side : {-1.0f, 1.0f}) {
        // Wings folded along the flanks at rest, spread by the clips.
        const Vec3 shoulder(side * bw * 0.4f, bodyY + bh * 0.2f, bl * 0.12f);
        const Vec3 wrist = shoulder + Vec3(side * bw * 0.2f, 0, -bl * 0.32f);
        const Vec3 tip = wrist + Vec3(side * bw * 0.05f, bh * 0.05f, -bl * 0.3f);
        const int inner = b.Bone(chest, shoulder, BoneRole::WingInner, side);
        const int outer = b.Bone(inner, wrist, BoneRole::WingOuter, side);
        // The side runs along Y here, so the large radius stands upright and the thin one points
        // outward: a folded wing lies flat against the flank.
        b.Chain({{shoulder, bh * 0.22f, bh * 0.06f, inner},
                 {wrist, bh * 0.25f, bh * 0.05f, outer},
                 {tip, bh * 0.08f, bh * 0.03f, outer}},
                kY, 8, 2, SkinPaint::Coat, bl * 0.04f, bl * 0.06f);
        const Vec3 hip(side * bw * 0.2f, bodyY - bh * 0.2f, 0), ankle(side * bw * 0.2f, t * 0.2f, 0);
        // A bird's leg is one stiff rod with a foot, so it has no `LegLower` bone.
        const int upper = b.Bone(hips, hip, BoneRole::LegUpper, side);
        const int foot = b.Bone(upper, ankle, BoneRole::Foot, side);
        b.Chain({{hip, t * 0.35f, t * 0.35f, upper}, {ankle, t * 0.18f, t * 0.18f, upper}}, kX, 6, 2,
                SkinPaint::Detail, 0, 0);
        b.Ellipsoid(ankle + Vec3(0, -t * 0.08f, t * 0.5f), kZ, kX, t * 0.9f, t * 0.6f, t * 0.12f, foot,
                    SkinPaint::Detail, 6, 4);
    }
}

// Lies along Z with its centre line one radius above the ground. The head is built last and sits
// in front of the body's length, not within it.
void Snake(CreatureModel& m, const ModelProportions& q) {
    Builder b(m, q.bodyLength * 0.5f);
    const float len = q.bodyLength, r = std::max(q.bodyWidth * 0.5f, 0.005f), hs = q.headSize;
    constexpr int kLinks = 9;
    const float step = len / kLinks;
    // Placed at the front end, together with the first link. Every link hangs from the one ahead,
    // so a turn at any of them swings all that lies behind it.
    const int root = b.Bone(-1, Vec3(0, r, len * 0.5f), BoneRole::Root);
    m.swimDepth = r * 0.8f;
    std::vector<Knot> knots;
    int parent = root;
    for (int i = 0; i < kLinks; ++i) {
        const Vec3 at(0, r, len * 0.5f - step * static_cast<float>(i));
        parent = b.Bone(parent, at, BoneRole::Spine, 0, false, i);
        // Runs from 1 at the first link to 0.38 at the ninth. The closing knot drops to 0.2, and
        // is lowered so that the thin tip stays near the ground.
        const float taper = 1.0f - 0.7f * static_cast<float>(i) / kLinks;
        knots.push_back({at, r * taper, r * 0.85f * taper, parent});
    }
    knots.push_back({Vec3(0, r * 0.4f, -len * 0.5f), r * 0.2f, r * 0.18f, parent});
    b.Chain(knots, kX, 8, 2, SkinPaint::Coat, r * 0.5f, r * 0.3f);
    const Vec3 headAt(0, r * 1.05f, len * 0.5f + hs * 0.3f);
    // A child of the root and not of the spine, so the body can wind without shaking the head.
    const int head = b.Bone(root, headAt, BoneRole::Head);
    m.headBone = head;
    m.headTop = headAt + Vec3(0, hs * 0.25f, 0);
    m.hatWidth = hs * 0.72f;
    b.Ellipsoid(headAt, kZ, kX, hs * 0.55f, hs * 0.4f, hs * 0.25f, head, SkinPaint::Coat, 10, 6);
    Eyes(b, headAt, hs * 0.8f, hs * 0.3f, hs * 0.12f, head);
    // The tongue: a flat cone, wider than it is high, starting just inside the front of the head.
    b.Cone(headAt + Vec3(0, -hs * 0.05f, hs * 0.5f), headAt + Vec3(0, -hs * 0.05f, hs * 0.95f), kX,
           hs * 0.05f, hs * 0.015f, head, SkinPaint::Detail, 4);
}

// Has no legs, so the body hangs at a fixed height of 0.9 of its length. `headSize` serves as the
// head's radius here, while the other plans use it as the width.
void Butterfly(CreatureModel& m, const ModelProportions& q) {
    Builder b(m, q.bodyLength);
    const float bl = q.bodyLength, hs = q.headSize;
    const float hover = bl * 0.9f;
    const int root = b.Bone(-1, Vec3(0, hover, 0), BoneRole::Root);
    b.Ellipsoid(Vec3(0, hover, 0), kZ, kX, bl * 0.5f, bl * 0.06f, bl * 0.06f, root, SkinPaint::Detail, 8, 6);
    const Vec3 headAt(0, hover, bl * 0.55f);
    const int head = b.Bone(root, headAt, BoneRole::Head);
    m.headBone = head;
    m.headTop = headAt + Vec3(0, hs, 0);
    m.hatWidth = hs * 0.72f;
    b.Ellipsoid(headAt, kZ, kX, hs, hs, hs, head, SkinPaint::Detail, 8, 5);
    for (float side : {-1.0f, 1.0f}) {
        // Both wings of a side share this one bone, hinged inside the body's edge, so they beat
        // together as one surface.
        const int wing = b.Bone(root, Vec3(side * bl * 0.04f, hover, 0), BoneRole::WingInner, side);
        // The axis runs outward and the side along Z, which leaves the tiny last size for the
        // wing's thickness. The wing starts at 0.05 of the body's length, just within the body,
        // and ends at 1.15.
        b.Ellipsoid(Vec3(side * bl * 0.6f, hover, bl * 0.2f), kX, kZ, bl * 0.55f, bl * 0.45f, bl * 0.015f,
                    wing, SkinPaint::Coat, 10, 6);
        b.Ellipsoid(Vec3(side * bl * 0.45f, hover, -bl * 0.35f), kX, kZ, bl * 0.4f, bl * 0.3f, bl * 0.015f,
                    wing, SkinPaint::Coat, 10, 5);
        const Vec3 base = headAt + Vec3(side * hs * 0.3f, hs * 0.6f, 0);
        b.Cone(base, base + glm::normalize(Vec3(side * 0.35f, 0.7f, 0.7f)) * (bl * 0.45f), kX, bl * 0.015f,
               bl * 0.015f, head, SkinPaint::Detail, 4);
    }
}

}  // namespace

// Returns a finished model by value. Equal arguments give equal models, as nothing outside them is
// read.
CreatureModel CreatureModel::Build(ModelKind kind, const ModelProportions& shape, ModelDetail detail) {
    CreatureModel m;
    m.kind = kind;
    // Has to precede the switch: the plan functions create their `Builder` from it.
    m.detail = detail;
    switch (kind) {
        case ModelKind::Quadruped:
            Quadruped(m, shape);
            break;
        case ModelKind::Biped:
            Biped(m, shape);
            break;
        case ModelKind::Bird:
            Bird(m, shape);
            break;
        case ModelKind::Snake:
            Snake(m, shape);
            break;
        case ModelKind::Butterfly:
            Butterfly(m, shape);
            break;
    }
    // The summed length of the joints from the root to each bone, zero for the root. One pass is
    // enough because a parent always comes earlier in the list.
    std::vector<float> chain(m.bones.size(), 0.0f);
    for (size_t i = 0; i < m.bones.size(); ++i) {
        const CreatureBone& b = m.bones[i];
        if (b.parent >= 0)
            chain[i] = chain[static_cast<size_t>(b.parent)] +
                       glm::distance(b.at, m.bones[static_cast<size_t>(b.parent)].at);
    }
    // However the joints turn, a vertex can get no further from the root's joint than its bone's
    // chain stretched straight plus its own distance from that bone. For a vertex on two bones the
    // larger sum holds, since the blended point lies between the two. Moving the root itself is
    // not included.
    for (const SkinVertex& v : m.vertices)
        for (int k = 0; k < SkinVertex::kBones; ++k)
            if (v.weights[k] > 0)
                m.reach =
                    std::max(m.reach, chain[v.bones[k]] + glm::distance(v.position, m.bones[v.bones[k]].at));
    return m;
}

}  // namespace aq
