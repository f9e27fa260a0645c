#pragma once
// Sets its object down on the terrain under it when the scene starts (before
// the navigation mesh is built), so props and soldiers placed by x and z
// stand on the hills. Level designer fields:
//   offset  metres above the ground (0): negative sinks the object in
#include "platform/core/Behaviour.h"

namespace fl {

template <class T> class Describe;

class SnapToGround : public Behaviour {
public:
    float offset = 0.0f;

    static void describe(Describe<SnapToGround>& d);
    void awake() override;
};

} // namespace fl
