/*
 * Gives the player's activities and bound values common handling: lookup by name, a tick each
 * frame, removal by owner and access for scripts. The activities are separate members, so
 * forEachActivity is the path by which lookup, ticking and removal reach them. The values,
 * messages and attempts have no such list, and unregister names them one by one.
 */
#include "platform/fpkit/FPPlayerEventHandler.h"

#include "platform/core/Clock.h"
#include "platform/reflect/Registry.h"

namespace fl {

// A new activity must be added here, in the const overload below and in the names of describe;
// otherwise it misses ticking, lookup or its property.
template <class F> void FPPlayerEventHandler::forEachActivity(F f) {
    for (FPActivity* a : {&Run, &Jump, &Crouch, &Zoom, &Attack, &Reload, &Interact, &SetWeapon, &Climb, &Dead}) f(*a);
}

template <class F> void FPPlayerEventHandler::forEachActivity(F f) const {
    for (const FPActivity* a : {&Run, &Jump, &Crouch, &Zoom, &Attack, &Reload, &Interact, &SetWeapon, &Climb, &Dead})
        f(*a);
}

void FPPlayerEventHandler::describe(Describe<FPPlayerEventHandler>& d) {
    // Each activity reads as whether it is active; writing true tries to
    // start it and false tries to stop it, so scripts and dumps see the
    // player's state by name.
    static const char* const names[] = {"Run", "Jump", "Crouch", "Zoom", "Attack",
                                        "Reload", "Interact", "SetWeapon", "Climb", "Dead"};
    for (const char* name : names) {
        // Each lambda keeps its own copy of the name and looks the activity up on the handler it
        // is given, so one description serves different handlers.
        const std::string n = name;
        // Writing true passes argument 0, so setting SetWeapon this way asks for no weapon. The
        // result of the attempt is dropped; read the property back to see whether it worked.
        d.property<bool>(
            name, [n](const FPPlayerEventHandler& h) { return h.isActive(n); },
            [n](FPPlayerEventHandler& h, bool on) { on ? h.tryStartActivity(n, 0) : h.tryStopActivity(n); });
    }
    d.property<int>("CurrentWeaponIndex", [](const FPPlayerEventHandler& h) { return h.CurrentWeaponIndex.get(); },
                    [](FPPlayerEventHandler& h, int i) { h.CurrentWeaponIndex.set(i); })
        .property<Vec2>("Rotation", [](const FPPlayerEventHandler& h) { return h.Rotation.get(); },
                        [](FPPlayerEventHandler& h, Vec2 r) { h.Rotation.set(r); })
        .property<bool>("Pause", [](const FPPlayerEventHandler& h) { return h.Pause.get(); },
                        [](FPPlayerEventHandler& h, bool p) { h.Pause.set(p); })
        .op("tryStartActivity", &FPPlayerEventHandler::tryStartActivity)
        .op("tryStopActivity", &FPPlayerEventHandler::tryStopActivity);
}

FPActivity* FPPlayerEventHandler::activity(const std::string& name) {
    FPActivity* found = nullptr;
    forEachActivity([&](FPActivity& a) {
        // The loop runs to its end, so with equal names the later activity would win; names must
        // stay unique. An unknown name leaves null.
        if (a.name() == name) found = &a;
    });
    return found;
}

const FPActivity* FPPlayerEventHandler::activity(const std::string& name) const {
    const FPActivity* found = nullptr;
    forEachActivity([&](const FPActivity& a) {
        if (a.name() == name) found = &a;
    });
    return found;
}

bool FPPlayerEventHandler::tryStartActivity(std::string name, int argument) {
    FPActivity* a = activity(name);
    // An unknown name gives false, the same answer as a refused start, so callers cannot tell the
    // two apart.
    return a && a->tryStart(argument);
}

bool FPPlayerEventHandler::tryStopActivity(std::string name) {
    FPActivity* a = activity(name);
    return a && a->tryStop();
}

bool FPPlayerEventHandler::isActive(std::string name) const {
    const FPActivity* a = activity(name);
    // An unknown name reads as not active.
    return a && a->active();
}

void FPPlayerEventHandler::update() {
    // The time is read once, so the activities are all judged against the same moment.
    const double now = Time::time();
    forEachActivity([now](FPActivity& a) { a.tick(now); });
}

// The owner must be the same pointer that was given when binding; the components pass this both
// times.
void FPPlayerEventHandler::unregister(const void* owner) {
    forEachActivity([owner](FPActivity& a) { a.removeOwner(owner); });
    // Each new value, message, query or attempt needs its line here. Without it, a callback
    // holding a disabled component's pointer would stay bound, and could be called after that
    // component is destroyed.
    Pause.unbind(owner);
    InputMoveVector.unbind(owner);
    InputSmoothLook.unbind(owner);
    InputRawLook.unbind(owner);
    InputClimbVector.unbind(owner);
    InputAllowGameplay.unbind(owner);
    IsFirstPerson.unbind(owner);
    Rotation.unbind(owner);
    CanInteract.unbind(owner);
    CurrentWeaponWielded.unbind(owner);
    CurrentWeaponMaxAmmoCount.unbind(owner);
    CurrentWeaponIndex.unbind(owner);
    CurrentWeaponType.unbind(owner);
    MotorThrottle.unbind(owner);
    LookPoint.unbind(owner);
    CameraToggle3rdPerson.unbind(owner);
    InputGetButton.unbind(owner);
    InputGetButtonDown.unbind(owner);
    InputGetButtonUp.unbind(owner);
    SelectPreviousWeapon.unbind(owner);
    SelectNextWeapon.unbind(owner);
    AutoReload.unbind(owner);
}

} // namespace fl
