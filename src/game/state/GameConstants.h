#pragma once
// The run's shared state: plain static fields that soldiers, hit zones,
// triggers, the mission controller and the front end read and write
// directly, polled rather than signalled. Nothing here is stored; every
// field keeps its value across scene loads for the life of the process.
// Registered as the static registry "GameConstants", so scripts can set
// and dump its fields.
#include "game/state/StoredKeys.h"

#include <cstdint>
#include <string>

namespace game {

class GameConstants {
public:
    // Mission the gameplay scene plays (1 to 8 have content).
    inline static std::int32_t activeLevel = 1;
    // Completions counted towards the next rating prompt in this run.
    inline static std::int32_t rateUsCount = 0;
    // Chosen vehicle or character variant, 1 or 2.
    inline static std::int32_t activeCharacter = 1;
    // Names of the stored settings.
    inline static std::string unlockedLevels = keys::unlockedLevels;
    inline static std::string rateUs = keys::rateUs;
    inline static std::string privacy = keys::privacy;
    inline static std::string healthPacks = keys::healthPacks;
    inline static std::string continueButton = keys::continueButton;
    // Store addresses, from the product settings (applyProductLinks).
    inline static std::string moreAppsLink;
    inline static std::string rateUsLink;
    inline static std::string marketingLink;
    // Soldiers killed in the current mission.
    inline static std::int32_t enemyDeadCount = 0;
    // The hit now being applied struck a head.
    inline static bool isHeadshot = false;
    inline static bool firstObjectiveCleared = false;
    inline static bool entryCheck = false;
    inline static bool checkGT = false;
    // The main menu shows no modal panel, so the back key may ask to exit.
    inline static bool policyPanelOn = false;
    // The mission-1 control hint was shown in this run.
    inline static bool tutorialChecking = false;
    // Per-mission outcome marks; cleared at mission start.
    inline static bool isLevelComplete = false;
    inline static bool isLevelFail = false;
    // The gameplay scene plays activeLevel as it stands instead of the
    // highest unlocked mission: set by a pick in level selection and by
    // every reload from within a mission (retry, restart, replay, Next);
    // cleared when the player goes back to the menus.
    inline static bool levelPicked = false;
};

} // namespace game
