/*
 * Holds a named virtual button while at least one pointer is down on the control. Its instance id
 * serves as the source, so two controls with the same buttonName hold it independently.
 */
#include "platform/input/VirtualButton.h"

#include "platform/input/VirtualInput.h"
#include "platform/reflect/Registry.h"
#include "platform/render/DrawList2D.h"

namespace fl {

void VirtualButton::describe(Describe<VirtualButton>& d) {
    d.field("buttonName", &VirtualButton::buttonName)
        .field("sprite", &VirtualButton::sprite)
        .field("color", &VirtualButton::color)
        .field("pressedColor", &VirtualButton::pressedColor);
}

void VirtualButton::pointerDown(const PointerEvent&) {
    if (pointers_++ == 0)
        if (VirtualInput* v = VirtualInput::current()) v->pressButton(buttonName, instanceId());
}

// Only the last pointer to lift releases; the check above zero ignores an up that follows
// onDisable.
void VirtualButton::pointerUp(const PointerEvent&, bool) {
    if (pointers_ > 0 && --pointers_ == 0)
        if (VirtualInput* v = VirtualInput::current()) v->releaseButton(buttonName, instanceId());
}

// Releases at once, since a disabled control might otherwise leave the button held.
void VirtualButton::onDisable() {
    if (pointers_ == 0) return;
    pointers_ = 0;
    if (VirtualInput* v = VirtualInput::current()) v->releaseButton(buttonName, instanceId());
}

void VirtualButton::drawUi(UiDrawContext& c) {
    c.list.image(c.rect, sprite.texture, held() ? pressedColor : color, sprite.uv());
}

} // namespace fl
