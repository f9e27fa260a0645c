#pragma once
// One step of the game's alpha fades (the black fade of the mission
// controller, the red damage overlay): `level` moves by a tenth and becomes
// the image's alpha (its colour kept); the result says whether the fade
// goes on, read back from the image as the fades expect.
#include "platform/core/Clock.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace game::fade {

inline bool rise(fl::Image& image, float& level) {
    level += 0.1f;
    image.setAlpha(level);
    return image.alpha() < 1.0f;
}

inline bool fall(fl::Image& image, float& level) {
    level -= 0.1f;
    image.setAlpha(level);
    return image.alpha() > 0.0f;
}

// Waits until game time `due`. A fade times each step from its first frame
// rather than from the step before: a wait resumes on the first frame at or
// after it falls due, so chained waits would each add part of a frame (at 15
// frames a second a 0.07 s step takes two frames, 0.13 s). A step already
// due resumes on the next frame; a pause holds it, as game time stands still.
inline fl::WaitAwaiter dueAt(double due) {
    return fl::seconds(static_cast<float>(std::max(0.0, due - fl::Time::time())));
}

} // namespace game::fade
