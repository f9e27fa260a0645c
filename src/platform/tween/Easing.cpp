/*
 * Evaluates easing curves and translates between their names and EaseType. Each entry of kCurves
 * pairs a name with a plain function pointer, and its position is the numeric value of an
 * EaseType, so the table and the enum must change together. ease and easeTypeName index the table
 * directly, while easeTypeFromName searches it, passing both the wanted name and each table name
 * through canonical before comparing.
 */
#include "platform/tween/Easing.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace fl {
namespace {

using tweeny::easing;

struct Curve {
    const char* name;
    float (*fn)(float);
};

// The argument serves only to deduce E, the curve's type. The lambda captures nothing, so it
// converts to the function pointer Curve stores, and running the curve from 0 to 1 makes its
// result a fraction of the way.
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

// "Ease-in circular", "ease_in_circ" and "easeInCirc" are one curve: case,
// spaces, hyphens and underscores do not count, and the families' long
// names stand for their short ones.
std::string canonical(const std::string& s) {
    std::string out;
    // The unsigned char matters: tolower is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (unsigned char c : s)
        if (c != ' ' && c != '-' && c != '_') out += static_cast<char>(std::tolower(c));
    static const std::array<std::pair<const char*, const char*>, 6> longNames = {{
        {"circular", "circ"}, {"quadratic", "quad"}, {"quartic", "quart"},
        {"quintic", "quint"}, {"sinusoidal", "sine"}, {"exponential", "expo"},
    }};
    for (const auto& [longName, shortName] : longNames) {
        const std::string l = longName;
        // Only the end of the name is compared. "Ease-in circular" is "easeincircular" by now and
        // becomes "easeincirc", which is also what "easeInCirc" reduces to.
        if (out.size() >= l.size() && out.compare(out.size() - l.size(), l.size(), l) == 0) {
            out.replace(out.size() - l.size(), l.size(), shortName);
            break;
        }
    }
    return out;
}

} // namespace

float ease(EaseType type, float t) {
    const auto i = static_cast<std::size_t>(type);
    // A value outside the table, Count included, behaves as linear, in step with the name
    // easeTypeName gives it.
    if (i >= kCurves.size()) return std::clamp(t, 0.0f, 1.0f);
    // The ends are exact whatever a curve's arithmetic gives there.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // The result is not clamped, so curves that overshoot can leave 0..1 between the ends.
    return kCurves[i].fn(t);
}

// out is written only on a match, so after a failure the caller still has its earlier value.
bool easeTypeFromName(const std::string& name, EaseType& out) {
    const std::string want = canonical(name);
    for (std::size_t i = 0; i < kCurves.size(); ++i) {
        if (canonical(kCurves[i].name) == want) {
            out = static_cast<EaseType>(i);
            return true;
        }
    }
    return false;
}

// The pointer refers to a string literal, so it stays valid for the whole run and must not be
// freed.
const char* easeTypeName(EaseType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kCurves.size() ? kCurves[i].name : "linear";
}

} // namespace fl
