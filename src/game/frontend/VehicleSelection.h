#pragma once
// The controller of the scene "VehicleSelection": shows the two variants
// one at a time with their names (1 "Luxury Saloon", the large car; 2
// "HunchBack Coupe", the small car) and stores the one shown in
// GameConstants.activeCharacter on the way to level selection. Leaving for
// the main menu stores nothing.
//
// Scene fields: btnSound (click), smallCar, largeCar (the two models),
// carName (the name shown), currentCar (the variant shown, 1 or 2).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace fl {
class AudioSource;
class Text;
template <class T> class Describe;
} // namespace fl

namespace game {

class VehicleSelection : public fl::Behaviour {
public:
    fl::Ref<fl::AudioSource> btnSound;
    fl::Ref<fl::GameObject> smallCar;
    fl::Ref<fl::GameObject> largeCar;
    fl::Ref<fl::Text> carName;
    std::int32_t currentCar = 1;

    static void describe(fl::Describe<VehicleSelection>& d);

    void start() override;
    void update() override;

    void nextCar();
    void prevCar();
    void toLevelSelection();
    void toMainMenu();

private:
    void buttonSound();
};

} // namespace game
