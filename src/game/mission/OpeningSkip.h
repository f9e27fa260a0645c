#pragma once
// Lets the player skip a mission's opening (mission 1's cut scene and the
// fly-by every mission plays). While an opening plays, Enter, Space, a left
// click, a tap or the pad's A jumps the director straight to its hand-over,
// which does everything it would have done at its time (objective box,
// friends, mission 4's kit, the war sounds' volumes). A small "Skip" hint
// shows in a corner once the opening has run 1 s. A pause holds the hint's
// second and takes no skip; the countdown is not touched: it runs from the
// mission's first frame either way.
//
// Scene fields: gpm (the mission controller), hint (the hint object, shown
// while a skip is offered).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class GamePlayManager;

class OpeningSkip : public fl::Behaviour {
public:
    fl::Ref<GamePlayManager> gpm;
    fl::Ref<fl::GameObject> hint;

    void start() override;
    void update() override;

    // Ends the opening now with its hand-over; nothing when none plays.
    void skip();

    static void describe(fl::Describe<OpeningSkip>& d);

private:
    // The controller's openingPlays.
    bool openingPlays() const;
    static bool skipPressed();
    double startedAt_ = 0;
};

} // namespace game
