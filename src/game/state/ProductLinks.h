#pragma once
// Fills the store addresses of GameConstants from the product settings:
//   moreAppsLink  = store.moreAppsPage
//   rateUsLink    = store.detailsPage + packageName
//   marketingLink = store.detailsPage + store.marketingPackage
// A missing setting leaves its address empty, with one warning.
#include "platform/core/Json.h"

namespace game {
void applyProductLinks(const fl::Json& productConfig);
} // namespace game
