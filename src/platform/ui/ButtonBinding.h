#pragma once
// One reaction of a button: call operation `op` of the `component` on
// `object`, with an optional argument. In scene files:
//   {"object": "@gpm", "component": "GamePlayManager", "op": "pauseGame"}
//   {"object": "@menu", "component": "MainMenu", "op": "loadLevel", "argument": 3}
// Checked when the scene is read: the object must exist in the file, carry
// that component, and the component must have that operation taking one
// argument when one is given and none otherwise.
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Ref.h"
#include "platform/reflect/FieldCodec.h"

#include <optional>
#include <string>

namespace fl {

struct ButtonBinding {
    Ref<GameObject> object;
    std::string component;
    std::string op;
    std::optional<Json> argument;

    // Runs the call; false with `error` when the object is gone, lacks the
    // component, or the argument does not fit. Errors inside the operation
    // are caught and logged by the engine's guard.
    bool invoke(std::string& error) const;
};

template <>
struct FieldCodec<ButtonBinding> {
    static bool read(const Json& j, ButtonBinding& v, LoadContext& c, std::string& e);
    static Json write(const ButtonBinding& v, WriteContext& w);
};

} // namespace fl
