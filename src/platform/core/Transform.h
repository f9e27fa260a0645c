#pragma once
// Position, rotation and scale of a GameObject relative to its parent.
// World values are derived and cached. A change stamps only the transform
// that changed; a descendant sees it when it is next read, by comparing the
// stamps up its chain with the ones its cache was worked out for. Moving a
// soldier therefore costs the same however many parts hang below him, and
// parts nobody reads this frame are not touched at all.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fl {

enum class Space { Self, World };

class Transform final : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& r);
    void setLocalScale(const Vec3& s);
    // Euler angles in degrees, each read back in [0, 360).
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;
    Quat rotation() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& r);
    void setPositionAndRotation(const Vec3& p, const Quat& r);
    Vec3 eulerAngles() const;
    void setEulerAngles(const Vec3& degrees);
    // World scale ignoring shear (product of the scales up the chain).
    Vec3 lossyScale() const;

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    // Turns +Z towards `target`.
    void lookAt(const Vec3& target, const Vec3& worldUp = math::kUp);
    void lookAt(const Transform& target, const Vec3& worldUp = math::kUp);
    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const;
    Vec3 inverseTransformDirection(const Vec3& world) const;

    Transform* parent() const { return parent_; }
    // Re-parents the object; keeps its world pose when asked to.
    void setParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform& child(std::size_t index) const;
    // Descendant by a path of names, "Arm/Hand"; null when absent.
    Transform* find(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;

    // Changes whenever the world pose of this transform may have changed:
    // the newest stamp on its chain of parents. Only compare it for equality.
    std::uint64_t changeCount() const;
    // The same, counting only the chain below `ancestor`, so it changes with
    // this transform's pose relative to it (always 0 for `ancestor` itself;
    // the whole chain when `ancestor` is not above it).
    std::uint64_t changeCountBelow(const Transform& ancestor) const;
    // Changes only with this transform's own local values (or its parent
    // link), not with its parents moving.
    std::uint64_t localChangeCount() const { return stamp_; }

private:
    friend class GameObject;
    friend class World;
    // Stamps this transform changed (a local value, or its parent).
    void invalidate();
    void refresh() const;
    // The newest stamp from here up the chain, stopping below `stop` (null: to the root).
    std::uint64_t newestStampBelow(const Transform* stop) const;

    Transform* parent_ = nullptr; // the parent object's transform
    std::uint64_t stamp_ = 0;     // when this transform last changed
    mutable std::uint64_t cachedFor_ = ~std::uint64_t{0}; // the chain stamp the world values below belong to
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};

    mutable Mat4 world_{1.0f};
    mutable Vec3 worldPosition_{0, 0, 0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1, 1, 1};
};

} // namespace fl
