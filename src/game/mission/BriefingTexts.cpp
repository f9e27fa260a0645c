/*
 * Looks up a mission's fixed texts by number: missions 1 to 8 have an objective line, but only 1,
 * 6 and 8 have a radio message. Any other number gives an empty optional rather than an empty
 * string, so a caller can tell that there is no text and leave its own in place, as
 * DialogScript::start does.
 */
#include "game/mission/BriefingTexts.h"

namespace game::briefing {

// The text is copied into the returned string, so a caller may move or change it without touching
// the table.
std::optional<std::string> objectiveLine(int mission) {
    switch (mission) {
    case 1: return "You have reached Enemy Shore , Execute all Enemies !!";
    case 2: return "Deploy dynamite on the Gate , Execute all Enemies !!";
    case 3:
        return "Tank is in your way, Go from back way to the Tank and dynamite it ,Then Execute all the Enemies !!";
    case 4: return "Lift your Brigade Commandar to medic camp through enemies path!!";
    // Both mining missions share the line, trailing space included.
    case 5:
    case 6: return "Undermine Area started , Execute all the enemies coming in your way ";
    case 7: return "Deploy dynamite on the Gate , Execute all Enemies and Heavy Gunners !!";
    case 8: return "Final building to undergo and Execute all Enemies and Heavy Gunners !!";
    default: return std::nullopt;
    }
}

// The apostrophes below are U+2019 (’), written out as UTF-8.
std::optional<std::string> radioMessage(int mission) {
    switch (mission) {
    case 1:
        // The apostrophe takes three bytes in UTF-8, so code that types the message out must step
        // by character, not by byte.
        return "Officer Lewis! You\u2019ve reached behind enemy lines, help your injured brothers and escort them to "
               "the hidden camp. Gather intel and escape safely. Over and out..";
    case 6:
        return "Officer: We got intel that one of our army doctor has been taken as war prisoner, we are sending you "
               "his coordinates, get him back safely..";
    case 8:
        return "Officer! We have decoded the enemy radio call, their Air Marshal will be arriving in south of the "
               "city. We can\u2019t miss this opportunity, you are the best option we have so the mission is take out "
               "the Marshal. Best of luck..";
    default: return std::nullopt;
    }
}

} // namespace game::briefing
