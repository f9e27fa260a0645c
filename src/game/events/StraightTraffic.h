#pragma once
// Keeps a vehicle upright on a road that climbs or banks: every frame its
// local pitch and roll go back to 0 and only its heading is kept.
#include "platform/core/Behaviour.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class StraightTraffic : public fl::Behaviour {
public:
    void update() override;

    static void describe(fl::Describe<StraightTraffic>& d);
};

} // namespace game
