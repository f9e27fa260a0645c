#pragma once
// Carries its object along a spline path at a steady speed: a soldier's
// patrol, a vehicle's road. Movement counts game time.
//
// Level designers set:
//   waypoints     the objects the path runs through, in order
//   path          an object whose children, in order, are the waypoints
//                 (used when `waypoints` is empty)
//   points        world positions of the waypoints (used when neither is set)
//   closed        the path runs on from the last waypoint back to the first
//   speed         world units per second of game time, default 5
//   loopType      "once" (stop at the end), "loop" (default: go round again;
//                 an open path starts over from its first waypoint) or
//                 "pingPong" (turn back at each end)
//   orientToPath  turn the object to face its direction of travel, default true
//   startDistance world units along the path to begin at, default 0
//   moveOnStart   start moving on the first frame, default true
//
// Operations: stop (the journey ends; startMove begins it again from where
// the object is), pause(seconds) (hold that long, 0 = until resumed),
// resume, startMove. Disabling the component also holds it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/reflect/Registry.h"
#include "platform/spline/SplinePath.h"

#include <cstdint>
#include <vector>

namespace fl {

enum class SplineLoop : std::uint8_t { Once, Loop, PingPong };

template <>
struct FieldCodec<SplineLoop> {
    static bool read(const Json& j, SplineLoop& v, LoadContext&, std::string& e);
    static Json write(const SplineLoop& v, WriteContext&);
};

class SplineMover final : public Behaviour {
public:
    static void describe(Describe<SplineMover>& d);

    std::vector<Ref<GameObject>> waypoints;
    Ref<GameObject> path;
    std::vector<Vec3> points;
    bool closed = false;
    float speed = 5.0f;
    SplineLoop loopType = SplineLoop::Loop;
    bool orientToPath = true;
    float startDistance = 0.0f;
    bool moveOnStart = true;

    void stop();
    void pause(float seconds);
    void resume();
    void startMove();

    bool isMoving() const { return moving_ && !paused(); }
    bool paused() const { return holdForever_ || holdLeft_ > 0.0f; }
    // World units along the path, and +1 or -1 for the way it is going.
    float distance() const { return distance_; }
    int direction() const { return direction_; }
    const SplinePath& spline() const { return spline_; }

    // Reads the waypoints again (after they were moved or changed in code).
    void refreshPath();
    // Puts the object `distance` along the path at once.
    void moveTo(float distance);

    void start() override;
    void update() override;

private:
    void place();

    SplinePath spline_;
    float distance_ = 0.0f;
    int direction_ = 1;
    bool moving_ = false;
    bool holdForever_ = false;
    float holdLeft_ = 0.0f;
};

} // namespace fl
