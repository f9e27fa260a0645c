#pragma once
// A full-screen ad that earns the player a reward when watched long enough
// (the "rewardSeconds" setting) before it is closed.
#include "platform/services/AdObject.h"

namespace fl {

class RewardedAd final : public AdObject {
public:
    static std::shared_ptr<RewardedAd> create(std::string unit);
    // Shows it when loaded; otherwise `failedToShow` follows.
    void show();

private:
    explicit RewardedAd(std::string unit) : AdObject(AdFormat::Rewarded, std::move(unit)) {}
};

} // namespace fl
