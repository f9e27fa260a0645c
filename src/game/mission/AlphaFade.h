#pragma once
// One step of the game's alpha fades (the black fade of the mission
// controller, the red damage overlay): `level` moves by a tenth and becomes
// the image's alpha (its colour kept); the result says whether the fade
// goes on, read back from the image as the fades expect.
#include "platform/ui/Image.h"

namespace game::fade {

inline bool rise(fl::Image& image, float& level) {
    level += 0.1f;
    image.setAlpha(level);
    return image.alpha() < 1.0f;
}

inline bool fall(fl::Image& image, float& level) {
    level -= 0.1f;
    image.setAlpha(level);
    return image.alpha() > 0.0f;
}

} // namespace game::fade
