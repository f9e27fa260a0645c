#pragma once
// The standard easing curves. ease(type, t) maps the fraction of a tween's
// time that has passed (0..1) to the fraction of the way it has moved:
// 0 at the start, 1 at the end, in between above 1 or below 0 for the
// curves that overshoot (back, elastic).
//
// Names as level designers and game code write them: "linear", and
// "easeIn", "easeOut" or "easeInOut" followed by Quad, Cubic, Quart, Quint,
// Sine, Expo, Circ, Bounce, Back or Elastic ("easeInBack", "easeOutCirc").
// Letter case, spaces, hyphens and underscores do not count, and the long
// family names are understood ("ease-in circular", "ease_in_quadratic").
// easeTypeName gives the short form.
#include <cstdint>
#include <string>

namespace fl {

enum class EaseType : std::uint8_t {
    Linear,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
    Count
};

float ease(EaseType type, float t);
// False when the name is not one of the curves above.
bool easeTypeFromName(const std::string& name, EaseType& out);
const char* easeTypeName(EaseType type);

} // namespace fl
