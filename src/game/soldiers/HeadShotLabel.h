#pragma once
// The head-shot label's animation, shared by the enemy soldiers: one of
// five ways in and out, chosen per kill. Every tween is local, starts at
// once, and uses the standard easing curves; in-tweens take 0.7 s, out-
// tweens 1 s (the last variant's spin out 1.07 s), in game time. The
// label's scale is not set first: it is whatever the label has.
//
//   1  scale, ease-in back
//   2  scale, ease-in elastic (rotation reset)
//   3  scale, ease-in cubic (rotation reset)
//   4  scale ease-in circular, dropping in from 500 units above
//   5  scale ease-in circular, sliding in from 700 units right while
//      turning from a half turn
namespace fl {
class GameObject;
}

namespace game::headshot {

// A variant drawn uniformly from 1 to 5.
int drawVariant();
// Sets the variant's starting pose and starts its in-tweens.
void tweenIn(fl::GameObject& label, int variant);
// Starts the variant's out-tweens from wherever the label is.
void tweenOut(fl::GameObject& label, int variant);

} // namespace game::headshot
