/*
 * Keeps one entry per source under each axis, button and key name, so several devices can hold the
 * same name without overwriting each other. Each setter wraps its change in a closure and passes
 * it to apply(), which runs it at once inside a frame or queues it for the next beginFrame(). The
 * readers look only at applied state, and the went-down and went-up queries compare it with
 * frame_. The owner therefore calls beginFrame(), then reads and writes, then endFrame().
 */
#include "platform/input/VirtualInput.h"

#include "platform/input/InputSubsystem.h"

#include <cmath>

namespace fl {

VirtualInput::VirtualInput() = default;
VirtualInput::~VirtualInput() = default;

VirtualInput* VirtualInput::current() {
    InputSubsystem* input = InputSubsystem::current();
    return input ? &input->registry() : nullptr;
}

// Equal strengths go to the lower source id because the comparison is strict: keyboard (2) at 1
// and gamepad (4) at -1 read as 1. A name nobody has set reads 0.
float VirtualInput::axis(const std::string& name) const {
    auto it = axes_.find(name);
    if (it == axes_.end()) return 0.0f;
    float best = 0.0f;
    for (const auto& [source, v] : it->second)
        if (std::abs(v) > std::abs(best)) best = v;
    return best;
}

bool VirtualInput::button(const std::string& name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held();
}
bool VirtualInput::buttonDown(const std::string& name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.wentDown(frame_);
}
bool VirtualInput::buttonUp(const std::string& name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.wentUp(frame_);
}
bool VirtualInput::key(const std::string& name) const {
    auto it = keys_.find(name);
    return it != keys_.end() && it->second.held();
}
bool VirtualInput::keyDown(const std::string& name) const {
    auto it = keys_.find(name);
    return it != keys_.end() && it->second.wentDown(frame_);
}
bool VirtualInput::keyUp(const std::string& name) const {
    auto it = keys_.find(name);
    return it != keys_.end() && it->second.wentUp(frame_);
}
bool VirtualInput::anyKey() const {
    for (const auto& [n, k] : keys_)
        if (k.held()) return true;
    return false;
}

// The closures read frame_ when they run, not when they are made, so a queued press carries the
// number of the frame that applies it.
void VirtualInput::apply(std::function<void()> change) {
    if (inFrame_) change();
    else queued_.push_back(std::move(change));
}

void VirtualInput::setAxis(const std::string& name, float value, std::uint64_t source) {
    // An infinite value would outrank every other source in axis().
    if (!std::isfinite(value)) value = 0.0f;
    apply([this, name, value, source] { axes_[name][source] = value; });
}

void VirtualInput::pressButton(const std::string& name, std::uint64_t source) {
    apply([this, name, source] { buttons_[name].press(source, frame_); });
}

void VirtualInput::releaseButton(const std::string& name, std::uint64_t source) {
    apply([this, name, source] { buttons_[name].release(source, frame_); });
}

void VirtualInput::setReleased(const std::string& name) {
    apply([this, name] { buttons_[name].releaseAll(frame_); });
}

void VirtualInput::pressKey(const std::string& name, std::uint64_t source) {
    apply([this, name, source] { keys_[name].press(source, frame_); });
}

void VirtualInput::releaseKey(const std::string& name, std::uint64_t source) {
    apply([this, name, source] { keys_[name].release(source, frame_); });
}

// Axis entries are erased, not zeroed, and what other sources hold under the same names stays.
void VirtualInput::releaseSource(std::uint64_t source) {
    apply([this, source] {
        for (auto& [n, b] : buttons_) b.release(source, frame_);
        for (auto& [n, k] : keys_) k.release(source, frame_);
        for (auto& [n, a] : axes_) a.erase(source);
    });
}

void VirtualInput::beginFrame(std::uint64_t frame) {
    // The number and the flag are set before the queue runs, so queued changes are stamped with
    // the new frame, in the order they were made.
    frame_ = frame;
    inFrame_ = true;
    auto queued = std::move(queued_);
    queued_.clear();
    for (auto& q : queued) q();
}

// frame_ keeps its value, so until the next beginFrame() the queries still answer for the frame
// just ended.
void VirtualInput::endFrame() { inFrame_ = false; }

} // namespace fl
