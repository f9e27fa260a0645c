/*
 * Turns game moments into analytics events. The three level methods send a progression event first
 * and then design events through LogEvent, and each of these looks up the current client again, so
 * a client that appears or goes away between calls is respected.
 */
#include "game/analytics/Analytics.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsClient.h"

namespace game {
namespace {

fl::AnalyticsClient* client() {
    fl::AnalyticsClient* c = fl::AnalyticsClient::current();
    // Logged once per event: a completed level without a client leaves three of these lines.
    if (!c) fl::log::debug("analytics: no analytics client in this run; event not sent");
    return c;
}

void progression(fl::ProgressionStatus status, int levelNo) {
    if (auto* c = client()) c->progressionEvent(status, "GamePlay", "Level", levelNo);
}

} // namespace

void Analytics::initialize(bool) {
    if (auto* c = client()) c->initialise();
}

void Analytics::LogScreen(const std::string& screenName) {
    if (auto* c = client()) c->designEvent("screenName:" + screenName);
}

void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName, float value) {
    // The value becomes part of the identifier, so mission 7 gives "LevelComplete:levelNumber:7".
    if (auto* c = client()) c->designEvent(eventCategory + ":" + eventName + ":" + fl::shortFloat(value));
}

void Analytics::LogLevelStart(int levelNo) {
    progression(fl::ProgressionStatus::Start, levelNo);
    LogEvent("gameStart", "Levels", 1);
}

void Analytics::LogLevelComplete(int levelNo) {
    progression(fl::ProgressionStatus::Complete, levelNo);
    LogEvent("LevelComplete", "levelNumber", static_cast<float>(levelNo));
    LogEvent("LevelComplete", "Levels", 1);
}

void Analytics::LogLevelFail(int levelNo) {
    progression(fl::ProgressionStatus::Fail, levelNo);
    LogEvent("LevelFail", "levelNumber", static_cast<float>(levelNo));
    LogEvent("LevelFail", "Levels", 1);
}

} // namespace game
