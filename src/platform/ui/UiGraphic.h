#pragma once
// What a UI component draws, and where. Components under a Canvas that
// implement UiGraphic are asked to draw once per frame in hierarchy order
// (parents before children), with their rect already laid out.
#include "platform/core/Math.h"

namespace fl {

class DrawList2D;

struct UiDrawContext {
    DrawList2D& list;
    Vec4 rect;   // the element in screen pixels: x, y from the top left, width, height
    float scale; // screen pixels per canvas unit (canvas scale times inherited object scale)
};

class UiGraphic {
public:
    virtual ~UiGraphic() = default;
    virtual void drawUi(UiDrawContext& context) = 0;
};

} // namespace fl
