#pragma once
// The named options of a tween, as game code and scene files give them:
//   "x", "y", "z"  target value on that axis (position in world units,
//                  scale factor, or rotation in degrees); an axis not
//                  named keeps its value
//   "time"         seconds of game time the tween takes (default 1)
//   "delay"        seconds of game time before it begins (default 0)
//   "islocal"      true: local position or rotation, false: world (default);
//                  scale is always local
//   "easetype"     an easing curve by name (see Easing.h; default "easeOutExpo")
// Keys are matched without regard to letter case. An unknown key is named in
// one warning and ignored; a value of the wrong kind is an error.
#include "platform/core/Json.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/tween/Easing.h"

#include <optional>
#include <string>

namespace fl {

struct TweenOptions {
    std::optional<float> x, y, z;
    float time = 1.0f;
    float delay = 0.0f;
    bool isLocal = false;
    EaseType easeType = EaseType::EaseOutExpo;

    // Reads a hash of options. False with `error` on a bad value; unknown
    // keys are listed in `warning` and skipped.
    static bool parse(const Json& hash, TweenOptions& out, std::string& error, std::string& warning);
    Json toJson() const;
};

template <>
struct FieldCodec<TweenOptions> {
    static bool read(const Json& j, TweenOptions& v, LoadContext&, std::string& e) {
        std::string warning;
        if (!TweenOptions::parse(j, v, e, warning)) return false;
        if (!warning.empty()) {
            e = warning; // a scene file is checked strictly: a misspelt key is a fault
            return false;
        }
        return true;
    }
    static Json write(const TweenOptions& v, WriteContext&) { return v.toJson(); }
};

} // namespace fl
