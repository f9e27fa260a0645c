/*
 * Ends the mission when the player enters a hazard, with the hazard's own tag choosing how. An
 * "obstacle" freezes his body, starts blinking and fails the mission after 3 s; "water" hides the
 * main canvas and fails it after 1 s. Both paths meet in LevelFail, which gives the cause, shows
 * the canvas and calls GameOver. The blink is two steps that keep scheduling each other by name.
 */
#include "game/events/Obstacles.h"

#include "game/mission/GamePlayManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Registry.h"
#include "platform/render/MeshRenderer.h"

namespace game {
namespace {

constexpr float kBlinkHalfPeriod = 0.5f; // seconds in each look
constexpr float kObstacleFailDelay = 3.0f;
constexpr float kWaterFailDelay = 1.0f;

// Throws instead of returning null, so a hazard without a renderer already fails in start,
// whatever its tag.
fl::MeshRenderer& rendererOf(fl::GameObject& object) {
    fl::MeshRenderer* renderer = object.getComponent<fl::MeshRenderer>();
    if (!renderer) throw fl::MissingReference("MeshRenderer", "the hazard's renderer");
    return *renderer;
}

} // namespace

void Obstacles::describe(fl::Describe<Obstacles>& d) {
    d.field("gpm", &Obstacles::gpm)
     .field("materialToRender", &Obstacles::materialToRender)
     .field("isAnimator", &Obstacles::isAnimator)
     .op("changeMaterial", &Obstacles::changeMaterial)
     .op("changeMaterial2", &Obstacles::changeMaterial2)
     .op("LevelFail", &Obstacles::LevelFail)
     .op("Complete", &Obstacles::Complete);
}

// Kept before any blink overwrites the renderer's material, so that changeMaterial2 has the normal
// look to put back.
void Obstacles::start() { objectMaterial = rendererOf(gameObject()).material(); }

void Obstacles::onTriggerEnter(fl::Collider& other) {
    fl::GameObject& entering = other.gameObject();
    fl::log::info("Obstacles:OnTriggerEnter: other is: ", entering.name());
    if (!entering.compareTag("Player")) return;
    if (gameObject().compareTag("obstacle")) {
        fl::log::info("player triggered ", isAnimator ? "True" : "False");
        // The search takes in parents, so the collider that entered may sit on a child of the
        // object holding the body.
        fl::Rigidbody* body = entering.getComponentInParent<fl::Rigidbody>();
        if (!body) throw fl::MissingReference("Rigidbody", "the player's body");
        body->setKinematic(true); // physics no longer moves him
        changeMaterial();
        if (isAnimator) {
            fl::log::info("stop");
            fl::Animator* animator = gameObject().getComponentInParent<fl::Animator>();
            if (!animator) throw fl::MissingReference("Animator", "the hazard's animation");
            // Zero speed holds the hazard in the pose it had at contact.
            animator->speed = 0.0f;
        }
        invoke("LevelFail", kObstacleFailDelay);
    } else if (gameObject().compareTag("water")) {
        fl::log::info("player triggered");
        // Hidden only for the delay: LevelFail switches it on again.
        gpm->mainCanvas->setActive(false);
        invoke("LevelFail", kWaterFailDelay);
    }
}

void Obstacles::show(const fl::Material& look) { rendererOf(gameObject()).material() = look; }

// The warning look comes at once on contact and the normal one 0.5 s later, so a full blink takes
// 1 s and about three fit before LevelFail.
void Obstacles::changeMaterial() {
    show(materialToRender);
    invoke("changeMaterial2", kBlinkHalfPeriod);
}

void Obstacles::changeMaterial2() {
    show(objectMaterial);
    invoke("changeMaterial", kBlinkHalfPeriod);
}

void Obstacles::LevelFail() {
    // Set ahead of GameOver so the reason is in place when that runs. Any tag other than "water"
    // gets the wire text.
    gpm->failCause = gameObject().compareTag("water") ? "You went into the water." : "You were caught on the wire.";
    gpm->mainCanvas->setActive(true);
    gpm->GameOver();
}

// Success counterpart of LevelFail, with the canvas likewise switched on before the controller is
// told.
void Obstacles::Complete() {
    gpm->mainCanvas->setActive(true);
    gpm->LevelComplete();
}

} // namespace game
