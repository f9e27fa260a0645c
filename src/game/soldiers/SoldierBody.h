#pragma once
// Small steps that every soldier-like component takes on its own object:
// animation parameters, the rifle's pose, the rigid body's kinematic flag,
// switching colliders off at death, the health bar and the kill count.
// Each step skips what the object does not have (a crouching soldier has
// no navigation agent, a hostage no rifle).
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>

namespace fl {
class AudioSource;
class Behaviour;
class World;
class Slider;
class Transform;
} // namespace fl

namespace game {

class GamePlayManager;

namespace soldier {

// Sets a bool parameter of the Animator on `object` (none: nothing).
void setAnimatorBool(fl::GameObject& object, const std::string& name, bool state);
// Puts `rifle` in the pose of `pose`: their local values when both hang
// from the same parent, else the world rotation, then the world position.
void copyPose(const fl::Ref<fl::GameObject>& rifle, const fl::Ref<fl::Transform>& pose);

void setKinematic(fl::GameObject& object, bool kinematic);
void disable(fl::Behaviour* b);
// The head: the first sphere collider below the object. The object's own
// sphere is its detection volume, never its head.
void disableHead(fl::GameObject& object);
void disableOwnSphere(fl::GameObject& object);
void disableBox(fl::GameObject& object);
void disableAgent(fl::GameObject& object);
void hideMarker(fl::GameObject& object);
// Switches the health bar's object on or off.
void showHealthBar(const fl::Ref<fl::Slider>& bar, bool shown);
// Makes the bar's range 0..`health` (the owner's starting health) and
// shows it full, so that a hostage with 10 health shows a full bar and a
// hit of 5 shows half of it.
void fitHealthBar(const fl::Ref<fl::Slider>& bar, int health);
// Shows `health` on the bar, switched on while the owner lives (health
// above 1) and off once the hit kills.
void showHealth(const fl::Ref<fl::Slider>& bar, int health);
// Plays `sound` unless it was started already in this frame (`lastFrame`
// remembers when): a round that passes through several of a soldier's
// colliders in one step is one hit, heard once.
void playOncePerFrame(const fl::Ref<fl::AudioSource>& sound, std::uint64_t& lastFrame);
// One more kill in GameConstants.enemyDeadCount, with the "EnemyDeath" line.
void countKill();
// The HUD kill counter: kills, " / ", the mission's enemy total.
void writeKillCounter(GamePlayManager& gpm);
// Turns the object to face a point (held level when it is the object's own spot).
void face(fl::GameObject& object, const fl::GameObject& target);
// Walks the object's agent to `goal` (where `target` stands, `distance`
// away) and turns it to face `target`; within `range` the agent stops at
// that range and the body stands still (kinematic). The animator's
// "playerDetected" and "isClose" show the chase.
void closeIn(fl::GameObject& object, const fl::GameObject& target, const fl::Vec3& goal, float distance, float range);

} // namespace soldier
} // namespace game
