#pragma once
// The first-person view: on a child of the player with a Camera. Each
// frame it turns by the event handler's smoothed look (yaw turns the
// player's root, pitch tilts the view; positive pitch looks down), puts
// itself at its eye offset, and eases its field of view towards the
// zoomed or normal one.
//
//   collision   keeps the view out of walls: a ray from the player's head
//               to the view; when it meets something the view is moved
//               back to it and CollisionVector says by how much. Run by
//               itself every frame while EnableCollision is on, or by the
//               body animator through DoCameraCollision().
//   zoom offset degrees added to the field of view (the body animator
//               widens the view as the player looks down); RefreshZoom()
//               applies it.
//   look point  the nearest thing under the middle of the view, or the
//               point LookRange ahead.
//
// Level designer fields:
//   PositionOffset      m, local position of the eye in first person
//   ThirdPersonOffset   m, local position of the view in third person
//   PitchLimit          degrees (lowest up, highest down)
//   FieldOfView         vertical degrees when not zooming
//   ZoomSpeed           fraction of the way to the target field of view per 1/60 s
//   EnableCollision     run the collision check by itself
//   LookRange           m
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fl {

template <class T> class Describe;
class Camera;
class FPPlayerEventHandler;
class WeaponHandler;

class FPPlayerCamera : public Behaviour {
public:
    Vec3 PositionOffset{0, 1.6f, 0};
    Vec3 ThirdPersonOffset{0.4f, 1.9f, -2.6f};
    Vec2 PitchLimit{-80.0f, 90.0f};
    float FieldOfView = 60.0f;
    float ZoomSpeed = 0.25f;
    bool EnableCollision = true;
    float LookRange = 500.0f;
    float ZoomOffset = 0.0f;
    bool FirstPerson = true;

    // (pitch, yaw) in degrees.
    Vec2 rotation() const { return {pitch_, yaw_}; }
    void setRotation(const Vec2& pitchYaw);
    Vec3 CollisionVector() const { return collisionVector_; }
    Vec3 lookPoint() const;
    void DoCameraCollision();
    void RefreshZoom();
    float currentFieldOfView() const { return fov_; }

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;

    static void describe(Describe<FPPlayerCamera>& d);

private:
    void applyRotation();
    float targetFieldOfView() const;

    Ref<FPPlayerEventHandler> player_;
    Ref<WeaponHandler> weapons_;
    Ref<Camera> camera_;
    float pitch_ = 0.0f;
    float yaw_ = 0.0f;
    float fov_ = 60.0f;
    Vec3 collisionVector_{0, 0, 0};
};

} // namespace fl
