/*
 * Computes an element's rect from its parent's rect, its anchors and its object's transform.
 * placeIn gathers the local position and scale and hands them to place, which uses only its
 * arguments.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

namespace fl {

void RectTransform::describe(Describe<RectTransform>& d) {
    d.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(const Vec2& p) {
    const Vec3 old = transform().localPosition();
    // Keeps the old z, since only x and y belong to the layout.
    transform().setLocalPosition({p.x, p.y, old.z});
}

Vec4 RectTransform::place(const Vec4& parent, const Vec2& inherited, const Vec2& aMin, const Vec2& aMax, const Vec2& pivot,
                          const Vec2& sizeDelta, const Vec2& position, const Vec2& ownScale) {
    const Vec2 origin{parent.x, parent.y};
    const Vec2 span{parent.z, parent.w};
    const Vec2 lo = origin + aMin * span;
    const Vec2 hi = origin + aMax * span;
    // The inherited scale applies to sizeDelta but not to the span, which is measured on the
    // parent rect as given. Anchors 0 to 1 in a 1280 wide parent with sizeDelta -20 give 1260 at
    // scale 1.
    const Vec2 size = ((aMax - aMin) * span + sizeDelta * inherited) * ownScale;
    const Vec2 anchorPoint = lo + (hi - lo) * pivot + position * inherited;
    // Stepping back by the pivot's share of the final size makes the element grow around its
    // pivot. With the pivot at 0.5 and the anchor point at 640, a width of 100 starts at 590 and a
    // doubled one at 540.
    const Vec2 corner = anchorPoint - pivot * size;
    return {corner.x, corner.y, size.x, size.y};
}

Vec4 RectTransform::placeIn(const Vec4& parent, const Vec2& inherited) const {
    const Vec3 s = transform().localScale();
    return place(parent, inherited, anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition(), {s.x, s.y});
}

} // namespace fl
