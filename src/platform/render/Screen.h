#pragma once
// The size of the screen in pixels and the orientation the game asks for.
// The render subsystem keeps the size in step with the window; headless
// runs report the default landscape size 1280 x 720.
#include "platform/core/Math.h"

namespace fl {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
public:
    static int width();
    static int height();
    static Vec2 size() { return Vec2(static_cast<float>(width()), static_cast<float>(height())); }
    // Set by the render subsystem when the window changes (and by tests).
    static void setSize(int width, int height);

    // Desktop windows stay landscape whatever is asked; the value is kept
    // so the game reads back what it set.
    static ScreenOrientation orientation();
    static void setOrientation(ScreenOrientation orientation);

    // The pointer held by the game: hidden, kept inside the window, and
    // every mouse movement is look movement (a first-person view while
    // playing). Released for menus and pause. A window applies it at its
    // next frame; headless runs only keep the value.
    static bool pointerCaptured();
    static void setPointerCaptured(bool captured);

    // The window fills the screen. A window applies a change at its next
    // frame and reports F11 or Alt+Enter back here; headless runs only keep
    // the value.
    static bool fullscreen();
    static void setFullscreen(bool on);

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
};

} // namespace fl
