#pragma once
// An on-screen stick: a press inside its rect grabs it, dragging publishes
// the offset from the rect's centre as two virtual axes (-1..1, +y up),
// letting go or disabling it publishes 0.
//
// Scene fields: horizontalAxis ("Horizontal"), verticalAxis ("Vertical"),
// movementRange (canvas units of drag for a full deflection, 60),
// baseSprite / knobSprite (null: plain discs of baseColor / knobColor),
// baseColor, knobColor, knobSize (fraction of the rect, 0.45).
#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiGraphic.h"

#include <string>

namespace fl {

template <class T> class Describe;

class VirtualJoystick : public Behaviour, public UiGraphic, public PointerHandler {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float movementRange = 60.0f;
    Sprite baseSprite;
    Sprite knobSprite;
    Color baseColor{1, 1, 1, 0.25f};
    Color knobColor{1, 1, 1, 0.6f};
    float knobSize = 0.45f;

    static void describe(Describe<VirtualJoystick>& d);
    void onDisable() override;

    // The deflection now, each axis -1..1 (+y up).
    Vec2 deflection() const { return deflection_; }

    void drawUi(UiDrawContext& context) override;
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool inside) override;

private:
    void publish(const Vec2& d);
    Vec2 deflection_{0, 0};
};

} // namespace fl
