/*
 * Each turn sets both groups through show(), which then schedules the opposite method by name, so
 * one call from start() keeps the lights alternating.
 */
#include "game/events/BackLightsEffect.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Light.h"

#include <stdexcept>
#include <string>

namespace game {

void BackLightsEffect::describe(fl::Describe<BackLightsEffect>& d) {
    d.field("firstLights", &BackLightsEffect::firstLights)
     .field("secondLights", &BackLightsEffect::secondLights)
     .field("frequency", &BackLightsEffect::frequency)
     .op("showFirstLight", &BackLightsEffect::showFirstLight)
     .op("showSecondLight", &BackLightsEffect::showSecondLight);
}

void BackLightsEffect::start() { showFirstLight(); }

void BackLightsEffect::showFirstLight() { show(true, "showSecondLight"); }

void BackLightsEffect::showSecondLight() { show(false, "showFirstLight"); }

void BackLightsEffect::show(bool first, const char* next) {
    // A second group shorter than the first throws here and the turns end.
    for (std::size_t i = 0; i < firstLights.size(); ++i) {
        // Checked before either light of the pair is touched. With 3 first and 2 second lights,
        // pairs 0 and 1 have already switched when i = 2 throws. Extra lights in a longer second
        // group are left as they are.
        if (i >= secondLights.size())
            throw std::out_of_range("the second group has " + std::to_string(secondLights.size()) +
                                    " lights, fewer than the first group's " + std::to_string(firstLights.size()));
        firstLights[i]->gameObject().setActive(first);
        secondLights[i]->gameObject().setActive(!first);
    }
    // Reached only when the whole group has switched.
    invoke(next, frequency);
}

} // namespace game
