/*
 * Lets the player browse the car variants by changing one number, currentCar; update sets the
 * models and the name from it on every frame, so the buttons touch no model themselves. start
 * takes the number from GameConstants, and only toLevelSelection writes it back, so browsing alone
 * changes nothing outside this scene.
 */
#include "game/frontend/VehicleSelection.h"

#include "game/state/GameConstants.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPanel.h"

namespace game {
namespace {

// nextCar wraps at this count, but update has a branch for each number: a third variant needs its
// own branch there, or the car before it stays on show.
constexpr std::int32_t kVariants = 2;

} // namespace

void VehicleSelection::describe(fl::Describe<VehicleSelection>& d) {
    d.field("btnSound", &VehicleSelection::btnSound)
     .field("smallCar", &VehicleSelection::smallCar)
     .field("largeCar", &VehicleSelection::largeCar)
     .field("carName", &VehicleSelection::carName)
     .field("currentCar", &VehicleSelection::currentCar)
     .op("nextCar", &VehicleSelection::nextCar)
     .op("prevCar", &VehicleSelection::prevCar)
     .op("toLevelSelection", &VehicleSelection::toLevelSelection)
     .op("toMainMenu", &VehicleSelection::toMainMenu);
}

void VehicleSelection::start() {
    currentCar = GameConstants::activeCharacter;
    // The root object above the name text is marked as the panel, so that Enter or Space presses
    // SelectButton.
    if (fl::Text* name = carName.get()) fl::UiPanel::mark(name->transform().root().gameObject(), "SelectButton");
}

void VehicleSelection::update() {
    fl::log::debug("currentCar: ", currentCar);
    if (currentCar == 2) {
        largeCar->setActive(false);
        smallCar->setActive(true);
        carName->setText("HunchBack Coupe");
    } else if (currentCar == 1) {
        largeCar->setActive(true);
        smallCar->setActive(false);
        carName->setText("Luxury Saloon");
    }
}

void VehicleSelection::nextCar() {
    currentCar += 1;
    // From 2 the sum is 3, above kVariants, so the choice returns to 1.
    if (currentCar > kVariants) currentCar = 1;
}

// No wrap downwards: the first variant stays the first.
void VehicleSelection::prevCar() {
    if (currentCar > 1) currentCar -= 1;
}

void VehicleSelection::toLevelSelection() {
    // Stored before the load is asked for, so the next scene already finds the new choice.
    GameConstants::activeCharacter = currentCar;
    buttonSound();
    fl::Engine::current().scenes().loadScene("LevelSelection");
}

void VehicleSelection::toMainMenu() {
    buttonSound();
    fl::Engine::current().scenes().loadScene("MainMenu");
}

void VehicleSelection::buttonSound() {
    if (fl::AudioSource* s = btnSound.get()) s->play();
}

} // namespace game
