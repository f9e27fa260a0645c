#include "game/events/Traffic.h"

#include "game/mission/GamePlayManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Registry.h"
#include "platform/spline/SplineMover.h"
#include "platform/tween/Spinner.h"

namespace game {

namespace {

constexpr float kAfterPlayerLeft = 5.0f;  // seconds
constexpr float kAfterVehicleLeft = 3.0f; // seconds

bool isPlayerOrRobot(const fl::GameObject& o) { return o.compareTag("Player") || o.compareTag("robot"); }

// Another vehicle, and whether it stands.
bool isVehicle(const fl::GameObject& o, bool stopped) {
    if (!o.compareTag("traffic")) return false;
    const Traffic* t = o.getComponent<Traffic>();
    return t && t->isStopped == stopped;
}

} // namespace

void Traffic::describe(fl::Describe<Traffic>& d) {
    d.field("gpm", &Traffic::gpm)
     .field("isStopped", &Traffic::isStopped)
     .op("resumeMove", &Traffic::resumeMove);
}

void Traffic::onTriggerEnter(fl::Collider& other) {
    if (!gameObject().compareTag("traffic")) return;
    fl::GameObject& o = other.gameObject();
    if (isPlayerOrRobot(o)) {
        stopMove(o);
    } else if (isVehicle(o, true) && !isStopped) {
        // Triggers meet both ways, so a truck that stops behind this one
        // is heard here too. Were it to become the one this truck waits
        // for while it stands, this truck's pending resume would find it
        // standing and never start, and both would wait for ever.
        stopMove(o);
    }
}

void Traffic::onTriggerExit(fl::Collider& other) {
    fl::GameObject& o = other.gameObject();
    if (isPlayerOrRobot(o)) {
        otherObj = &o;
        invoke("resumeMove", kAfterPlayerLeft);
    } else if (isVehicle(o, false)) {
        otherObj = &o;
        invoke("resumeMove", kAfterVehicleLeft);
    }
}

void Traffic::resumeMove() {
    if (!gameObject().compareTag("traffic")) return;
    const fl::GameObject* o = otherObj.get();
    if (!o || !(isPlayerOrRobot(*o) || isVehicle(*o, false))) return;
    fl::SplineMover* mover = gameObject().getComponent<fl::SplineMover>();
    if (!mover) return;
    mover->resume();
    isStopped = false;
    setPartsTurning(true);
}

void Traffic::stopMove(fl::GameObject& by) {
    fl::SplineMover* mover = gameObject().getComponent<fl::SplineMover>();
    if (!mover) return;
    mover->pause(0.0f);
    otherObj = &by;
    isStopped = true;
    setPartsTurning(false);
}

void Traffic::setPartsTurning(bool turning) {
    for (fl::Spinner* part : gameObject().getComponentsInChildren<fl::Spinner>(true)) part->setEnabled(turning);
}

} // namespace game
