#pragma once
// Registers the first-person player's components: the input and its two
// phone variants, the weapon handler, the body animator and the hit-scan
// round.
namespace game {
void registerFirstPersonLibrary();
}
