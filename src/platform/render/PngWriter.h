#pragma once
// Writes RGBA pixels (rows top to bottom) as a PNG file.
#include <cstdint>
#include <span>
#include <string>

namespace fl {

bool writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba, std::string& error);

} // namespace fl
