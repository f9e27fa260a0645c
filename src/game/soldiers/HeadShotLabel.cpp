/*
 * Brings the head-shot label in and out in one of five styles. drawVariant() picks the number, and
 * the caller has to pass the same one to tweenIn() and tweenOut() for the exit to mirror the
 * entrance. tweenIn() places the label at its starting point at once and then tweens it;
 * tweenOut() starts from wherever the label is.
 */
#include "game/soldiers/HeadShotLabel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"

namespace game::headshot {
namespace {

constexpr float kInSeconds = 0.7f;
constexpr float kOutSeconds = 1.0f;
// Runs 0.07 s past the shrinking, so its tail falls when the label is already at scale 0.
constexpr float kSpinOutSeconds = 1.07f;

fl::Json scaleTo(float s, float time, const char* ease) {
    return {{"x", s}, {"y", s}, {"z", s}, {"time", time}, {"delay", 0}, {"islocal", true}, {"easetype", ease}};
}

fl::Json axisTo(const char* axis, float value, float time, const char* ease) {
    return {{axis, value}, {"time", time}, {"delay", 0}, {"islocal", true}, {"easetype", ease}};
}

// Variants 4 and 5 share the default curve.
const char* scaleEase(int variant) {
    switch (variant) {
    case 1: return "easeInBack";
    case 2: return "easeInElastic";
    case 3: return "easeInCubic";
    default: return "easeInCirc";
    }
}

} // namespace

int drawVariant() { return fl::Random::Range(1, 6); }

void tweenIn(fl::GameObject& label, int variant) {
    fl::Transform& t = label.transform();
    switch (variant) {
    case 1: t.setLocalPosition({0, 0, 0}); break;
    case 2:
    case 3:
        t.setLocalPosition({0, 0, 0});
        t.setLocalRotation(fl::Quat(1, 0, 0, 0));
        break;
    // Starts 500 above its place and drops to y = 0 while scaling; variant 5 comes from x = 700,
    // half turned.
    case 4:
        t.setLocalPosition({0, 500, 0});
        t.setLocalRotation(fl::Quat(1, 0, 0, 0));
        break;
    case 5:
        t.setLocalPosition({700, 0, 0});
        t.setLocalEulerAngles({0, 0, 180});
        break;
    default: return;
    }
    fl::Tween::scaleTo(label, scaleTo(1, kInSeconds, scaleEase(variant)));
    if (variant == 4) fl::Tween::moveTo(label, axisTo("y", 0, kInSeconds, "easeInCubic"));
    if (variant == 5) {
        fl::Tween::moveTo(label, axisTo("x", 0, kInSeconds, "easeInCubic"));
        fl::Tween::rotateTo(label, axisTo("z", 0, kInSeconds, "easeInCubic"));
    }
}

void tweenOut(fl::GameObject& label, int variant) {
    // The same range as in tweenIn(): for another number neither touches the label.
    if (variant < 1 || variant > 5) return;
    fl::Tween::scaleTo(label, scaleTo(0, kOutSeconds, scaleEase(variant)));
    if (variant == 4) fl::Tween::moveTo(label, axisTo("y", 500, kOutSeconds, "easeInCubic"));
    if (variant == 5) {
        fl::Tween::moveTo(label, axisTo("x", 700, kOutSeconds, "easeInCubic"));
        fl::Tween::rotateTo(label, axisTo("z", 360, kSpinOutSeconds, "easeInCubic"));
    }
}

} // namespace game::headshot
