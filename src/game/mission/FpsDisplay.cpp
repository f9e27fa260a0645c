#include "game/mission/FpsDisplay.h"

#include "platform/core/Clock.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Screen.h"
#include "platform/ui/Gui.h"

#include <algorithm>

namespace game {
namespace {
// Frames counted over a sliver of game time could read as any number.
constexpr float kHighestShown = 100000.0f;
} // namespace

void FpsDisplay::describe(fl::Describe<FpsDisplay>& d) {
    d.field("interval", &FpsDisplay::interval)
     .field("startTime", &FpsDisplay::startTime)
     .field("dt", &FpsDisplay::dt)
     .field("flameCnt", &FpsDisplay::flameCnt)
     .field("fps", &FpsDisplay::fps);
}

void FpsDisplay::lateUpdate() {
    const auto now = static_cast<float>(fl::Time::time());
    dt = now - startTime;
    ++flameCnt;
    // No game time has passed while paused: nothing to measure yet, even
    // with an interval of 0 or less.
    if (dt > 0.0f && dt >= interval) {
        fps = static_cast<int>(std::min(static_cast<float>(flameCnt) / dt, kHighestShown));
        flameCnt = 0;
        startTime = now;
    }
}

void FpsDisplay::onGUI() {
    const int w = fl::Screen::width();
    const int h = fl::Screen::height();
    fl::GuiStyle style;
    style.alignment = fl::TextAnchor::UpperLeft;
    style.fontSize = h / 10;
    style.textColor = {1, 1, 1, 1};
    // At a height of 1080 the label starts at 972 and is 108 high, like the font.
    fl::Gui::label({0.0f, static_cast<float>(h - h / 10), static_cast<float>(w), static_cast<float>(h / 10)},
                   "FPS:" + std::to_string(fps), style);
}

} // namespace game
