#pragma once
// Fits a world-space icon sprite to the main camera's view each time its
// object is enabled: the local scale becomes (180 s, 180 s, 1), s being
// half the height of the view in metres at the icon's distance (what an
// orthographic camera calls its size), and the icon moves to the left edge
// of the screen (its x becomes the world x of the bottom-left corner).
#include "platform/reflect/Registry.h"

namespace game {

class ScaleIcons : public fl::Behaviour {
public:
    static void describe(fl::Describe<ScaleIcons>&) {}
    void onEnable() override;
};

} // namespace game
