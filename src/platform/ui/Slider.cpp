/*
 * Holds a number, draws it as a filled bar and lets a pointer set it. Drags become a fraction of
 * the bar, then a value through setValue, which is where listeners are told. Reads go through
 * clampValue too, so a later change of the range takes effect without touching the stored number.
 */
#include "platform/ui/Slider.h"

#include "platform/reflect/Registry.h"
#include "platform/render/DrawList2D.h"

#include <algorithm>
#include <cmath>

namespace fl {

void Slider::describe(Describe<Slider>& d) {
    d.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value_)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .field("backgroundColor", &Slider::backgroundColor)
        .field("fillColor", &Slider::fillColor)
        .field("handleColor", &Slider::handleColor)
        .field("showHandle", &Slider::showHandle)
        .op("setValue", &Slider::setValue);
}

float Slider::clampValue(float v) const {
    // Sorting the ends allows a reversed range, since std::clamp needs low before high. NaN
    // becomes the low end because clamping would let it through.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::value() const { return clampValue(value_); }

void Slider::setValue(float v) {
    // Compares with the value as read, not as stored: with a stored 5 in the range 0 to 1, setting
    // 1 calls no listener.
    const float before = value();
    value_ = clampValue(v);
    if (value_ != before)
        for (auto& l : listeners_) l(value_);
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    // A range of almost no width reads as 0 instead of dividing by zero. In a range from 10 down
    // to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::abs(span) < 1e-9f ? 0.0f : std::clamp((value() - minValue) / span, 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::drawUi(UiDrawContext& c) {
    const Vec4 r = c.rect;
    c.list.rect(r, backgroundColor);
    const float t = normalizedValue();
    c.list.rect({r.x, r.y, r.z * t, r.w}, fillColor);
    if (showHandle && interactable) {
        const float w = std::max(4.0f, r.w * 0.6f);
        // The handle is centred on the end of the fill and sticks out by a fifth of the height on
        // both sides: a 20 pixel bar gets one 12 wide and 28 high.
        c.list.rect({r.x + r.z * t - w * 0.5f, r.y - r.w * 0.2f, w, r.w * 1.4f}, handleColor);
    }
}

void Slider::pointerDown(const PointerEvent& e) { pointerDrag(e); }

void Slider::pointerDrag(const PointerEvent& e) {
    if (!interactable || e.rect.z <= 0) return;
    // Measured against the rect from when the press began. Positions past either end are clamped
    // to it, so a drag may leave the bar.
    setNormalizedValue((e.position.x - e.rect.x) / e.rect.z);
}

void Slider::pointerUp(const PointerEvent&, bool) {}

} // namespace fl
