#pragma once
// A walker (a soldier on his round, a civilian, a dog) that goes from
// waypoint to waypoint: it turns to face the next one and walks straight
// at it until it is within minDistance, then takes the next. Forward, it
// stops for good at the last waypoint; reversed, it walks the chain
// backwards and wraps from the first to the last, never stopping; at
// random, it picks any waypoint each time. The first walker tagged "Human"
// to finish a forward walk marks GameConstants.checkGT for the mission.
//
// Level designer fields:
//   path        the object whose children, in order, are the waypoints
//   waypoints   only its length is used: the random walker picks among the
//               first that many children of path (no more than path has)
//   minDistance arrival radius, metres
//   speed       metres per second of game time
//   rand        pick the next waypoint at random
//   reverse     walk the children from the last to the first
//   go          walking (set false at the end of a forward walk)
//   gpm         the mission controller; nothing reads it
// A walker without a path does nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace fl {
class GameObject;
template <class T> class Describe;
} // namespace fl

namespace game {

class GamePlayManager;

class MyWayPoint : public fl::Behaviour {
public:
    std::vector<fl::Ref<fl::GameObject>> waypoints;
    fl::Ref<fl::GameObject> path;
    fl::Ref<GamePlayManager> gpm;
    std::int32_t num = 0;     // index of the child of path walked to
    float minDistance = 0.0f; // metres
    float speed = 0.0f;       // metres per second
    bool rand = false;
    bool go = true;
    bool reverse = false;

    void start() override;
    void update() override;
    // One step towards the current waypoint.
    void Move();

    static void describe(fl::Describe<MyWayPoint>& d);

private:
    void nextWaypoint();
    // The current waypoint's transform; null (logged once) when path has
    // no child `num`.
    fl::Transform* target();
    bool warned_ = false;
};

} // namespace game
