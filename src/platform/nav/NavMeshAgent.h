#pragma once
// Walks its object over the navigation mesh towards a destination, as one
// of a crowd: agents steer round each other. Each frame (after update) the
// object's position is set to the agent's and it turns towards where it
// walks. A destination off the mesh is replaced by the nearest point on it.
// While disabled the agent is out of the crowd and does nothing.
//
// Level designer fields:
//   speed             m/s, top speed (3.5)
//   angularSpeed      degrees per second of turning (120)
//   acceleration      m/s² (8)
//   stoppingDistance  metres: stops this close to the destination (0)
//   radius            metres kept from other agents (0.5)
//   height            metres (2)
//   destination       [x, y, z]: when set (in a scene or by a script) the agent walks there
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace fl {

class NavWorld;

class NavMeshAgent : public Behaviour {
public:
    ~NavMeshAgent() override;

    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond);
    float angularSpeed = 120.0f;
    float acceleration() const { return acceleration_; }
    void setAcceleration(float metresPerSecondSquared);
    float stoppingDistance = 0.0f;
    float radius() const { return radius_; }
    void setRadius(float metres);
    float height() const { return height_; }
    void setHeight(float metres);

    // False when there is no mesh near the destination (or no mesh at all).
    bool setDestination(const Vec3& target);
    // The point actually walked to (on the mesh).
    Vec3 destination() const { return destination_; }
    // Stops and forgets the destination.
    void resetPath();
    // Metres still to walk along the path; 0 when there is no path.
    float remainingDistance() const;
    bool hasPath() const;
    bool isOnNavMesh() const;
    // m/s of the agent in the last frame.
    Vec3 velocity() const;
    // Moves the agent (and its object) at once, without walking.
    bool warp(const Vec3& position);

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavWorld;
    void paramsChanged();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vec3 destination_{0, 0, 0};
    bool wantsDestination_ = false; // set before the agent joined the crowd
    int crowdIndex_ = -1;
    bool paramsDirty_ = true;
    bool arrived_ = false;
    Vec3 lastWritten_{0, 0, 0};
    bool warnedOffMesh_ = false;
};

} // namespace fl
