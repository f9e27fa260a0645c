/*
 * Keeps each object's local pose and derives its world pose on demand. Setters, world-space ones
 * included, end in a local value and a fresh stamp from one shared counter; nothing is pushed down
 * to children. A world getter calls refresh(), which takes the newest stamp on the parent chain
 * and recomputes, parents first, when the cache belongs to another stamp. Even const getters may
 * therefore write cached values. Any change to a local value or to the parent link has to be
 * followed by invalidate(), or readers keep the old pose.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace fl {

namespace {
// One clock for every transform, so a stamp is never seen twice and the
// newest stamp on a chain tells whether anything on it moved.
std::uint64_t transformClock = 0;

std::uint64_t nextStamp() { return ++transformClock; }
} // namespace

void Transform::invalidate() { stamp_ = nextStamp(); }

std::uint64_t Transform::newestStampBelow(const Transform* stop) const {
    std::uint64_t newest = stamp_;
    for (const Transform* p = parent(); p && p != stop; p = p->parent()) newest = std::max(newest, p->stamp_);
    return newest;
}

std::uint64_t Transform::changeCount() const { return newestStampBelow(nullptr); }

// The ancestor's own stamp is left out, so moving it, or anything above it, does not change the
// result.
std::uint64_t Transform::changeCountBelow(const Transform& ancestor) const {
    return this == &ancestor ? 0 : newestStampBelow(&ancestor);
}

void Transform::refresh() const {
    const std::uint64_t chain = changeCount();
    // cachedFor_ starts at the largest 64-bit value while stamps start at 0, so the first read
    // always computes.
    if (chain == cachedFor_) return;
    const Transform* p = parent();
    // Applied right to left: a point is scaled, then rotated, then moved into the parent's space.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    if (p) {
        p->refresh();
        world_ = p->world_ * local;
        worldPosition_ = Vec3(p->world_ * Vec4(localPosition_, 1.0f));
        // Normalized again so rounding does not build up along a deep chain.
        worldRotation_ = glm::normalize(p->worldRotation_ * localRotation_);
        // A plain product per axis, which ignores rotation between levels. Under a parent scaled
        // (2, 1, 1), an unscaled child turned 90 degrees about Z still reports (2, 1, 1), although
        // world_ stretches the child's Y axis.
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    cachedFor_ = chain;
}

void Transform::setLocalPosition(const Vec3& p) { localPosition_ = p; invalidate(); }
void Transform::setLocalRotation(const Quat& r) { localRotation_ = glm::normalize(r); invalidate(); }
void Transform::setLocalScale(const Vec3& s) { localScale_ = s; invalidate(); }
Vec3 Transform::localEulerAngles() const { return math::toEuler(localRotation_); }
void Transform::setLocalEulerAngles(const Vec3& d) { setLocalRotation(math::fromEuler(d)); }

Vec3 Transform::position() const { refresh(); return worldPosition_; }
Quat Transform::rotation() const { refresh(); return worldRotation_; }
Vec3 Transform::lossyScale() const { refresh(); return worldScale_; }
const Mat4& Transform::localToWorld() const { refresh(); return world_; }
Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }
Vec3 Transform::eulerAngles() const { return math::toEuler(rotation()); }
void Transform::setEulerAngles(const Vec3& d) { setRotation(math::fromEuler(d)); }

void Transform::setPosition(const Vec3& p) {
    const Transform* parentT = parent();
    // World to parent space: under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0,
    // 0) becomes local (2, 0, 0).
    setLocalPosition(parentT ? Vec3(parentT->worldToLocal() * Vec4(p, 1.0f)) : p);
}

void Transform::setRotation(const Quat& r) {
    const Transform* parentT = parent();
    // World rotation is parent * local, so the parent's part is undone from the left.
    setLocalRotation(parentT ? glm::inverse(parentT->rotation()) * r : r);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& r) {
    setPosition(p);
    setRotation(r);
}

Vec3 Transform::forward() const { return rotation() * math::kForward; }
Vec3 Transform::right() const { return rotation() * math::kRight; }
Vec3 Transform::up() const { return rotation() * math::kUp; }

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 d = target - position();
    // A target at this very position gives no direction to face, so the rotation is left as it is.
    if (glm::length(d) < 1e-6f) return;
    setRotation(math::lookRotation(d, worldUp));
}

void Transform::lookAt(const Transform& target, const Vec3& worldUp) { lookAt(target.position(), worldUp); }

void Transform::translate(const Vec3& delta, Space space) {
    // The delta is rotated but not scaled: 5 along the object's own axis is 5 world units at any
    // scale.
    if (space == Space::Self) setPosition(position() + rotation() * delta);
    else setPosition(position() + delta);
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    const Quat q = math::fromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat q = glm::angleAxis(degrees * math::kDeg2Rad, glm::normalize(axis));
    // Swings the offset from the pivot: from (3, 0, 0), 180 degrees about Y around (1, 0, 0) leads
    // to (-1, 0, 0). The rotation set next turns the object by the same angle, so it keeps the
    // same side towards the pivot.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }
Vec3 Transform::inverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1.0f)); }
// Rotation only, so a direction keeps its length whatever the scale or position; transformPoint()
// applies all three.
Vec3 Transform::transformDirection(const Vec3& local) const { return rotation() * local; }
Vec3 Transform::inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == self.parent_) return;
    // The walk starts at the target itself, so parenting an object to itself is refused as well.
    for (GameObject* a = target; a; a = a->parent_) {
        if (a == &self) {
            log::error("cannot parent ", self.path(), " under its own descendant");
            return;
        }
    }
    // The world pose has to be read before the link changes; afterwards it would be worked out
    // against the new parents.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    self.world().reparent(self, target);
    if (worldPositionStays) {
        const Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1.0f);
        setPositionAndRotation(wp, wr);
        // Divides the new parent's scale out: world scale 4 under a parent of 2 gives local 2. An
        // axis where the parent's scale is 0 takes the world scale unchanged.
        setLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z));
    } else {
        // The local values stay, but the parent differs. Without a new stamp, an object stamped 12
        // moved from a parent stamped 9 to one stamped 4 would still read 12 and keep its old
        // world pose.
        invalidate();
    }
}

std::size_t Transform::childCount() const { return gameObject().children_.size(); }
Transform& Transform::child(std::size_t index) const { return gameObject().children_.at(index)->transform(); }

Transform* Transform::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& c : gameObject().children_) {
        if (c->name() != head) continue;
        if (slash == std::string_view::npos) return c->transform_;
        // Siblings may share a name: for "Arm/Hand", when the first "Arm" has no "Hand" the search
        // goes on to the next "Arm".
        if (Transform* t = c->transform().find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return *t;
}

// Counts a transform as a child of itself, since the walk starts at this one.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

} // namespace fl
