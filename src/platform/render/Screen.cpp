/*
 * Keeps the screen state in file-level variables shared by the static methods, so there is one
 * screen per process; the setters only record values and touch no window.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace fl {
namespace {
int screenWidth = Screen::kDefaultWidth;
int screenHeight = Screen::kDefaultHeight;
bool fullscreenWanted = false;
ScreenOrientation screenOrientation = ScreenOrientation::LandscapeLeft;
bool pointerHeld = false;
} // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::setSize(int width, int height) {
    // At least 1 pixel a side: 0 x 0 is stored as 1 x 1, so a width to height ratio stays defined.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

ScreenOrientation Screen::orientation() { return screenOrientation; }
void Screen::setOrientation(ScreenOrientation orientation) { screenOrientation = orientation; }

bool Screen::pointerCaptured() { return pointerHeld; }
void Screen::setPointerCaptured(bool captured) { pointerHeld = captured; }

bool Screen::fullscreen() { return fullscreenWanted; }
void Screen::setFullscreen(bool on) { fullscreenWanted = on; }

} // namespace fl
