#pragma once
// A chain whose breaking loses the mission: when a joint on this object
// breaks, the mission is marked failed (GameConstants.isLevelFail), which
// the mission controller acts on.
#include "platform/core/Behaviour.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class ChainBreak : public fl::Behaviour {
public:
    void onJointBreak(float breakForce) override;

    static void describe(fl::Describe<ChainBreak>& d);
};

} // namespace game
