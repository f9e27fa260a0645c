#pragma once
// Keeps a character's right hand on a target point: on every
// inverse-kinematics pass of the Animator on the same object it sets the
// right hand's position goal and weight. Rotation goals are left alone.
//
// Level designer fields: IKWeight (0..1, 1), IKTarget (the point).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fl {
class Animator;
template <class T> class Describe;
} // namespace fl

namespace game {

class IKHandling : public fl::Behaviour {
public:
    float IKWeight = 1.0f;
    fl::Ref<fl::Transform> IKTarget;

    void start() override;
    void onAnimatorIK(int layer) override;

    static void describe(fl::Describe<IKHandling>& d);

private:
    fl::Ref<fl::Animator> anim;
};

} // namespace game
