#pragma once
// Keeps its object turned towards a target every frame.
//
// Level designer fields: target (the transform to face).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class MyLookAt : public fl::Behaviour {
public:
    fl::Ref<fl::Transform> target;

    void update() override;

    static void describe(fl::Describe<MyLookAt>& d);
};

} // namespace game
