#pragma once
// UTF-8 text to code points. A malformed sequence becomes U+FFFD, one per
// bad byte, so a broken label still shows where it went wrong.
#include <cstdint>
#include <string_view>
#include <vector>

namespace fl {

std::vector<char32_t> decodeUtf8(std::string_view text);

} // namespace fl
