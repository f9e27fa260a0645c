/*
 * Counts and cuts UTF-8 text by whole characters, so a partial text never ends inside a multi-byte
 * one.
 */
#include "game/mission/TextReveal.h"

namespace game::reveal {
namespace {

// A byte of the form 10xxxxxx continues the character before it.
bool continues(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

} // namespace

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i == 0 || !continues(static_cast<unsigned char>(text[i]))) ++count;
    return count;
}

std::string firstCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 0 && continues(static_cast<unsigned char>(text[i]))) continue;
        // Stops at the byte where the next character starts: one character of "éa" is two bytes. A
        // count beyond the end returns the whole text.
        if (seen == count) return std::string(text.substr(0, i));
        ++seen;
    }
    return std::string(text);
}

} // namespace game::reveal
