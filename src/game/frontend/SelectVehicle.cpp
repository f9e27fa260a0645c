/*
 * Reads the chosen variant once, at start, so a later change leaves the models as they are;
 * neither reference is checked before use.
 */
#include "game/frontend/SelectVehicle.h"

#include "game/state/GameConstants.h"
#include "platform/reflect/Registry.h"

namespace game {

void SelectVehicle::describe(fl::Describe<SelectVehicle>& d) {
    d.field("largeCar", &SelectVehicle::largeCar).field("smallCar", &SelectVehicle::smallCar);
}

void SelectVehicle::start() {
    const bool large = GameConstants::activeCharacter == 1;
    largeCar->setActive(large);
    smallCar->setActive(!large);
}

} // namespace game
