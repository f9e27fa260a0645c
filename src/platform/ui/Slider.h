#pragma once
// A bar showing a value between minValue and maxValue (the player's health,
// a soldier's health bar, loading progress). The value is always read
// clamped to the range, and rounded when wholeNumbers is set; dragging sets
// it while interactable. Scene fields: minValue (0), maxValue (1), value,
// wholeNumbers (false), interactable (true), backgroundColor, fillColor,
// handleColor, showHandle (true).
#include "platform/core/Behaviour.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiGraphic.h"

#include <functional>
#include <vector>

namespace fl {

template <class T> class Describe;

class Slider : public Behaviour, public UiGraphic, public PointerHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Color backgroundColor{0.15f, 0.15f, 0.15f, 0.8f};
    Color fillColor{0.8f, 0.15f, 0.1f, 1};
    Color handleColor{0.95f, 0.95f, 0.95f, 1};
    bool showHandle = true;

    static void describe(Describe<Slider>& d);

    float value() const;
    void setValue(float v);
    // 0..1 along the bar.
    float normalizedValue() const;
    void setNormalizedValue(float t);
    // Called with the new value whenever setValue changes it.
    void addListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

    void drawUi(UiDrawContext& context) override;
    bool acceptsPointer() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool inside) override;

private:
    float clampValue(float v) const;
    float value_ = 0.0f; // as set; read through value()
    std::vector<std::function<void(float)>> listeners_;
};

} // namespace fl
