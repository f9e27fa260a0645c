#pragma once
// The engine's JSON value: scene files, scripts, traces, configuration and
// service replies all use this one type.
#include <nlohmann/json.hpp>

#include <string>

namespace fl {

using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as the same float, so that
// 0.1f is written 0.1 and not 0.10000000149011612.
Json floatJson(float v);
// Shortest text of a float: 1 -> "1", 2.5 -> "2.5".
std::string shortFloat(float v);

// Parses `text`; on failure returns false and sets `error` to
// "LINE:COLUMN: reason".
bool parseJson(const std::string& text, Json& out, std::string& error);

} // namespace fl
