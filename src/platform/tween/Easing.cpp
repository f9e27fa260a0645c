#include "platform/tween/Easing.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace fl {
namespace {

using tweeny::easing;

struct Curve {
    const char* name;
    float (*fn)(float);
};

template <class E>
constexpr float (*curve(const E&))(float) {
    return [](float t) { return E::template run<float>(t, 0.0f, 1.0f); };
}

// In the order of EaseType.
const std::array<Curve, static_cast<std::size_t>(EaseType::Count)> kCurves = {{
    {"linear", curve(easing::linear)},
    {"easeInQuad", curve(easing::quadraticIn)}, {"easeOutQuad", curve(easing::quadraticOut)},
    {"easeInOutQuad", curve(easing::quadraticInOut)},
    {"easeInCubic", curve(easing::cubicIn)}, {"easeOutCubic", curve(easing::cubicOut)},
    {"easeInOutCubic", curve(easing::cubicInOut)},
    {"easeInQuart", curve(easing::quarticIn)}, {"easeOutQuart", curve(easing::quarticOut)},
    {"easeInOutQuart", curve(easing::quarticInOut)},
    {"easeInQuint", curve(easing::quinticIn)}, {"easeOutQuint", curve(easing::quinticOut)},
    {"easeInOutQuint", curve(easing::quinticInOut)},
    {"easeInSine", curve(easing::sinusoidalIn)}, {"easeOutSine", curve(easing::sinusoidalOut)},
    {"easeInOutSine", curve(easing::sinusoidalInOut)},
    {"easeInExpo", curve(easing::exponentialIn)}, {"easeOutExpo", curve(easing::exponentialOut)},
    {"easeInOutExpo", curve(easing::exponentialInOut)},
    {"easeInCirc", curve(easing::circularIn)}, {"easeOutCirc", curve(easing::circularOut)},
    {"easeInOutCirc", curve(easing::circularInOut)},
    {"easeInBounce", curve(easing::bounceIn)}, {"easeOutBounce", curve(easing::bounceOut)},
    {"easeInOutBounce", curve(easing::bounceInOut)},
    {"easeInBack", curve(easing::backIn)}, {"easeOutBack", curve(easing::backOut)},
    {"easeInOutBack", curve(easing::backInOut)},
    {"easeInElastic", curve(easing::elasticIn)}, {"easeOutElastic", curve(easing::elasticOut)},
    {"easeInOutElastic", curve(easing::elasticInOut)},
}};

std::string lower(const std::string& s) {
    std::string out = s;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

float ease(EaseType type, float t) {
    const auto i = static_cast<std::size_t>(type);
    if (i >= kCurves.size()) return std::clamp(t, 0.0f, 1.0f);
    // The ends are exact whatever a curve's arithmetic gives there.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return kCurves[i].fn(t);
}

bool easeTypeFromName(const std::string& name, EaseType& out) {
    const std::string want = lower(name);
    for (std::size_t i = 0; i < kCurves.size(); ++i) {
        if (lower(kCurves[i].name) == want) {
            out = static_cast<EaseType>(i);
            return true;
        }
    }
    return false;
}

const char* easeTypeName(EaseType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kCurves.size() ? kCurves[i].name : "linear";
}

} // namespace fl
