#pragma once
// The base of the player's body animator, on the body object (a child of
// the player). Late in each frame, while the game is not paused, it places
// the body (placeBody), reads the grounding, turns the body to the view's
// yaw, shows the debug objects when asked and notes the head point. What
// placing means and how the first-person view is kept is the subclass's.
//
// It answers the event handler through virtual handlers, bound while
// enabled: the toggle-third-person message, the start and stop of
// climbing, the start of dying, the stop of a weapon change, the look
// point value, and the moving query (isMoving).
//
// Level designer fields:
//   Renderer        the body's renderer (found among the body's children when empty)
//   HeadLookBones   bone objects that turn towards the look point; the
//                   first is the head
//   ClimbOffset     m added to the body's local position while climbing
//   ShowDebug       show DebugLookTarget at the look point and turn
//                   DebugArrow towards it
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace fl {

template <class T> class Describe;
class FPBodyRenderer;
class FPPlayerEventHandler;

class FPBodyAnimator : public Behaviour {
public:
    Ref<FPBodyRenderer> Renderer;
    std::vector<Ref<GameObject>> HeadLookBones;
    Vec3 ClimbOffset{0, 0, -0.3f};
    bool ShowDebug = false;
    Ref<GameObject> DebugLookTarget;
    Ref<GameObject> DebugArrow;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    bool grounded() const { return grounded_; }
    Vec3 headPoint() const { return headPoint_; }
    virtual bool isMoving() const { return false; }
    // "FPBodyAnimator1 (Body)": what warnings name.
    std::string description() const;

    static void describe(Describe<FPBodyAnimator>& d);

protected:
    FPPlayerEventHandler* player() const;
    FPBodyRenderer* renderer() const;
    Transform* headBone() const;
    bool isValid() const;

    virtual void placeBody() {}
    virtual bool getGrounded() const { return true; }
    virtual Vec3 getLookPoint() const;
    virtual void updateDebugInfo();
    virtual void onMessageToggle3rdPerson() {}
    virtual void onStartClimb() {}
    virtual void onStopClimb() {}
    virtual void onStartDead() {}
    virtual void onStopSetWeapon() {}

private:
    void turnBody();

    Ref<FPPlayerEventHandler> player_;
    bool grounded_ = true;
    Vec3 headPoint_{0, 0, 0};
};

} // namespace fl
