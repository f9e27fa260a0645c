#pragma once
// One named button (or key) that several sources may hold at once: the
// keyboard, a gamepad, an on-screen button, a script. It is held while any
// source holds it; it "went down" in the frame the first source pressed it
// and "went up" in the frame the last one let go.
#include <cstdint>
#include <vector>

namespace fl {

class ButtonState {
public:
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};

    void press(std::uint64_t source, std::uint64_t frame);
    void release(std::uint64_t source, std::uint64_t frame);
    // Lets go for every source at once (the game's "set released").
    void releaseAll(std::uint64_t frame);

    bool held() const { return !holders_.empty(); }
    bool wentDown(std::uint64_t frame) const { return downFrame_ == frame; }
    bool wentUp(std::uint64_t frame) const { return upFrame_ == frame; }

private:
    std::vector<std::uint64_t> holders_;
    std::uint64_t downFrame_ = kNever;
    std::uint64_t upFrame_ = kNever;
};

} // namespace fl
