/*
 * Holds an object's place in a tree as local position, rotation and scale, and derives world
 * values through the parents. Setters store local values and mark the whole subtree dirty; the
 * world matrix is rebuilt only when next read, parents first. World-space setters convert into the
 * parent's space and then go through the local ones. Parent and child links must always change
 * together, since dirtiness travels down the child lists while matrices are computed up the parent
 * chain.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace aq {

AQ_REGISTER(Transform) {
    // Properties rather than fields, so that writes by name pass through the setters and mark the
    // cached matrices dirty.
    r.property(
        "position", [](const Transform& t) { return t.position(); },
        [](Transform& t, const Vec3& v) { t.setPosition(v); });
    r.property(
        "localPosition", [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, const Vec3& v) { t.setLocalPosition(v); });
    r.property(
        "eulerAngles", [](const Transform& t) { return t.eulerAngles(); },
        [](Transform& t, const Vec3& v) { t.setEulerAngles(v); });
    r.property(
        "localEulerAngles", [](const Transform& t) { return t.localEulerAngles(); },
        [](Transform& t, const Vec3& v) { t.setLocalEulerAngles(v); });
    r.property(
        "localScale", [](const Transform& t) { return t.localScale(); },
        [](Transform& t, const Vec3& v) { t.setLocalScale(v); });
}

// Does not stop at children that are already dirty, because their version must rise with every
// change above them too. A clean transform therefore has only clean ancestors, which lets
// localToWorldMatrix trust its own flag.
void Transform::MarkDirty() {
    dirty_ = true;
    ++version_;
    for (Transform* c : children_)
        c->MarkDirty();
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::setLocalRotation(const Quat& q) {
    // Normalising here keeps rounding errors from building up over repeated Rotate calls.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: with scale 2, a half turn about Y
        // and position (5, 0, 0), the local point (1, 0, 0) goes to (2, 0, 0), (-2, 0, 0) and
        // finally (3, 0, 0).
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
    // Inverted afresh on each call; hold the result when converting many points.
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    return Vec3(localToWorldMatrix()[3]);
}

// Composed from the quaternions rather than read out of the matrix, so scale does not disturb it.
Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies axis by axis and ignores rotations between the levels, so it is only approximate for
// a turned child under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.0f)) : p);
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::forward() const {
    return rotation() * Vec3(0, 0, 1);
}
Vec3 Transform::right() const {
    return rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::up() const {
    return rotation() * Vec3(0, 1, 0);
}

// A null parent makes this a root. Without worldPositionStays the local values are kept, so the
// object moves with its new parent's frame.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // World values must be read before the links change, as they are computed through the old
    // parent.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        // Writes the fields directly, leaving the single MarkDirty below to cover all three.
        localPosition_ = parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(wp, 1.0f)) : wp;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * wr) : wr;
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // World scale 6 under a parent of scale 2 gives local 3; an axis where the parent's scale
        // is zero keeps the world value instead of dividing by it.
        localScale_ = Vec3(ps.x ? ws.x / ps.x : ws.x, ps.y ? ws.y / ps.y : ws.y, ps.z ? ws.z / ps.z : ws.z);
    }
    MarkDirty();
    world().HierarchyActiveChanged(gameObject());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

// Takes one name per level from the direct children: "Arm/Hand" looks for Arm here, then Hand
// under it. The first match in sibling order is final, so a second Arm is not tried if the first
// has no Hand. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t s = path.find('/');
        const std::string_view part = path.substr(0, s);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = s == std::string_view::npos ? std::string_view{} : path.substr(s + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// Sibling order does not enter the matrices, so nothing is marked dirty.
void Transform::SetAsLastSibling() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_->children_.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_->children_.insert(parent_->children_.begin(), this);
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 d = worldPoint - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (glm::length(d) < 1e-6f) return;
    setRotation(math::LookRotation(d, worldUp));
}

void Transform::Rotate(const Vec3& euler, Space space) {
    const Quat q = math::Euler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    const Quat q = math::AngleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::Translate(const Vec3& delta, Space space) {
    // Self follows the object's rotation but not its scale, so delta stays in world units.
    setPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat q = math::AngleAxis(degrees, axis);
    // Swings the offset from the point: a half turn about Y round the origin takes (2, 0, 0) to
    // (-2, 0, 0). The object then turns by the same amount, keeping the same side towards the
    // point.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1.0f));
}
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
}
// Rotation only, so the length is kept, unlike TransformPoint, which applies scale and position as
// well.
Vec3 Transform::TransformDirection(const Vec3& d) const {
    return rotation() * d;
}
Vec3 Transform::InverseTransformDirection(const Vec3& d) const {
    return glm::inverse(rotation()) * d;
}

}  // namespace aq
