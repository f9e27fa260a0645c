#pragma once
// Two groups of vehicle lights (left and right tail lamps, an indicator
// pair) that take turns: the first group on and the second off, then the
// other way round, every `frequency` seconds of game time. The delay is
// read at each change, so a new frequency takes effect at the next one.
//
// Level designer fields: firstLights, secondLights (the lamps' lights; their
// objects are switched; entry i of each group is switched together, so the
// second group must be at least as long as the first), frequency (seconds
// between changes, default 0.5).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace fl {
class Light;
template <class T> class Describe;
} // namespace fl

namespace game {

class BackLightsEffect : public fl::Behaviour {
public:
    std::vector<fl::Ref<fl::Light>> firstLights;
    std::vector<fl::Ref<fl::Light>> secondLights;
    float frequency = 0.5f; // seconds

    void start() override;
    void showFirstLight();
    void showSecondLight();

    static void describe(fl::Describe<BackLightsEffect>& d);

private:
    void show(bool first, const char* next);
};

} // namespace game
