#pragma once
// Where a UI element sits inside its parent's rect (the Canvas for a top
// element). Canvas units, y up as the designer sees the screen:
// anchorMin/anchorMax are fractions of the parent rect (0,0 bottom left),
// pivot a fraction of the element's own rect, sizeDelta the size added to
// the anchors' span (units). The element's position relative to its
// anchors is the object's local position (x, y), so moving or scaling the
// object's transform (tweens) moves or scales the element.
//
// Scene fields: anchorMin ([0.5, 0.5]), anchorMax ([0.5, 0.5]), pivot
// ([0.5, 0.5]), sizeDelta ([100, 100]).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fl {

template <class T> class Describe;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    static void describe(Describe<RectTransform>& d);

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(const Vec2& p);

    // The element's rect (x, y bottom left, width, height) inside `parent`
    // (same form), for an inherited scale; `ownScale` is the object's.
    static Vec4 place(const Vec4& parent, const Vec2& inheritedScale, const Vec2& anchorMin, const Vec2& anchorMax,
                      const Vec2& pivot, const Vec2& sizeDelta, const Vec2& position, const Vec2& ownScale);
    // The rect of this element inside `parent`.
    Vec4 placeIn(const Vec4& parent, const Vec2& inheritedScale) const;
};

} // namespace fl
