#pragma once
// Counting and cutting UTF-8 text by characters (code points), so a
// message revealed letter by letter never shows half of a multi-byte
// character such as the typographic apostrophe.
#include <cstddef>
#include <string>
#include <string_view>

namespace game::reveal {

// Characters in `text`, counted by the bytes that start them.
std::size_t characterCount(std::string_view text);

// The first `count` characters of `text` (all of it when it has fewer).
std::string firstCharacters(std::string_view text, std::size_t count);

} // namespace game::reveal
