#pragma once
// The desktop how-to-play overlay: the controls in a panel at the top left,
// and the slow-motion camera's preset in use, which the tester cycles with
// F: random, then each preset in turn, then random again.
//
// Scene field: presetname, the preset's name as shown ("Random Presets").
// The slow-motion camera (AS_ActionCamera) is found in the scene at each
// press; its PresetIndex (-1: a random preset) steps through its
// ActionPresets. The index counts only while the camera's RandomIndex is off.
#include "platform/core/Behaviour.h"

#include <string>

namespace fl {
template <class T> class Describe;
}

namespace game {

class HowTo : public fl::Behaviour {
public:
    std::string presetname = "Random Presets";

    void onGUI() override;
    // What F does: the next preset, or back to random after the last one.
    void cyclePreset();

    static void describe(fl::Describe<HowTo>& d);

    // The overlay's text, ending with the preset's name.
    static std::string overlayText(const std::string& presetName);
};

namespace howto {

struct PresetChoice {
    int index;        // -1: random
    std::string name; // as the overlay shows it
};

// The choice after `index` among `presetCount` presets.
PresetChoice nextPreset(int index, int presetCount);

} // namespace howto

} // namespace game
