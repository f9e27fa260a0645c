#pragma once
// A vehicle on a spline road that stops for the player, for a robot, and
// for a stopped vehicle ahead, and drives on again a while after they have
// gone: 5 s after the player or robot left its trigger, 3 s after the
// vehicle ahead drove out of it. A queue of trucks thus stops one behind
// the other and leaves front to back.
//
// The vehicle's object is tagged "traffic" and carries the trigger volume
// (with a kinematic rigid body, so that it meets the player's capsule and
// the other vehicles' triggers), a SplineMover and, below it, any number of
// self-turning parts (fl::Spinner: the wheels), which stop and turn with
// the vehicle. All comparisons are by tag.
//
// Level designer fields: gpm (the mission controller; nothing reads it).
// isStopped is read by the vehicles behind.
//
// A standing vehicle that reaches a vehicle which already stands does not
// become the one that vehicle waits for (the two would wait for each other).
//
// Every exit schedules its own resumeMove, and several may be pending; each
// acts on whoever last stopped or released the vehicle at the moment it
// runs. So a player who steps back in front within those 5 s stops the
// vehicle again, yet the pending resume still starts it with him there.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fl {
class GameObject;
template <class T> class Describe;
} // namespace fl

namespace game {

class GamePlayManager;

class Traffic : public fl::Behaviour {
public:
    fl::Ref<GamePlayManager> gpm;
    bool isStopped = false;

    void onTriggerEnter(fl::Collider& other) override;
    void onTriggerExit(fl::Collider& other) override;
    // Scheduled by the trigger exits.
    void resumeMove();

    static void describe(fl::Describe<Traffic>& d);

private:
    void stopMove(fl::GameObject& by);
    void setPartsTurning(bool turning);
    // The object that last stopped or released this vehicle.
    fl::Ref<fl::GameObject> otherObj;
};

} // namespace game
