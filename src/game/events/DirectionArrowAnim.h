#pragma once
// Three arrows on a sign or on the ground that light one after another,
// showing the player the way: arrow 0, then 1, then 2, then 0 again, each
// for `interval` seconds of game time.
//
// Level designer fields: Arrows (the three arrow objects, in order; with
// fewer, the cycle stops at the first step that needs a missing one),
// interval (seconds each arrow stays lit, default 0.7).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace fl {
class GameObject;
template <class T> class Describe;
} // namespace fl

namespace game {

class DirectionArrowAnim : public fl::Behaviour {
public:
    std::vector<fl::Ref<fl::GameObject>> Arrows;
    float interval = 0.7f; // seconds

    void start() override;
    void one();
    void two();
    void three();

    static void describe(fl::Describe<DirectionArrowAnim>& d);

private:
    void show(std::size_t lit, const char* next);
};

} // namespace game
