/*
 * Draws one sprite or plain rectangle in the rect it is handed, first fitting it to the sprite's
 * shape if asked, then cutting it to the filled part.
 */
#include "platform/ui/Image.h"

#include "platform/reflect/Registry.h"
#include "platform/render/DrawList2D.h"

#include <algorithm>

namespace fl {

void Image::describe(Describe<Image>& d) {
    d.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect)
        .field("raycastTarget", &Image::raycastTarget);
}

void Image::drawUi(UiDrawContext& c) {
    Vec4 r = c.rect;
    Vec4 uv = sprite.uv();
    if (preserveAspect && sprite) {
        const Vec2 s = sprite.size();
        // The smaller ratio makes both sides fit: a 200 x 100 sprite in a 100 x 100 rect gets k
        // 0.5, becoming 100 x 50 and starting 25 lower.
        const float k = std::min(r.z / std::max(1.0f, s.x), r.w / std::max(1.0f, s.y));
        const Vec2 fit = s * k;
        r = {r.x + (r.z - fit.x) * 0.5f, r.y + (r.w - fit.y) * 0.5f, fit.x, fit.y};
    }
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    if (fill < 1) {
        r.z *= fill;
        // Cuts the texture range along with the width, so the picture is cropped, not squeezed:
        // 0.2 to 0.6 at half fill becomes 0.2 to 0.4.
        uv.z = uv.x + (uv.z - uv.x) * fill;
    }
    c.list.image(r, sprite.texture, color * tint_, uv);
}

} // namespace fl
