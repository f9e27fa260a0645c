/*
 * Exposes the shared run state to the registry by name, so code that knows only a field's name can
 * reach it. The registration lists the fields one by one, and a field added to GameConstants stays
 * unknown to the registry until it is listed here too.
 */
#include "game/state/StateLibrary.h"

#include "game/state/GameConstants.h"
#include "platform/reflect/Registry.h"

namespace game {

void registerStateLibrary() {
    using G = GameConstants;
    // The fields are static members, so &G::activeLevel is an ordinary pointer to the one shared
    // variable, not a pointer to member, and no GameConstants object is needed to use it.
    fl::Registry::global().addStatic("GameConstants", [](fl::StaticDescribe& d) {
        d.field("activeLevel", &G::activeLevel)
            .field("rateUsCount", &G::rateUsCount)
            .field("activeCharacter", &G::activeCharacter)
            .field("unlockedLevels", &G::unlockedLevels)
            .field("rateUs", &G::rateUs)
            .field("privacy", &G::privacy)
            .field("healthPacks", &G::healthPacks)
            .field("continueButton", &G::continueButton)
            .field("moreAppsLink", &G::moreAppsLink)
            .field("rateUsLink", &G::rateUsLink)
            .field("marketingLink", &G::marketingLink)
            .field("enemyDeadCount", &G::enemyDeadCount)
            .field("isHeadshot", &G::isHeadshot)
            .field("firstObjectiveCleared", &G::firstObjectiveCleared)
            .field("entryCheck", &G::entryCheck)
            .field("checkGT", &G::checkGT)
            .field("policyPanelOn", &G::policyPanelOn)
            .field("tutorialChecking", &G::tutorialChecking)
            .field("isLevelComplete", &G::isLevelComplete)
            .field("isLevelFail", &G::isLevelFail)
            .field("levelPicked", &G::levelPicked);
    });
}

} // namespace game
