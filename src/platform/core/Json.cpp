#include "platform/core/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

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

namespace {

struct TextPlace {
    std::size_t line = 1, column = 1;
};

TextPlace placeOf(const std::string& text, std::size_t at) {
    TextPlace p;
    at = std::min(at, text.size());
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') { ++p.line; p.column = 1; } else { ++p.column; }
    }
    return p;
}

std::string placeText(const std::string& text, std::size_t at) {
    const TextPlace p = placeOf(text, at);
    return std::to_string(p.line) + ":" + std::to_string(p.column);
}

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// One pass over the text before it is parsed: the nesting depth, and
// numbers the parser would give up on with an exception instead of an
// error. Strings are skipped (escapes included); anything else malformed is
// left for the parser to report.
bool checkShape(const std::string& text, std::string& error) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            continue;
        }
        if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                error = placeText(text, i) + ": malformed JSON: nested deeper than " + std::to_string(kMaxJsonDepth) +
                        " levels";
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            while (end < text.size() && isNumberChar(text[end])) ++end;
            const std::string number = text.substr(i, end - i);
            char* stop = nullptr;
            const double v = std::strtod(number.c_str(), &stop);
            if (stop != number.c_str() && !std::isfinite(v)) {
                error = placeText(text, i) + ": malformed JSON: the number " + printable(number.substr(0, 40)) +
                        " is too large";
                return false;
            }
            i = end - 1;
        }
    }
    return true;
}

} // namespace

bool parseJson(const std::string& text, Json& out, std::string& error) {
    if (!checkShape(text, error)) return false;
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::parse_error& e) {
        // Turn the byte offset into a line and column a person can find.
        const std::size_t at = e.byte == 0 ? 0 : std::min<std::size_t>(e.byte - 1, text.size());
        std::string reason = e.what();
        // nlohmann prefixes "[json.exception.parse_error.101] parse error at line X, column Y: "
        if (auto p = reason.find(": "); p != std::string::npos && reason.find("parse error") != std::string::npos)
            reason = reason.substr(p + 2);
        error = placeText(text, at) + ": malformed JSON: " + printable(reason);
        return false;
    } catch (const Json::exception& e) {
        // Whatever else the parser may throw is still a bad file, not a
        // reason to stop the program.
        error = "1:1: malformed JSON: " + printable(e.what());
        return false;
    }
}

std::string printable(std::string_view text) {
    static const char* const hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    auto escape = [&](unsigned char b) {
        out += "\\x";
        out += hex[b >> 4];
        out += hex[b & 15];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b == 0x7f) {
            escape(b);
            ++i;
            continue;
        }
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // A well-formed UTF-8 sequence is kept whole; any other byte is
        // escaped on its own.
        std::size_t length = 0;
        if (b >= 0xc2 && b <= 0xdf) length = 2;
        else if (b >= 0xe0 && b <= 0xef) length = 3;
        else if (b >= 0xf0 && b <= 0xf4) length = 4;
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        if (whole && length == 3) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            whole = !(b == 0xe0 && b1 < 0xa0) && !(b == 0xed && b1 >= 0xa0); // overlong, surrogates
        }
        if (whole && length == 4) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            whole = !(b == 0xf0 && b1 < 0x90) && !(b == 0xf4 && b1 >= 0x90);
        }
        if (!whole) {
            escape(b);
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace fl
