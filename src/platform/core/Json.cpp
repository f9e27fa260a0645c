/*
 * Turns floats into short text and JSON numbers, and parses JSON text with nlohmann, reporting a
 * failure by line and column instead of by exception.
 */
#include "platform/core/Json.h"

#include <charconv>
#include <cmath>

namespace fl {

std::string shortFloat(float v) {
    if (!std::isfinite(v)) return v != v ? "nan" : (v > 0 ? "inf" : "-inf");
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    return std::string(buf, end);
}

Json floatJson(float v) {
    // JSON has no number for nan or infinity, so these become null.
    if (!std::isfinite(v)) return nullptr;
    // Whole values are stored as integers, so 3.0f is written 3; the bound keeps the cast well
    // inside long long.
    if (v == std::floor(v) && std::abs(v) < 1e15f) return static_cast<long long>(v);
    const std::string s = shortFloat(v);
    // Widening 0.1f directly would keep its float error; going through "0.1" gives the double
    // nearest to 0.1.
    return std::stod(s);
}

bool parseJson(const std::string& text, Json& out, std::string& error) {
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::parse_error& e) {
        // Turn the byte offset into a line and column a person can find.
        const std::size_t at = e.byte == 0 ? 0 : std::min<std::size_t>(e.byte - 1, text.size());
        // The parser's offset counts from 1. For "{", a newline, a space and "x", offset 4 leaves
        // three characters to walk and gives 2:2.
        std::size_t line = 1, col = 1;
        for (std::size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') { ++line; col = 1; } else { ++col; }
        }
        std::string reason = e.what();
        // nlohmann prefixes "[json.exception.parse_error.101] parse error at line X, column Y: "
        if (auto p = reason.find(": "); p != std::string::npos && reason.find("parse error") != std::string::npos)
            reason = reason.substr(p + 2);
        error = std::to_string(line) + ":" + std::to_string(col) + ": malformed JSON: " + reason;
        return false;
    }
}

} // namespace fl
