#pragma once
// The words of each mission's briefing: the objective line shown in the
// objective box and the radio message typed out during the opening. Pure
// tables, so they are checked without a scene.
#include <optional>
#include <string>

namespace game::briefing {

// The objective line of a mission, or nothing for a mission without one
// (the box then keeps the text the scene gives it).
std::optional<std::string> objectiveLine(int mission);

// The radio message of a mission, or nothing (the scene's text stays).
std::optional<std::string> radioMessage(int mission);

} // namespace game::briefing
