#pragma once
// One state of an Animator: the pose it shows and the parameter conditions
// under which it is chosen. The Animator takes the first state, in the
// order listed, whose conditions all hold; a state with no conditions
// always holds (put the resting pose last).
//
// Scene form:
//   {"name": "aiming", "pose": "aiming", "blend": 0.2,
//    "when": [{"param": "playerDetected"}, {"param": "isClose", "is": true},
//             {"param": "speed", "above": 0.5}, {"param": "fire"}]}
// A bool or trigger condition holds when the parameter equals "is"
// (default true); a float condition needs "above" or "below". "blend" is
// the seconds taken to move into the pose (default: the Animator's
// blendTime). A trigger is used up when its state is entered, and that
// state then stays until its pose is reached, unless a state listed
// before it takes over.
#include "platform/reflect/FieldCodec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fl {

struct AnimatorCondition {
    enum class Test : std::uint8_t { Is, Above, Below };
    std::string param;
    Test test = Test::Is;
    float value = 1.0f; // Is: 1 true, 0 false; Above/Below: the threshold
};

struct AnimatorState {
    std::string name;
    std::string pose;
    std::vector<AnimatorCondition> when;
    float blend = -1.0f; // < 0: the Animator's blendTime
};

template <>
struct FieldCodec<AnimatorState> {
    static bool read(const Json& j, AnimatorState& v, LoadContext& c, std::string& e);
    static Json write(const AnimatorState& v, WriteContext& c);
};

} // namespace fl
