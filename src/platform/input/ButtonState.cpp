/*
 * Keeps the list of sources holding a button and stamps a frame number only when that list stops
 * being empty or becomes empty again, so overlapping holds give one down edge and one up edge.
 */
#include "platform/input/ButtonState.h"

#include <algorithm>

namespace fl {

void ButtonState::press(std::uint64_t source, std::uint64_t frame) {
    if (std::find(holders_.begin(), holders_.end(), source) != holders_.end()) return;
    if (holders_.empty()) downFrame_ = frame;
    holders_.push_back(source);
}

void ButtonState::release(std::uint64_t source, std::uint64_t frame) {
    auto it = std::find(holders_.begin(), holders_.end(), source);
    if (it == holders_.end()) return;
    holders_.erase(it);
    if (holders_.empty()) upFrame_ = frame;
}

void ButtonState::releaseAll(std::uint64_t frame) {
    if (holders_.empty()) return;
    holders_.clear();
    upFrame_ = frame;
}

} // namespace fl
