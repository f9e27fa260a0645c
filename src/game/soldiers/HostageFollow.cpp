/*
 * Makes a hostage follow the player and fails the mission if it dies. Each update measures the
 * distance to the player and, while playerDetected is set, leaves the movement to
 * soldier::closeIn. Damage lowers the health and, on a fatal hit, shuts the body down, sets isDead
 * and schedules GameOver, which passes the failure to the GamePlayManager found in start.
 */
#include "game/soldiers/HostageFollow.h"

#include "game/mission/GamePlayManager.h"
#include "game/soldiers/SoldierBody.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Slider.h"

namespace game {
namespace {

// Seconds of game time.
constexpr float kHitPoseSeconds = 0.5f;
constexpr float kFailureSeconds = 3.0f;

} // namespace

void HostageFollow::describe(fl::Describe<HostageFollow>& d) {
    d.field("gpm", &HostageFollow::gpm)
     .field("currentHealth", &HostageFollow::currentHealth)
     .field("distance", &HostageFollow::distance)
     .field("playerDetected", &HostageFollow::playerDetected)
     .field("isDead", &HostageFollow::isDead)
     .field("enemyHealthbar", &HostageFollow::enemyHealthbar)
     .field("helpMeSound", &HostageFollow::helpMeSound)
     .field("solider", &HostageFollow::solider)
     .op("Damage", &HostageFollow::Damage)
     .op("changeAnimatorBool", &HostageFollow::changeAnimatorBool)
     .op("notHitted", &HostageFollow::notHitted)
     .op("GameOver", &HostageFollow::GameOver);
}

void HostageFollow::start() {
    gpm.reset(GamePlayManager::inScene(gameObject().world()));
    soldier::fitHealthBar(enemyHealthbar, currentHealth);
}

void HostageFollow::update() {
    // Keeps closeIn from running on a dead hostage, where it would enable the agent again and
    // could make the body non-kinematic.
    if (isDead) return;
    fl::GameObject& player = *gpm->player;
    const fl::Vec3 goal = player.transform().position();
    distance = glm::distance(transform().position(), goal);
    if (!playerDetected) return;

    soldier::closeIn(gameObject(), player, goal, distance, solider);
}

void HostageFollow::changeAnimatorBool(std::string boolName, bool state) {
    soldier::setAnimatorBool(gameObject(), boolName, state);
}

void HostageFollow::Damage(int damageAmount) {
    if (fl::AudioSource* sound = helpMeSound.get()) sound->play();
    currentHealth -= damageAmount;
    soldier::showHealth(enemyHealthbar, currentHealth);
    fl::log::info("isHit");
    changeAnimatorBool("isHit", true);
    invoke("notHitted", kHitPoseSeconds);
    // From 10 health, a hit of 5 leaves 5 and the hostage lives, while a hit of 9 leaves 1 and
    // kills it.
    if (currentHealth > 1) return;
    changeAnimatorBool("isDead", true);
    soldier::showHealthBar(enemyHealthbar, false);
    soldier::disableBox(gameObject());
    soldier::disableAgent(gameObject());
    soldier::setKinematic(gameObject(), true);
    isDead = true;
    invoke("GameOver", kFailureSeconds);
}

void HostageFollow::notHitted() { changeAnimatorBool("isHit", false); }

void HostageFollow::GameOver() {
    // Stored before the call, so the cause is already in place when the manager ends the mission.
    gpm->failCause = "The hostage was killed.";
    gpm->GameOver();
}

} // namespace game
