/*
 * Moves a game object along a spline by advancing a distance and placing the object at that point.
 * start() builds the path through refreshPath() and places the object; update() then adds speed
 * times frame time, applies the loop rule at the ends and calls place(). Whether it advances
 * depends on moving_ and on a hold, timed or open-ended, which pause() sets and resume() clears.
 * The path is a snapshot: waypoints that move later have no effect until refreshPath() runs again.
 */
#include "platform/spline/SplineMover.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"

#include <cmath>

namespace fl {

// An unknown word leaves `v` unchanged and fills `e`.
bool FieldCodec<SplineLoop>::read(const Json& j, SplineLoop& v, LoadContext&, std::string& e) {
    if (j == "once") v = SplineLoop::Once;
    else if (j == "loop") v = SplineLoop::Loop;
    else if (j == "pingPong") v = SplineLoop::PingPong;
    else {
        e = "expected \"once\", \"loop\" or \"pingPong\"";
        return false;
    }
    return true;
}

Json FieldCodec<SplineLoop>::write(const SplineLoop& v, WriteContext&) {
    switch (v) {
    case SplineLoop::Once: return "once";
    case SplineLoop::Loop: return "loop";
    case SplineLoop::PingPong: return "pingPong";
    }
    return "loop";
}

void SplineMover::describe(Describe<SplineMover>& d) {
    d.field("waypoints", &SplineMover::waypoints)
        .field("path", &SplineMover::path)
        .field("points", &SplineMover::points)
        .field("closed", &SplineMover::closed)
        .field("speed", &SplineMover::speed)
        .field("loopType", &SplineMover::loopType)
        .field("orientToPath", &SplineMover::orientToPath)
        .field("startDistance", &SplineMover::startDistance)
        .field("moveOnStart", &SplineMover::moveOnStart)
        .op("stop", &SplineMover::stop)
        .op("pause", &SplineMover::pause)
        .op("resume", &SplineMover::resume)
        .op("startMove", &SplineMover::startMove);
}

// The first source in use wins: the waypoints, then the children of `path`, then the fixed points.
// A waypoint list whose objects are all gone gives an empty path and does not fall back to the
// others.
void SplineMover::refreshPath() {
    std::vector<Vec3> at;
    if (!waypoints.empty()) {
        // A waypoint destroyed since the scene was read is left out.
        for (const auto& w : waypoints)
            if (GameObject* o = w.get()) at.push_back(o->transform().position());
    } else if (GameObject* p = path.get()) {
        for (const auto& child : p->children()) at.push_back(child->transform().position());
    } else {
        at = points;
    }
    spline_ = SplinePath(std::move(at), closed);
}

void SplineMover::start() {
    refreshPath();
    distance_ = startDistance;
    // The object goes to its start point even when moveOnStart is off.
    place();
    if (moveOnStart) moving_ = true;
}

// The distance and direction stay as they are, so startMove() continues from the same place.
void SplineMover::stop() {
    moving_ = false;
    holdForever_ = false;
    holdLeft_ = 0.0f;
}

// Zero or a negative time holds until resume() or startMove(). moving_ is left alone, so a timed
// pause continues by itself.
void SplineMover::pause(float seconds) {
    if (seconds <= 0.0f) {
        holdForever_ = true;
    } else {
        holdForever_ = false;
        holdLeft_ = seconds;
    }
}

void SplineMover::resume() {
    holdForever_ = false;
    holdLeft_ = 0.0f;
}

void SplineMover::startMove() {
    resume();
    moving_ = true;
}

void SplineMover::moveTo(float d) {
    distance_ = d;
    place();
}

void SplineMover::place() {
    if (spline_.empty()) return;
    Transform& t = transform();
    const Vec3 p = spline_.positionAt(distance_);
    // A path without length has no direction to face, so only the position is set.
    if (orientToPath && spline_.length() > 0.0f) {
        // On the way back in PingPong direction_ is -1, which turns the tangent round so that the
        // object faces where it is going.
        const Vec3 ahead = spline_.tangentAt(distance_) * static_cast<float>(direction_);
        t.setPositionAndRotation(p, math::lookRotation(ahead));
    } else {
        t.setPosition(p);
    }
}

void SplineMover::update() {
    // A timed hold also stands still while the mover is stopped, because its countdown comes after
    // this test.
    if (!moving_ || holdForever_ || spline_.empty()) return;
    float dt = Time::deltaTime();
    if (holdLeft_ > 0.0f) {
        holdLeft_ -= dt;
        if (holdLeft_ > 0.0f) return;
        // With 0.010 s of hold left and a frame of 0.016 s, holdLeft_ becomes -0.006 and the
        // object still moves for 0.006 s.
        dt = -holdLeft_; // the part of this frame after the pause ended
        holdLeft_ = 0.0f;
    }
    const float length = spline_.length();
    // Also keeps a zero length away from the fmod below, which would give NaN.
    if (length <= 0.0f) return;
    distance_ += speed * dt * static_cast<float>(direction_);
    switch (loopType) {
    case SplineLoop::Once:
        if (distance_ >= length || distance_ < 0.0f) {
            // A step past an end is pulled back, so the object rests exactly on it.
            distance_ = std::clamp(distance_, 0.0f, length);
            moving_ = false;
        }
        break;
    case SplineLoop::Loop:
        // With length 10, a distance of 23 becomes 3. fmod keeps the sign, so -2 stays -2 and the
        // next line makes it 8.
        distance_ = std::fmod(distance_, length);
        if (distance_ < 0.0f) distance_ += length;
        break;
    case SplineLoop::PingPong:
        // Reflect at the ends; a long step may bounce more than once.
        for (int guard = 0; guard < 8 && (distance_ > length || distance_ < 0.0f); ++guard) {
            if (distance_ > length) {
                // With length 10, a distance of 23 reflects to -3 and then to 3, and direction_
                // ends at 1.
                distance_ = 2.0f * length - distance_;
                direction_ = -1;
            } else {
                distance_ = -distance_;
                direction_ = 1;
            }
        }
        // Brings the distance into range if eight reflections were not enough.
        distance_ = std::clamp(distance_, 0.0f, length);
        break;
    }
    place();
}

} // namespace fl
