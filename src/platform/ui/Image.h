#pragma once
// A picture or a plain colour filling its rect. Scene fields: sprite (image
// under assets/ or null: plain colour), color (tint; its alpha fades the
// image), fillAmount (0..1, the part shown from the left, 1),
// preserveAspect (fit the sprite inside the rect keeping its shape, false),
// raycastTarget (true: presses on it do not reach the game view, false).
#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiGraphic.h"

namespace fl {

template <class T> class Describe;

class Image : public Behaviour, public UiGraphic, public PointerHandler {
public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    bool raycastTarget = false;

    static void describe(Describe<Image>& d);

    void setSprite(const Sprite& s) { sprite = s; }
    float alpha() const { return color.w; }
    void setAlpha(float a) { color.w = a; }
    // Multiplies the colour while drawn (a button's pressed or disabled look).
    void setTint(const Color& tint) { tint_ = tint; }

    void drawUi(UiDrawContext& context) override;
    bool acceptsPointer() const override { return raycastTarget; }
    void pointerDown(const PointerEvent&) override {}
    void pointerUp(const PointerEvent&, bool) override {}

private:
    Color tint_{1, 1, 1, 1};
};

} // namespace fl
