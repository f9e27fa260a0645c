/*
 * Gives a soldier a simple skeleton of body, head, arms and rifle, and the poses to animate it. On
 * awake it creates whichever of the four bones the object lacks, sets the new ones to the standing
 * pose, and then lends the whole pose table to the Animator if there is one.
 */
#include "game/soldiers/SoldierRig.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <string>

namespace game {
namespace {

using fl::BonePose;
using fl::Pose;
using fl::Vec3;

BonePose bone(const char* path, Vec3 position, Vec3 euler) { return BonePose{path, position, fl::math::fromEuler(euler), std::nullopt}; }

// Metres and degrees. Positive pitch (x) leans forward; the body bone sits
// at the hips, the head on the shoulders, the arms at the right shoulder
// pointing along the rifle, the rifle in the hands.
std::vector<Pose> makePoses() {
    // Standing must stay first, since awake takes the front entry as its rest pose. Positions are
    // relative to the parent bone: the standing head is at 1.0 + 0.65 = 1.65 m. Turns add up in
    // the same way, so when aiming, the head's -15 cancels the body's 15 and it looks straight
    // ahead.
    return {
        {"standing",
         {bone("body", {0, 1.0f, 0}, {0, 0, 0}), bone("body/head", {0, 0.65f, 0}, {0, 0, 0}),
          bone("body/arms", {0.2f, 0.45f, 0.05f}, {60, 0, 0}), bone("body/arms/rifle", {0, 0, 0.45f}, {0, 0, 0})}},
        {"running",
         {bone("body", {0, 0.95f, 0.05f}, {15, 0, 0}), bone("body/head", {0, 0.65f, 0}, {-12, 0, 0}),
          bone("body/arms", {0.2f, 0.45f, 0.1f}, {35, -20, 0}), bone("body/arms/rifle", {0, 0, 0.45f}, {0, 0, 0})}},
        {"aiming",
         {bone("body", {0, 1.0f, 0}, {0, 15, 0}), bone("body/head", {0, 0.65f, 0}, {0, -15, 0}),
          bone("body/arms", {0.15f, 0.5f, 0.15f}, {0, -15, 0}), bone("body/arms/rifle", {0, 0, 0.45f}, {0, 0, 0})}},
        {"crouched",
         {bone("body", {0, 0.55f, 0}, {20, 0, 0}), bone("body/head", {0, 0.6f, 0}, {-20, 0, 0}),
          bone("body/arms", {0.15f, 0.45f, 0.15f}, {-20, -15, 0}), bone("body/arms/rifle", {0, 0, 0.45f}, {0, 0, 0})}},
        {"hit",
         {bone("body", {0, 0.95f, -0.1f}, {-20, 0, 8}), bone("body/head", {0, 0.65f, 0}, {-25, 0, 0}),
          bone("body/arms", {0.25f, 0.4f, 0}, {80, 0, 0}), bone("body/arms/rifle", {0, 0, 0.45f}, {0, 0, 0})}},
        {"dead",
         {bone("body", {0, 0.15f, -0.6f}, {-90, 0, 0}), bone("body/head", {0, 0.65f, 0}, {0, 0, 30}),
          bone("body/arms", {0.3f, 0.4f, 0}, {100, 30, 0}), bone("body/arms/rifle", {0, 0, 0.45f}, {0, 90, 0})}},
        {"headShotDead",
         {bone("body", {0, 0.15f, 0.6f}, {90, 0, 0}), bone("body/head", {0, 0.6f, 0}, {-45, 0, 20}),
          bone("body/arms", {0.3f, 0.4f, 0}, {-60, 40, 0}), bone("body/arms/rifle", {0, 0, 0.45f}, {0, -90, 0})}},
    };
}

} // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid.
const std::vector<Pose>& SoldierRig::builtInPoses() {
    static const std::vector<Pose> poses = makePoses();
    return poses;
}

// Parents come before their children, because awake creates bones in this order and skips one
// whose parent it cannot find.
const std::vector<const char*>& SoldierRig::bonePaths() {
    static const std::vector<const char*> paths = {"body", "body/head", "body/arms", "body/arms/rifle"};
    return paths;
}

void SoldierRig::awake() {
    const Pose& standing = builtInPoses().front();
    for (const char* path : bonePaths()) {
        // A bone the object already has keeps its own placement.
        if (transform().find(path)) continue;
        const std::string p = path;
        // For "body/arms/rifle" the parent is "body/arms" and the new object is named "rifle";
        // "body" has no slash and hangs from the soldier itself.
        const auto slash = p.find_last_of('/');
        fl::Transform* parent = slash == std::string::npos ? &transform() : transform().find(p.substr(0, slash));
        if (!parent) continue;
        fl::GameObject& b = gameObject().world().create(p.substr(slash == std::string::npos ? 0 : slash + 1), parent);
        if (const BonePose* rest = standing.find(p)) fl::LocalPose{}.with(*rest).applyTo(b.transform());
    }
    if (fl::Animator* animator = getComponent<fl::Animator>()) animator->lendPoses(builtInPoses());
}

} // namespace game
