#pragma once
// A clip of keyframed local transforms for clip animation (Animation.h).
//
// Scene form:
//   {"name": "Bolt", "length": 1.0, "wrap": "once",
//    "curves": [{"bone": "bolt", "position": [[0, 0, 0, 0], [0.5, 0, 0, -0.08], [1, 0, 0, 0]],
//                "rotation": [[0, 0, 0, 0], [0.5, 0, 0, 60]]}]}
// Each key is [time in seconds, x, y, z]; rotations are Euler degrees,
// eased as numbers from key to key (0 to 360 is a whole turn). A
// bone of "" is the animated object itself. "length" defaults to the last
// key's time; "wrap" is "once" (stops at the end, the default), "loop",
// "pingPong" or "clamp" (holds the last frame and keeps playing).
#include "platform/anim/Pose.h"
#include "platform/core/Math.h"
#include "platform/reflect/FieldCodec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fl {

enum class WrapMode : std::uint8_t { Once, Loop, PingPong, ClampForever };

struct Keyframe {
    float time = 0.0f;
    Vec3 value{0, 0, 0};
};

struct BoneCurve {
    std::string bone;
    std::vector<Keyframe> position, rotation, scale;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;
    WrapMode wrap = WrapMode::Once;
    std::vector<BoneCurve> curves;

    // The clip's own time for a playing time: wrapped or clamped into [0, length].
    float localTime(float time) const;
    // What the curve of `curve` sets at clip time `t`, over `base`.
    static LocalPose sample(const BoneCurve& curve, float t, const LocalPose& base);
};

template <>
struct FieldCodec<AnimationClip> {
    static bool read(const Json& j, AnimationClip& v, LoadContext& c, std::string& e);
    static Json write(const AnimationClip& v, WriteContext& c);
};

} // namespace fl
