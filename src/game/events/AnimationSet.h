#pragma once
// A looping scenery animation driven through two animator flags: "goBack"
// turns on and off every `time` seconds for as long as the object lives,
// and a "pole" tagged object raises ("goUp", for good) when the player
// walks into it.
//
// Scene fields: animator (the animation controller driven), time (seconds
// between toggles, default 4).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fl {
class Animator;
template <class T> class Describe;
} // namespace fl

namespace game {

class AnimationSet : public fl::Behaviour {
public:
    fl::Ref<fl::Animator> animator;
    float time = 4.0f;

    void start() override;
    void onTriggerEnter(fl::Collider& other) override;

    // Scheduled by itself.
    void goBack();
    void goBackAgain();

    static void describe(fl::Describe<AnimationSet>& d);
};

} // namespace game
