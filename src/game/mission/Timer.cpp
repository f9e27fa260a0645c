/*
 * Counts the mission time down frame by frame and raises the level-fail flag when it runs out.
 * start() takes the length for the active level, step() turns the remaining time into the shown
 * digits, and the `stop` flag ends both the per-frame steps and the text routine.
 */
#include "game/mission/Timer.h"

#include "game/mission/MissionRules.h"
#include "game/state/GameConstants.h"
#include "platform/core/Clock.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Text.h"

namespace game {

void Timer::describe(fl::Describe<Timer>& d) {
    d.field("timeLeft", &Timer::timeLeft)
     .field("stop", &Timer::stop)
     .field("minutes", &Timer::minutes)
     .field("seconds", &Timer::seconds)
     .field("text", &Timer::text)
     .op("startTimer", &Timer::startTimer);
}

void Timer::start() { startTimer(rules::countdownSeconds(GameConstants::activeLevel)); }

void Timer::startTimer(float from) {
    stop = false;
    timeLeft = from;
    // Takes the first frame's time off at once, so the digits and `stop` are already derived when
    // the display routine first tests them.
    step();
    startRoutine(display());
}

void Timer::update() {
    if (!stop) step();
}

void Timer::step() {
    timeLeft -= fl::Time::deltaTime();
    const auto d = rules::countdownDisplay(timeLeft);
    minutes = d.minutes;
    seconds = d.seconds;
    if (d.stopped) stop = true;
    show();
    // Time is up when the countdown reaches 0:00, not a second before.
    if (ranOut()) GameConstants::isLevelFail = true;
}

void Timer::show() { text->setText(rules::countdownText(minutes, seconds)); }

fl::Routine Timer::display() {
    while (!stop) {
        show();
        co_await fl::seconds(0.2f);
    }
}

} // namespace game
