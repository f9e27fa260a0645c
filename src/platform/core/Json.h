#pragma once
// The engine's JSON value: scene files, scripts, traces, configuration and
// service replies all use this one type.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace fl {

using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as the same float, so that
// 0.1f is written 0.1 and not 0.10000000149011612.
Json floatJson(float v);
// Shortest text of a float: 1 -> "1", 2.5 -> "2.5".
std::string shortFloat(float v);

// Deepest nesting of arrays and objects a document may have. Nothing the
// game writes comes near it; a deeper file is refused before any of it is
// built, so no reader recurses without end.
constexpr int kMaxJsonDepth = 256;

// Parses `text`; on failure returns false and sets `error` to
// "LINE:COLUMN: reason". Refuses nesting deeper than kMaxJsonDepth and
// numbers too large for a double (such as 1e999).
bool parseJson(const std::string& text, Json& out, std::string& error);

// `text` fit for one line of a message: control characters and bytes that
// are not UTF-8 are written as \xNN, so a message never carries raw bytes
// from a file.
std::string printable(std::string_view text);

} // namespace fl
