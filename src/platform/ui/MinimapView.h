#pragma once
// Draws the minimap on its canvas: every visible marker of the Minimap (on
// this object or above it) as a dot of the marker's colour, placed by the
// map's own projection and scaled from the map's pixels to this element's
// rect, and the centre (the player) as a dot in the middle. The frame and
// background are ordinary Images under the same canvas.
//
// Scene fields: minimap (the Minimap; none: the nearest one above),
// markerSize (canvas units, 10), centerColor ([r, g, b, a], white),
// centerSize (canvas units, 12; 0 hides the centre).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiGraphic.h"

namespace fl {

class Minimap;
template <class T> class Describe;

class MinimapView : public Behaviour, public UiGraphic {
public:
    Ref<Minimap> minimap;
    float markerSize = 10.0f;
    Color centerColor{1, 1, 1, 1};
    float centerSize = 12.0f;

    static void describe(Describe<MinimapView>& d);

    void drawUi(UiDrawContext& context) override;

    // Where a point of the map (its pixels, origin bottom left) lands in
    // `rect` (screen pixels, origin top left).
    static Vec2 toScreen(const Vec2& mapPoint, const Vec2& mapSize, const Vec4& rect);
};

} // namespace fl
