/*
 * Initialises the current analytics client, then sends it one design event; without a client it
 * logs and stops.
 */
#include "game/analytics/AnalyticsScript.h"

#include "platform/core/Log.h"
#include "platform/services/AnalyticsClient.h"

namespace game {

void AnalyticsScript::start() {
    fl::AnalyticsClient* c = fl::AnalyticsClient::current();
    if (!c) {
        fl::log::debug("analytics: no analytics client in this run");
        return;
    }
    c->initialise();
    c->designEvent("eventName", 50.0f);
}

} // namespace game
