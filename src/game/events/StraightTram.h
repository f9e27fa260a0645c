#pragma once
// Holds a tram square across its rails: every frame its local rotation is
// set to a quarter turn about the vertical (0, 90, 0), whatever its path
// mover did to it.
#include "platform/core/Behaviour.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class StraightTram : public fl::Behaviour {
public:
    void update() override;

    static void describe(fl::Describe<StraightTram>& d);
};

} // namespace game
