/*
 * Raises an image's alpha and lowers it again through a chain of short routines: each waits for
 * its due time, changes the alpha once and starts the next. The alpha reached is held in two
 * fields, which the end of the fall resets for the next flash.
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

// fadeOut is the half that raises the alpha; fadeIn lowers it.
fl::Routine bloodSplash::fadeOut() { return riseStep(fl::Time::time() + kStep); }

fl::Routine bloodSplash::fadeIn() { return fallStep(fl::Time::time() + kStep); }

fl::Routine bloodSplash::riseStep(double due) {
    co_await fade::dueAt(due);
    if (fade::rise(*fadeImg, tranparancy)) {
        // Counted from due, not from now: a step due at 0.1 s but run at 0.13 s still puts the
        // next at 0.2 s.
        startRoutine(riseStep(due + kStep));
    } else {
        // After a last rise due at 1.0 s the hold ends at 1.1 s, and the first fall is due at 1.2
        // s.
        co_await fade::dueAt(due + kStep);
        startRoutine(fallStep(due + 2 * kStep));
    }
}

fl::Routine bloodSplash::fallStep(double due) {
    co_await fade::dueAt(due);
    if (fade::fall(*fadeImg, tranparancy1)) {
        startRoutine(fallStep(due + kStep));
    } else {
        tranparancy = 0.0f;
        tranparancy1 = 1.0f;
    }
}

} // namespace game
