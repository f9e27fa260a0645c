#pragma once
// The mission countdown, in game time: it stands still while paused and
// runs slowly in slow motion. When it reaches 0:00 it marks
// GameConstants.isLevelFail, which the mission controller turns into a
// failure. The text shows "M:SS" and stops at 0:00.
//
// Scene fields: text (the countdown Text). Length by mission: 200, 200,
// 240, 200, 70, 260, 180, 320 s; 300 s for any other.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fl {
class Text;
template <class T> class Describe;
} // namespace fl

namespace game {

class Timer : public fl::Behaviour {
public:
    float timeLeft = 300.0f;  // seconds
    bool stop = false;
    float minutes = 0.0f;
    float seconds = 0.0f;     // 0..59
    fl::Ref<fl::Text> text;

    void start() override;
    void update() override;

    // Starts a countdown of `from` seconds.
    void startTimer(float from);
    // The countdown has reached 0:00.
    bool ranOut() const { return timeLeft <= 0.0f; }

    static void describe(fl::Describe<Timer>& d);

private:
    void step();
    void show();
    fl::Routine display();
};

} // namespace game
