#pragma once
// The game's analytics facade: turns game moments into the analytics
// client's progression events ("GamePlay", "Level", mission number) and
// design events with fixed identifiers of the form category:name:value.
// It keeps no state and never checks whether analytics was initialised;
// calls made before are handed on as they come.
#include <string>

namespace game {

class Analytics {
public:
    // Initialises the client; `val` is not used.
    static void initialize(bool val);
    // Design event "screenName:" + screenName.
    static void LogScreen(const std::string& screenName);
    // Design event category:name:value, the value in its shortest form
    // (1 -> "1", 2.5 -> "2.5"), sent without a separate numeric value.
    static void LogEvent(const std::string& eventCategory, const std::string& eventName, float value);
    // Progression start, then gameStart:Levels:1.
    static void LogLevelStart(int levelNo);
    // Progression complete, then LevelComplete:levelNumber:N and LevelComplete:Levels:1.
    static void LogLevelComplete(int levelNo);
    // Progression fail, then LevelFail:levelNumber:N and LevelFail:Levels:1.
    static void LogLevelFail(int levelNo);
};

} // namespace game
