#pragma once
// A camera rig that follows a target from behind and above and can be
// turned by look input. Put it on the object that carries the camera. The
// point it circles glides towards the target (so a new target is reached
// in a smooth pan, as the enemy fly-by wants); look input turns it about
// the target, within the tilt limits.
//
// Level designers set:
//   target     the transform to follow (setting it is what the game does)
//   distance   world units from the camera to the point it looks at, default 4
//   height     that point's height above the target's origin, default 1.5
//   moveSpeed  how quickly the rig catches up with the target, per second
//              (about 1/moveSpeed seconds to cover most of the way), default 3;
//              0 follows at once
//   turnSpeed  degrees turned per unit of look input, default 1.5
//   tilt       starting pitch in degrees (positive looks down), default 15;
//              the starting heading is the one the object is placed with
//   tiltMin, tiltMax  pitch limits in degrees, default -30 and 75
//
// Runs after the behaviours' update (lateUpdate), in game time.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

namespace fl {

class FreeLookCam final : public Behaviour {
public:
    static void describe(Describe<FreeLookCam>& d);

    Ref<Transform> target;
    float distance = 4.0f;
    float height = 1.5f;
    float moveSpeed = 3.0f;
    float turnSpeed = 1.5f;
    float tilt = 15.0f;
    float tiltMin = -30.0f;
    float tiltMax = 75.0f;

    void setTarget(Transform* t) { target.reset(t); }
    Transform* getTarget() const { return target.get(); }
    // Look input for this frame (mouse or touch delta); x turns, y tilts.
    void look(float x, float y);
    // Puts the rig at its target at once.
    void snapToTarget();

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    // The point the rig glides after (the target's position, smoothed).
    Vec3 pivot() const { return pivot_; }

    void awake() override;
    void lateUpdate() override;

private:
    void place();

    Vec2 lookInput_{0, 0};
    Vec3 pivot_{0, 0, 0};
    float yaw_ = 0.0f;
    float pitch_ = 15.0f;
    bool hasPivot_ = false;
};

} // namespace fl
