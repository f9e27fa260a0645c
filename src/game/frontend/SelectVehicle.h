#pragma once
// Shows the model of the chosen variant on its first frame: the large car
// for variant 1 (GameConstants.activeCharacter), the small car otherwise.
// Scene fields: largeCar, smallCar.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace fl {
template <class T> class Describe;
} // namespace fl

namespace game {

class SelectVehicle : public fl::Behaviour {
public:
    fl::Ref<fl::GameObject> largeCar;
    fl::Ref<fl::GameObject> smallCar;

    static void describe(fl::Describe<SelectVehicle>& d);
    void start() override;
};

} // namespace game
