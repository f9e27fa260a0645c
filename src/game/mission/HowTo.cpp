/*
 * Draws a help panel and lets F step the slow-motion camera through its presets. Each GUI pass
 * draws the text from presetname first and polls the key second. A press looks the camera up, asks
 * nextPreset for the following choice and stores the index in the camera and the name here.
 */
#include "game/mission/HowTo.h"

#include "game/weapons/AS_ActionCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Gui.h"

namespace game {
namespace {

const fl::Vec4 kPanel{20, 20, 300, 170}; // x, y, width, height in pixels

} // namespace

void HowTo::describe(fl::Describe<HowTo>& d) {
    d.field("presetname", &HowTo::presetname).op("cyclePreset", &HowTo::cyclePreset);
}

// With 3 presets the index runs -1, 0, 1, 2, -1. With none it stays at -1, and an index beyond the
// end also falls back to random.
howto::PresetChoice howto::nextPreset(int index, int presetCount) {
    const int next = index + 1;
    if (next >= presetCount) return {-1, "Random Presets"};
    return {next, "Preset " + std::to_string(next)};
}

std::string HowTo::overlayText(const std::string& presetName) {
    return "\n"
           "  How to play\n"
           "\n"
           "   - Shoot :Left Mouse\n"
           "   - Zoom :Right Mouse\n"
           "   - Zoom Scale:Scroll Mouse\n"
           "   - Keep Breath :Hold Left Shift\n"
           "   - Switch Guns :Q \n"
           "   - Change Bullet Action :F \n"
           "     " +
           presetName;
}

void HowTo::onGUI() {
    fl::Gui::textArea(kPanel, overlayText(presetname));
    if (fl::Input::getKeyDown("F")) cyclePreset();
}

void HowTo::cyclePreset() {
    AS_ActionCamera* camera = gameObject().world().findObjectOfType<AS_ActionCamera>(true);
    // Nothing has been written yet, so a missing camera leaves the shown name as it was.
    if (!camera) throw fl::MissingReference("AS_ActionCamera", "the slow-motion camera");
    const auto choice = howto::nextPreset(camera->PresetIndex, static_cast<int>(camera->ActionPresets.size()));
    camera->PresetIndex = choice.index;
    presetname = choice.name;
}

} // namespace game
