/*
 * Makes AnalyticsScript known to the global registry under that name.
 */
#include "game/analytics/AnalyticsLibrary.h"

#include "game/analytics/AnalyticsScript.h"

namespace game {

void registerAnalyticsLibrary() { fl::Registry::global().add<AnalyticsScript>("AnalyticsScript"); }

} // namespace game
