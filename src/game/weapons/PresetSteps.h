#pragma once
// Where the presets put the slow-motion camera, from the round's pose.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace game::preset {

inline fl::Vec3 at(const fl::GameObject& b) { return b.transform().position(); }
inline fl::Vec3 forward(const fl::GameObject& b) { return b.transform().forward(); }
inline fl::Vec3 right(const fl::GameObject& b) { return b.transform().right(); }

} // namespace game::preset
