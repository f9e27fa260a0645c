#include "game/GameLibrary.h"

namespace game {

void registerGameLibrary() {
    // Each subsystem's register function is called here as it arrives.
}

} // namespace game
