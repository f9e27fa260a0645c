/*
 * When the player enters, this object's tag picks one job, so a single class serves several kinds
 * of trigger point. Most jobs finish at once; "basket" and "fire" show a warning and leave the
 * rest to boom() or boom1() through invoke(). The scene references change their role with the job:
 * objToDestroy holds an object to reveal, soldiers to alert or debris to throw, and nextDes is an
 * object to switch or the one that takes damage.
 */
#include "game/events/DestinationPoint.h"

#include "game/mission/DialogScript.h"
#include "game/mission/GamePlayManager.h"
#include "game/mission/LevelManager.h"
#include "game/soldiers/EnemyAI.h"
#include "game/soldiers/EnemyAICrouch.h"
#include "game/soldiers/PlayerDetect.h"
#include "game/state/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr float kBasketFuse = 3.0f;   // seconds from the warning to the blast
constexpr float kTankFuse = 5.0f;     // seconds from the warning to the tank's end
constexpr float kDebrisLife = 2.0f;   // seconds thrown debris stays

// Throws with the type and object name when the component is missing. The handler stops there, and
// steps already taken are not undone.
template <class T> T& on(fl::GameObject& object) {
    T* component = object.getComponent<T>();
    if (!component) throw fl::MissingReference(fl::demangledTypeName(typeid(T)), object.name().c_str());
    return *component;
}

} // namespace

void DestinationPoint::describe(fl::Describe<DestinationPoint>& d) {
    d.field("gpm", &DestinationPoint::gpm)
     .field("Tank", &DestinationPoint::Tank)
     .field("dummy", &DestinationPoint::dummy)
     .field("objToDestroy", &DestinationPoint::objToDestroy)
     .field("nextDes", &DestinationPoint::nextDes)
     .field("twoTimeCheck", &DestinationPoint::twoTimeCheck)
     .op("boom", &DestinationPoint::boom)
     .op("boom1", &DestinationPoint::boom1);
}

void DestinationPoint::onTriggerEnter(fl::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    fl::GameObject& self = gameObject();
    if (self.compareTag("Action")) {
        guardPost();
    } else if (self.compareTag("End") || self.compareTag("Finish")) {
        GameConstants::firstObjectiveCleared = true;
    } else if (self.compareTag("Interactable")) {
        // at() throws on an empty list, before the point has been switched off.
        objToDestroy.at(0)->setActive(true);
        self.setActive(false);
    } else if (self.compareTag("sno")) {
        self.setActive(false);
        nextDes->setActive(true);
    } else if (self.compareTag("box")) {
        alertSoldiers();
    } else if (self.compareTag("basket")) {
        if (twoTimeCheck) return;
        warn("Go Away!!");
        dummy->setActive(true);
        invoke("boom", kBasketFuse);
        twoTimeCheck = true;
        self.setActive(false);
    } else if (self.compareTag("fire")) {
        // This point stays active during the fuse, so the player can enter again; without the flag
        // each entry would schedule another boom1().
        if (twoTimeCheck) return;
        warn("Go Away from this tank !!");
        invoke("boom1", kTankFuse);
        twoTimeCheck = true;
    }
}

// Works as a toggle on the shared entryCheck flag. Entering while it is clear turns the tank's
// detection and crouch AI off, sets the flag and removes this point; entering while it is set
// turns them on again, clears it and hides nextDes.
void DestinationPoint::guardPost() {
    fl::GameObject& tank = *Tank;
    if (GameConstants::entryCheck) {
        on<PlayerDetect>(tank).setEnabled(true);
        on<EnemyAICrouch>(tank).setEnabled(true);
        nextDes->setActive(false);
        GameConstants::entryCheck = false;
        fl::log::info("chaek2");
    } else {
        // Both components are fetched before the flag changes, so a missing one throws with
        // entryCheck as it was.
        on<PlayerDetect>(tank).setEnabled(false);
        on<EnemyAICrouch>(tank).setEnabled(false);
        GameConstants::entryCheck = true;
        fl::log::info("chaek");
        gameObject().setActive(false);
    }
}

void DestinationPoint::alertSoldiers() {
    for (const auto& soldier : objToDestroy) {
        // A soldier without EnemyAI throws here; those earlier in the list are already alerted,
        // and the point stays active.
        EnemyAI& enemy = on<EnemyAI>(*soldier);
        enemy.playerDetected = true;
        enemy.alertCheck = true;
    }
    if (objToDestroy.empty()) return; // nobody to alert: the point stays
    gpm->lm->level2Friends->setActive(true);
    gameObject().setActive(false);
}

void DestinationPoint::warn(const char* text) {
    // gpm and its dialogScript must be set for the two warning jobs.
    DialogScript& box = *gpm->dialogScript;
    box.gameObject().setActive(true);
    box.dialogText->setText(text);
}

// Swaps the scene after the warning: the dummy shown at the start of the fuse goes and nextDes
// appears.
void DestinationPoint::boom() {
    nextDes->setActive(true);
    dummy->setActive(false);
    for (const auto& piece : objToDestroy) {
        fl::GameObject& debris = *piece;
        on<fl::Rigidbody>(debris).setKinematic(false); // physics throws it from here
        // The delay leaves each piece 2 s of movement before it is removed.
        debris.world().destroy(debris, kDebrisLife);
    }
}

// The damage comes first, so if nextDes has no EnemyAICrouch this throws and the tank stays. Here
// the dummy appears at the end, where in boom() it disappears.
void DestinationPoint::boom1() {
    on<EnemyAICrouch>(*nextDes).Damage(100);
    fl::GameObject& tank = *Tank;
    tank.world().destroy(tank);
    dummy->setActive(true);
}

} // namespace game
