/*
 * Runs a three-step cycle on delayed calls: each step lights its own arrow, darkens the other two
 * and schedules its successor by name.
 */
#include "game/events/DirectionArrowAnim.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"

#include <stdexcept>
#include <string>

namespace game {

void DirectionArrowAnim::describe(fl::Describe<DirectionArrowAnim>& d) {
    // The op names are the strings show passes to invoke, so a renamed step has to change in both
    // places.
    d.field("Arrows", &DirectionArrowAnim::Arrows)
     .field("interval", &DirectionArrowAnim::interval)
     .op("one", &DirectionArrowAnim::one)
     .op("two", &DirectionArrowAnim::two)
     .op("three", &DirectionArrowAnim::three);
}

void DirectionArrowAnim::start() { one(); }

void DirectionArrowAnim::one() { show(0, "two"); }
void DirectionArrowAnim::two() { show(1, "three"); }
void DirectionArrowAnim::three() { show(2, "one"); }

void DirectionArrowAnim::show(std::size_t lit, const char* next) {
    // A missing arrow throws here: the engine logs it and the cycle ends.
    for (std::size_t i = 0; i < 3; ++i) {
        // With two arrows, the first step lights arrow 0, darkens arrow 1 and throws at i = 2,
        // before the next step is scheduled.
        if (i >= Arrows.size())
            throw std::out_of_range("arrow " + std::to_string(i) + " is missing: the set has " +
                                    std::to_string(Arrows.size()) + " of its 3 arrows");
        Arrows[i]->setActive(i == lit);
    }
    invoke(next, interval);
}

} // namespace game
