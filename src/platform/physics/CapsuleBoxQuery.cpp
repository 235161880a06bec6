#include "platform/physics/CapsuleBoxQuery.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

namespace aq {
namespace {

// How close to parallel the capsule's axis must be to a box axis: turned boxes that are upright
// to this float still count, anything more tilted goes to Bullet.
constexpr btScalar kParallel = 1 - 1e-6f;

btVector3 Clamp(const btVector3& v, const btVector3& half) {
    btVector3 out(0, 0, 0);
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(v[i], -half[i], half[i]);
    return out;
}

// The first t in [0, len] where o + t d meets the sphere; the ray starts outside it.
bool SphereHit(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r, btScalar len,
               btScalar& t) {
    const btVector3 w = o - c;
    const btScalar b = w.dot(d), q = w.length2() - r * r;
    if (b >= 0 && q > 0) return false;
    const btScalar disc = b * b - q;
    if (disc < 0) return false;
    t = std::max(btScalar(0), -b - std::sqrt(disc));
    return t <= len;
}

}  // namespace

CapsuleBoxQuery::CapsuleBoxQuery(const btVector3& centre, const btVector3& axis, btScalar half,
                                 btScalar radius, const btBoxShape& box, const btTransform& boxPose)
    : pose_(boxPose) {
    centre_ = pose_.invXform(centre);
    core_ = box.getHalfExtentsWithoutMargin();
    margin_ = box.getMargin();
    reach_ = radius + margin_;
    grown_ = core_;
    if (half <= 0) {
        axis_ = 1;  // a sphere: any axis will do
        return;
    }
    const btVector3 local = pose_.getBasis().transpose() * axis;
    for (int i = 0; i < 3; ++i)
        if (std::abs(local[i]) >= kParallel) axis_ = i;
    if (axis_ >= 0) grown_[axis_] += half;
}

void CapsuleBoxQuery::Surface(const btVector3& at, btVector3& normal, btVector3& point) const {
    btVector3 q = Clamp(at, grown_);
    const btVector3 out = at - q;
    const btScalar dist = out.length();
    if (dist > SIMD_EPSILON) {
        normal = out / dist;
    } else {
        // The centre is inside the stretched core: out through the nearest face.
        int best = 0;
        for (int i = 1; i < 3; ++i)
            if (grown_[i] - std::abs(at[i]) < grown_[best] - std::abs(at[best])) best = i;
        normal = btVector3(0, 0, 0);
        normal[best] = at[best] < 0 ? -1 : 1;
        q[best] = normal[best] * grown_[best];
    }
    q[axis_] = std::clamp(q[axis_], -core_[axis_], core_[axis_]);
    point = q + normal * margin_;
}

btScalar CapsuleBoxQuery::Gap(btVector3& normal, btVector3& point) const {
    const btVector3 q = Clamp(centre_, grown_);
    btScalar gap = (centre_ - q).length() - reach_;
    btVector3 n, p;
    Surface(centre_, n, p);
    if (q == centre_) {
        btScalar depth = grown_[0] - std::abs(centre_[0]);
        for (int i = 1; i < 3; ++i)
            depth = std::min(depth, grown_[i] - std::abs(centre_[i]));
        gap = -depth - reach_;
    }
    normal = pose_.getBasis() * n;
    point = pose_ * p;
    return gap;
}

bool CapsuleBoxQuery::EdgeHit(const btVector3& d, int j, btScalar su, btScalar sv, btScalar len,
                              btScalar& t) const {
    const int u = (j + 1) % 3, v = (j + 2) % 3;
    const btScalar wu = centre_[u] - su * grown_[u], wv = centre_[v] - sv * grown_[v];
    const btScalar A = d[u] * d[u] + d[v] * d[v];
    const btScalar B = wu * d[u] + wv * d[v];
    const btScalar C = wu * wu + wv * wv - reach_ * reach_;
    bool met = false;
    if (A > SIMD_EPSILON && B < 0) {
        const btScalar disc = B * B - A * C;
        if (disc >= 0) {
            const btScalar s = std::max(btScalar(0), (-B - std::sqrt(disc)) / A);
            if (s <= len && std::abs(centre_[j] + s * d[j]) <= grown_[j]) t = s, met = true;
        }
    }
    // Past the side, the ends of the edge are spheres.
    for (btScalar end : {-grown_[j], grown_[j]}) {
        btVector3 c(0, 0, 0);
        c[j] = end, c[u] = su * grown_[u], c[v] = sv * grown_[v];
        btScalar s;
        if (SphereHit(centre_, d, c, reach_, len, s) && (!met || s < t)) t = s, met = true;
    }
    return met;
}

bool CapsuleBoxQuery::Cast(const btVector3& dir, btScalar len, btScalar& fraction, btVector3& normal,
                           btVector3& point) const {
    const btVector3 d = pose_.getBasis().transpose() * dir;
    btScalar t = 0;
    const btVector3 q = Clamp(centre_, grown_);
    if ((centre_ - q).length2() <= reach_ * reach_) {
        // Touching or sinking in already: Bullet's cast meets it at once unless the move leaves.
        btVector3 n, p;
        Surface(centre_, n, p);
        if (n.dot(d) >= 0) return false;
    } else {
        // The box grown by the whole reach bounds the rounded one; where the ray enters it tells
        // whether a face, an edge or a corner is met.
        btScalar tmax = len;
        for (int i = 0; i < 3; ++i) {
            const btScalar e = grown_[i] + reach_;
            if (std::abs(d[i]) < SIMD_EPSILON) {
                if (std::abs(centre_[i]) > e) return false;
                continue;
            }
            btScalar t1 = (-e - centre_[i]) / d[i], t2 = (e - centre_[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            t = std::max(t, t1);
            tmax = std::min(tmax, t2);
            if (t > tmax) return false;
        }
        // Entering on a face of that box is meeting the flat face; entering anywhere else, the
        // ray can only meet the rounded edges and corners (the flat faces lie on that box).
        const btVector3 at = centre_ + d * t;
        int outside = 0;
        for (int i = 0; i < 3; ++i)
            outside += std::abs(at[i]) > grown_[i] ? 1 : 0;
        if (outside >= 2) {
            bool met = false;
            btScalar best = len;
            for (int j = 0; j < 3; ++j)
                for (btScalar su : {-1.0f, 1.0f})
                    for (btScalar sv : {-1.0f, 1.0f}) {
                        btScalar s;
                        if (EdgeHit(d, j, su, sv, len, s) && (!met || s < best)) best = s, met = true;
                    }
            if (!met) return false;
            t = best;
        }
    }
    btVector3 n, p;
    Surface(centre_ + d * t, n, p);
    fraction = len > 0 ? t / len : 0;
    normal = pose_.getBasis() * n;
    point = pose_ * p;
    return true;
}

}  // namespace aq
