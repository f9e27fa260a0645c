#pragma once
// The player's event handler: the one place the first-person components
// meet. Each component finds it among the children of its root object and
// registers while enabled: conditions and callbacks of activities, getters
// and setters of values, message listeners and attempt answerers. Nothing
// of the player calls another component directly.
//
// Rotation is (pitch, yaw) in degrees; positive pitch looks down.
// The handler stops activities whose auto duration ran out, every frame.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/fpkit/FPActivity.h"
#include "platform/fpkit/FPBindings.h"

#include <string>

namespace fl {

template <class T> class Describe;

class FPPlayerEventHandler : public Behaviour {
public:
    // --- activities ---
    FPActivity Run{"Run"};
    FPActivity Jump{"Jump"};
    FPActivity Crouch{"Crouch"};
    FPActivity Zoom{"Zoom"};
    FPActivity Attack{"Attack"};
    FPActivity Reload{"Reload"};
    FPActivity Interact{"Interact"};
    FPActivity SetWeapon{"SetWeapon"}; // argument: weapon index, 0 none
    FPActivity Climb{"Climb"};
    FPActivity Dead{"Dead"};

    // --- values ---
    FPValue<bool> Pause;
    FPValue<Vec2> InputMoveVector;
    FPValue<Vec2> InputSmoothLook;
    FPValue<Vec2> InputRawLook;
    FPValue<float> InputClimbVector;
    FPValue<bool> InputAllowGameplay;
    FPValue<bool> IsFirstPerson;
    FPValue<Vec2> Rotation;
    FPValue<bool> CanInteract;
    FPValue<bool> CurrentWeaponWielded;
    FPValue<int> CurrentWeaponMaxAmmoCount;
    FPValue<int> CurrentWeaponIndex;
    FPValue<int> CurrentWeaponType;
    FPValue<Vec3> MotorThrottle;
    FPValue<Vec3> LookPoint;

    // --- messages ---
    FPMessage CameraToggle3rdPerson;
    FPQuery<bool, std::string> InputGetButton;
    FPQuery<bool, std::string> InputGetButtonDown;
    FPQuery<bool, std::string> InputGetButtonUp;

    // --- attempts ---
    FPAttempt SelectPreviousWeapon;
    FPAttempt SelectNextWeapon;
    FPAttempt AutoReload;

    // Removes everything `owner` bound (a component being disabled).
    void unregister(const void* owner);

    void update() override;

    // Operations for scripts and scenes: an activity by name.
    bool tryStartActivity(std::string name, int argument);
    bool tryStopActivity(std::string name);
    bool isActive(std::string name) const;
    FPActivity* activity(const std::string& name);
    const FPActivity* activity(const std::string& name) const;

    static void describe(Describe<FPPlayerEventHandler>& d);

private:
    template <class F> void forEachActivity(F f);
    template <class F> void forEachActivity(F f) const;
};

} // namespace fl
