#pragma once
// An on-screen button that holds a virtual button while pressed ("Attack",
// "RT", "Zoom", ...). Scene fields: buttonName, sprite (null: a plain
// panel), color, pressedColor.
#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiGraphic.h"

#include <string>

namespace fl {

template <class T> class Describe;

class VirtualButton : public Behaviour, public UiGraphic, public PointerHandler {
public:
    std::string buttonName = "Attack";
    Sprite sprite;
    Color color{1, 1, 1, 0.4f};
    Color pressedColor{1, 1, 1, 0.7f};

    static void describe(Describe<VirtualButton>& d);
    void onDisable() override;

    bool held() const { return pointers_ > 0; }

    void drawUi(UiDrawContext& context) override;
    void pointerDown(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool inside) override;

private:
    int pointers_ = 0;
};

} // namespace fl
