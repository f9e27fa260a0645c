/*
 * Turns a pointer position over the stick's rect into two axis values and draws the knob at the
 * matching offset. Press and drag share one path through pointerDrag to publish, which keeps the
 * deflection for drawing and passes it to the current VirtualInput under this control's instance
 * id. Release and disable send zero by the same route.
 */
#include "platform/input/VirtualJoystick.h"

#include "platform/input/VirtualInput.h"
#include "platform/reflect/Registry.h"
#include "platform/render/DrawList2D.h"

#include <algorithm>

namespace fl {

void VirtualJoystick::describe(Describe<VirtualJoystick>& d) {
    d.field("horizontalAxis", &VirtualJoystick::horizontalAxis)
        .field("verticalAxis", &VirtualJoystick::verticalAxis)
        .field("movementRange", &VirtualJoystick::movementRange)
        .field("baseSprite", &VirtualJoystick::baseSprite)
        .field("knobSprite", &VirtualJoystick::knobSprite)
        .field("baseColor", &VirtualJoystick::baseColor)
        .field("knobColor", &VirtualJoystick::knobColor)
        .field("knobSize", &VirtualJoystick::knobSize);
}

void VirtualJoystick::publish(const Vec2& d) {
    // Stored even without a registry, so the knob still follows the pointer. An empty axis name
    // leaves that axis unpublished.
    deflection_ = d;
    if (VirtualInput* v = VirtualInput::current()) {
        if (!horizontalAxis.empty()) v->setAxis(horizontalAxis, d.x, instanceId());
        if (!verticalAxis.empty()) v->setAxis(verticalAxis, d.y, instanceId());
    }
}

void VirtualJoystick::onDisable() { publish({0, 0}); }

void VirtualJoystick::pointerDown(const PointerEvent& e) { pointerDrag(e); }

void VirtualJoystick::pointerDrag(const PointerEvent& e) {
    const Vec2 centre{e.rect.x + e.rect.z * 0.5f, e.rect.y + e.rect.w * 0.5f};
    // The floor of 1 keeps the division below finite. With movementRange 60 and scale 2 the range
    // is 120, so an offset of 60 reads 0.5.
    const float range = std::max(1.0f, movementRange * e.scale);
    Vec2 d = (e.position - centre) / range;
    d.y = -d.y; // screen y runs down; the stick's up is +1
    const float len = glm::length(d);
    // Limits the length, not each axis, so the direction survives: (1.2, 1.6) has length 2 and
    // becomes (0.6, 0.8).
    if (len > 1.0f) d /= len;
    publish(d);
}

void VirtualJoystick::pointerUp(const PointerEvent&, bool) { publish({0, 0}); }

void VirtualJoystick::drawUi(UiDrawContext& c) {
    const Vec4 r = c.rect;
    c.list.image(r, baseSprite.texture, baseColor, baseSprite.uv());
    const Vec2 knob{r.z * knobSize, r.w * knobSize};
    const float range = movementRange * c.scale;
    const Vec2 centre{r.x + r.z * 0.5f + deflection_.x * range, r.y + r.w * 0.5f - deflection_.y * range};
    c.list.image({centre.x - knob.x * 0.5f, centre.y - knob.y * 0.5f, knob.x, knob.y}, knobSprite.texture, knobColor,
                 knobSprite.uv());
}

} // namespace fl
