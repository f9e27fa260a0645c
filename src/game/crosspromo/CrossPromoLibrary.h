#pragma once
namespace game {
// Registers ServerIconAD, QuelIconAds and ScaleIcons.
void registerCrossPromoLibrary();
} // namespace game
