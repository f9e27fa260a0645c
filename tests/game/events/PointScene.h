#pragma once
// A small scene for one scripted event: the mission controller with the
// few HUD pieces its end states touch, the objective box, a level loader
// that sets nothing up, and the player as a kinematic body tagged "Player"
// that scripts walk into trigger volumes. Each test adds the objects of
// the event it checks and plays the scene headless from a script.
#include "platform/core/Json.h"
#include "support/ScriptActions.h"

#include <string>
#include <vector>

namespace game::pointscene {

using fl::Json;
using fl::test::RunResult;
using fl::test::dump;
using fl::test::dumpsOf;
using fl::test::dumpStatic;
using fl::test::quit;
using fl::test::setStatic;

// The shared objects, with ids gpm, lm, mainCanvas, miniMapCanvas,
// dialogScript, dialogText, level2Friends, player, playerBody.
std::vector<Json> eventSceneBase();

// A trigger volume of `size` metres at `position`.
Json triggerBox(const char* name, const char* id, const char* tag, Json position, Json components,
                Json size = Json::array({2, 2, 2}));

// Writes the base plus `objects` as scene `name` and plays it headless.
RunResult playEventScene(const std::string& name, const std::vector<Json>& objects, const std::vector<Json>& actions,
                         std::vector<std::string> extraArgs = {});

// Script actions.
Json walkTo(double at, Json position);

// Game times of log lines reading exactly `message`.
std::vector<double> timesOf(const RunResult& r, const std::string& message);
// Game times of analytics progression records with this status ("fail", "complete").
std::vector<double> progression(const RunResult& r, const std::string& status);

} // namespace game::pointscene
