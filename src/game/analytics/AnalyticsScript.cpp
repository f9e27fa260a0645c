/*
 * Keeps one live object per run through a shared reference: awake claims it, start checks it
 * before touching the client, and onDestroy gives it up so that a later object can claim it.
 */
#include "game/analytics/AnalyticsScript.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/AnalyticsClient.h"

namespace game {

void AnalyticsScript::awake() {
    if (instance && instance.get() != this) {
        gameObject().world().destroy(gameObject());
        return;
    }
    instance = this;
    gameObject().world().dontDestroyOnLoad(gameObject());
}

void AnalyticsScript::start() {
    if (instance.get() != this) return; // a later copy, on its way out
    fl::AnalyticsClient* c = fl::AnalyticsClient::current();
    if (!c) {
        fl::log::debug("analytics: no analytics client in this run");
        return;
    }
    c->initialise();
    c->designEvent("eventName", 50.0f);
}

void AnalyticsScript::onDestroy() {
    // A duplicate being destroyed must leave the survivor's claim in place.
    if (instance.get() == this) instance.reset();
}

} // namespace game
