#pragma once
// One parameter of an Animator, with its current value.
//
// Scene form: {"name": "isDead", "type": "bool", "value": false}; types
// "bool", "float" and "trigger" (a flag that stays set until a state that
// asks for it is entered). "value" may be left out (false, 0).
#include "platform/reflect/FieldCodec.h"

#include <cstdint>
#include <string>

namespace fl {

enum class ParameterType : std::uint8_t { Bool, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float value = 0.0f; // bools and triggers: 0 or 1

    bool isSet() const { return value != 0.0f; }
};

const char* parameterTypeName(ParameterType type);

template <>
struct FieldCodec<AnimatorParameter> {
    static bool read(const Json& j, AnimatorParameter& v, LoadContext& c, std::string& e);
    static Json write(const AnimatorParameter& v, WriteContext& c);
};

} // namespace fl
