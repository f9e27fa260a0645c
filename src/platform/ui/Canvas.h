#pragma once
// The root of a screen-space user interface. Everything under the canvas
// object is laid out in canvas units that scale with the window from the
// reference resolution, so the HUD keeps its proportions and its text stays
// readable on any screen: scale = (w / refW)^(1 - m) * (h / refH)^m.
//
// Scene fields: referenceResolution ([1280, 720], landscape),
// matchWidthOrHeight (m: 0 follow the width, 1 the height, 0.5),
// sortingOrder (higher canvases draw over lower ones, 0), renderMode
// ("ScreenSpace", or "WorldSpace": a small panel floating at the object's
// place in the world, facing the viewer, such as a soldier's health bar).
//
// A world-space canvas is `worldSize` units (default [100, 20]) centred on
// its object, one unit being `metresPerUnit` metres (0.01); it is seen
// through the main camera and hidden behind it. Its RectTransform, if any,
// is ignored: the canvas sets its own rect.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/reflect/FieldCodec.h"

namespace fl {

template <class T> class Describe;
class UiSubsystem;

enum class CanvasMode { ScreenSpace, WorldSpace };

class Canvas : public Behaviour {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    CanvasMode renderMode = CanvasMode::ScreenSpace;
    Vec2 worldSize{100, 20};
    float metresPerUnit = 0.01f;

    static void describe(Describe<Canvas>& d);

    void awake() override;
    void onDestroy() override;

    // Screen pixels per canvas unit for a screen of `screen` pixels.
    static float scaleFor(const Vec2& screen, const Vec2& reference, float match);
    float scale() const;
    // The canvas rect in its own units (0, 0, width, height).
    Vec4 rect() const;
    // Strips at the top and bottom of the screen (pixels) that belong to
    // something else (a banner ad): screen-space canvases lay out in the
    // screen between them, so nothing of theirs lies under a banner.
    static void setScreenStrips(float top, float bottom);
    static float bottomStripPixels();
    // The screen's size less the strips, in pixels.
    static Vec2 screenArea();
    // Where a world-space canvas is seen now: its rect in units and the
    // pixels per unit; false when no camera sees it.
    bool worldPlacement(Vec4& rect, float& scale) const;

private:
    UiSubsystem* ui_ = nullptr; // the UI this canvas joined, if any
};

template <>
struct FieldCodec<CanvasMode> {
    static bool read(const Json& j, CanvasMode& v, LoadContext&, std::string& e);
    static Json write(const CanvasMode& v, WriteContext&) { return v == CanvasMode::WorldSpace ? "WorldSpace" : "ScreenSpace"; }
};

} // namespace fl
