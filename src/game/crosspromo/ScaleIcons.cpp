/*
 * Fits the object to the main camera's view each time it is enabled: scale follows the view's
 * height at the object's depth, and its x moves to the view's edge. Without a main camera nothing
 * changes.
 */
#include "game/crosspromo/ScaleIcons.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace game {

void ScaleIcons::onEnable() {
    const fl::Camera* camera = fl::Camera::main();
    if (!camera) return;
    fl::Transform& t = gameObject().transform();
    const fl::Vec3 eye = camera->gameObject().transform().position();
    // Depth is measured along the camera's forward axis and kept at the near plane or beyond, so
    // an object behind the camera cannot give a negative scale.
    const float distance = std::max(camera->nearClipPlane, glm::dot(t.position() - eye, camera->forward()));
    // At depth 10 with a 60 degree field of view this is 10 * tan(30°) = 5.77, for a scale of
    // about 1039.
    const float halfHeight = distance * std::tan(camera->fieldOfView * fl::math::kDeg2Rad * 0.5f);
    t.setLocalScale({180.0f * halfHeight, 180.0f * halfHeight, 1.0f});
    const fl::Vec3 corner = camera->screenToWorldPoint({0.0f, 0.0f, distance});
    fl::Vec3 p = t.position();
    p.x = corner.x;
    t.setPosition(p);
}

} // namespace game
