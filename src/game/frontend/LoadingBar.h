#pragma once
// The loading bar the menus show while the mission's scene loads.
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"

namespace game::loading {

// The progress at which the engine holds a loaded scene that may not yet
// activate.
inline constexpr float kHeldProgress = 0.9f;

// Shows the load's progress on `bar`; true once the engine holds the scene
// waiting to be let in, when the bar shows full.
inline bool showProgress(const fl::AsyncOperation& load, fl::Slider& bar) {
    bar.setValue(load.progress);
    fl::log::debug("slider: ", load.progress);
    if (load.progress != kHeldProgress) return false;
    bar.setValue(1.0f);
    fl::log::debug("slider1: ", bar.value());
    return true;
}

} // namespace game::loading
