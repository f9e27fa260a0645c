#include "game/events/SirenScript.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"

#include <stdexcept>
#include <string>

namespace game {

namespace {
constexpr float kStep = 3.0f; // seconds of game time per step
}

void SirenScript::describe(fl::Describe<SirenScript>& d) {
    d.field("siren", &SirenScript::siren)
     .op("first", &SirenScript::first)
     .op("second", &SirenScript::second)
     .op("third", &SirenScript::third)
     .op("fourth", &SirenScript::fourth);
}

void SirenScript::start() { first(); }

void SirenScript::first() { show(true, false, false, false, "second"); }
void SirenScript::second() { show(true, true, false, false, "third"); }
void SirenScript::third() { show(false, false, true, false, "fourth"); }
void SirenScript::fourth() { show(false, false, true, true, "first"); }

void SirenScript::show(bool lamp0, bool lamp1, bool lamp2, bool lamp3, const char* next) {
    // A missing lamp throws here: the engine logs it and the cycle ends,
    // since the next step is scheduled only once every lamp is set.
    const bool on[] = {lamp0, lamp1, lamp2, lamp3};
    for (std::size_t i = 0; i < 4; ++i) {
        if (i >= siren.size())
            throw std::out_of_range("lamp " + std::to_string(i) + " is missing: the siren has " +
                                    std::to_string(siren.size()) + " of its 4 lamps");
        siren[i]->setActive(on[i]);
    }
    invoke(next, kStep);
}

} // namespace game
