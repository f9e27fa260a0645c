#pragma once
// The root of a screen-space user interface. Everything under the canvas
// object is laid out in canvas units that scale with the window from the
// reference resolution, so the HUD keeps its proportions and its text stays
// readable on any screen: scale = (w / refW)^(1 - m) * (h / refH)^m.
//
// Scene fields: referenceResolution ([1280, 720], landscape),
// matchWidthOrHeight (m: 0 follow the width, 1 the height, 0.5),
// sortingOrder (higher canvases draw over lower ones, 0).
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace fl {

template <class T> class Describe;

class Canvas : public Behaviour {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    static void describe(Describe<Canvas>& d);

    // Screen pixels per canvas unit for a screen of `screen` pixels.
    static float scaleFor(const Vec2& screen, const Vec2& reference, float match);
    float scale() const;
    // The canvas rect in its own units (0, 0, width, height).
    Vec4 rect() const;
};

} // namespace fl
