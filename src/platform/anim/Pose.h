#pragma once
// A named pose: local transforms for some bones (child objects, by path
// from the animated object: "body", "body/head").
//
// Scene form:
//   {"name": "dead", "bones": {"body": {"position": [0, 0.2, 0], "rotation": [-90, 0, 0]},
//                              "body/head": {"rotation": [0, 0, 30]}}}
// A bone entry may give position, rotation (Euler degrees) and scale; what
// it leaves out is not changed by the pose.
#include "platform/core/Math.h"
#include "platform/reflect/FieldCodec.h"

#include <optional>
#include <string>
#include <vector>

namespace fl {

class Transform;

struct BonePose {
    std::string bone;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    bool operator==(const BonePose&) const = default;
};

struct Pose {
    std::string name;
    std::vector<BonePose> bones;

    const BonePose* find(const std::string& bone) const;
    bool operator==(const Pose&) const = default;
};

// A bone's local transform, and blends between two of them.
struct LocalPose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};

    static LocalPose of(const Transform& t);
    void applyTo(Transform& t) const;
    // `to` where it sets a channel, `*this` where it does not.
    LocalPose with(const BonePose& to) const;
    static LocalPose mix(const LocalPose& a, const LocalPose& b, float t);
    bool operator==(const LocalPose&) const = default;
    // Equal to a millionth per component: a transform normalises the
    // rotation it is given, which may move the last bit of a copy.
    bool near(const LocalPose& other) const;
};

template <>
struct FieldCodec<Pose> {
    static bool read(const Json& j, Pose& v, LoadContext& c, std::string& e);
    static Json write(const Pose& v, WriteContext& c);
};

} // namespace fl
