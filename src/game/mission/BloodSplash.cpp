/*
 * Raises and lowers the overlay's alpha in a chain of short coroutines: each run does one step and
 * starts the next, until fade::rise or fade::fall reports the end.
 */
#include "game/mission/BloodSplash.h"

#include "game/mission/AlphaFade.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Image.h"

namespace game {

void bloodSplash::describe(fl::Describe<bloodSplash>& d) {
    d.field("fadeImg", &bloodSplash::fadeImg)
     .field("tranparancy", &bloodSplash::tranparancy)
     .field("tranparancy1", &bloodSplash::tranparancy1)
     .op("start_fading", &bloodSplash::start_fading)
     .op("fadeOut", &bloodSplash::fadeOut)
     .op("fadeIn", &bloodSplash::fadeIn);
}

void bloodSplash::start_fading() { startRoutine(fadeOut()); }

fl::Routine bloodSplash::fadeOut() {
    co_await fl::seconds(0.1f);
    if (fade::rise(*fadeImg, tranparancy)) {
        startRoutine(fadeOut());
    } else {
        co_await fl::seconds(0.1f);
        startRoutine(fadeIn());
    }
}

fl::Routine bloodSplash::fadeIn() {
    co_await fl::seconds(0.1f);
    if (fade::fall(*fadeImg, tranparancy1)) {
        startRoutine(fadeIn());
    } else {
        // Ready for the next flash: left near 1, the rise would be over after a single step.
        tranparancy = 0.0f;
        tranparancy1 = 1.0f;
    }
}

} // namespace game
