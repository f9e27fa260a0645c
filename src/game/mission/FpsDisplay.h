#pragma once
// Frame-rate readout for development: measured over `interval` seconds of
// game time after all updates, drawn across the bottom tenth of the screen.
#include "platform/core/Behaviour.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class FpsDisplay : public fl::Behaviour {
public:
    float interval = 0.2f; // seconds per measurement
    float startTime = 0.0f;
    float dt = 0.0f;
    int flameCnt = 0;
    int fps = 0;

    void lateUpdate() override;
    void onGUI() override;

    static void describe(fl::Describe<FpsDisplay>& d);
};

} // namespace game
