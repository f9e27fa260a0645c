#pragma once
// What every fuzz program shares: one headless engine with the game's
// component types registered, built on the first input and kept.
#include "platform/core/Engine.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fl::fuzz {

Engine& engine();
std::string text(const std::uint8_t* data, std::size_t size);

} // namespace fl::fuzz
