#pragma once
// Looking and moving for a first-person shooter: turns the body it sits on
// about the vertical (yaw) and its view camera about the camera's own right
// axis (pitch, held within pitchLimit), and hands the move input to the
// CharacterBody on the same object. The weapons add to the view:
//   - a kick (Stun) that lifts the view and loses a twentieth of what is
//     left every frame;
//   - a rotation offset (CameraForceRotation, a roll while working a bolt)
//     that eases back to nothing by a tenth every frame;
//   - the aim sway: a slow wander of the view while Noise is on, scaled by
//     a factor that eases towards its target (Holdbreath: 0 holds the
//     breath, 1 breathes).
// The input driver writes mouseDirection and calls Move every frame; the
// view is turned in lateUpdate, after every update of the frame.
//
// Level designer fields:
//   viewCamera       the camera object that pitches (a child of the body)
//   weaponCamera     the camera object that draws the weapon models (HideGun)
//   lookSpeed        degrees of turn per unit of mouseDirection (25)
//   lookSensitivity  player's factor on lookSpeed (1); invertLook flips pitch
//   pitchLimit       degrees up or down from level (80)
//   noiseAmount      degrees of sway at factor 1 (0.35); noiseSpeed its pace (1)
//   breathRate       sway factor per second towards its target (2)
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/weaponkit/CharacterBody.h"

namespace fl {

template <class T> class Describe;

class LookMoveController : public Behaviour {
public:
    Ref<GameObject> viewCamera;
    Ref<GameObject> weaponCamera;
    float lookSpeed = 25.0f;
    float lookSensitivity = 1.0f;
    bool invertLook = false;
    float pitchLimit = 80.0f;
    float noiseAmount = 0.35f;
    float noiseSpeed = 1.0f;
    float breathRate = 2.0f;

    // Written by the weapon every frame.
    float sensitivityXMult = 1.0f;
    float sensitivityYMult = 1.0f;
    // Aim sway on; a weapon switches it off for one frame by writing false
    // (it is on again after the frame's view update).
    bool Noise = true;
    // Read by the weapon: the change of the view's (pitch, yaw, roll) during
    // the last frame in degrees, and the move input.
    Vec3 rotationDif{0, 0, 0};
    Vec3 direction{0, 0, 0};
    // Look input of this frame: x turns right, y looks up.
    Vec2 mouseDirection{0, 0};

    // An upward kick of `angle` degrees.
    void Stun(float angle) { stun_ = angle; }
    // A rotation offset of the view in Euler degrees (pitch, yaw, roll).
    void CameraForceRotation(const Vec3& euler) { force_ = euler; }
    // Switches the weapon camera on (true) or off.
    void HideGun(bool visible);
    // Target of the sway factor.
    void Holdbreath(float value) { breathTarget_ = value; }
    // Move input: x right, z forward, -1..1.
    void Move(const Vec3& input);

    float stun() const { return stun_; }
    float swayFactor() const { return breath_; }
    float breathTarget() const { return breathTarget_; }
    float pitch() const { return pitch_; }
    float yaw() const { return yaw_; }
    // Sets the view without turning through the steps between (a placed player).
    void setView(float pitchDegrees, float yawDegrees);
    CharacterBody* body() const { return body_.get(); }

    void awake() override;
    void start() override;
    void lateUpdate() override;

    static void describe(Describe<LookMoveController>& d);

private:
    void applyView();

    Ref<CharacterBody> body_;
    float pitch_ = 0.0f; // degrees, + looks down
    float yaw_ = 0.0f;
    float stun_ = 0.0f;
    Vec3 force_{0, 0, 0};
    float breath_ = 1.0f;
    float breathTarget_ = 1.0f;
    Vec3 sway_{0, 0, 0};
    Vec3 lastView_{0, 0, 0};
};

} // namespace fl
