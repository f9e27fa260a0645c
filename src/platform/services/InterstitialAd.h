#pragma once
// A full-screen ad shown at a break in play; closed by the player through
// its close control (or, headless, after a set time).
#include "platform/services/AdObject.h"

namespace fl {

class InterstitialAd final : public AdObject {
public:
    static std::shared_ptr<InterstitialAd> create(std::string unit);
    // Shows it when loaded; `opening` follows, `closed` when it goes.
    void show();

private:
    explicit InterstitialAd(std::string unit) : AdObject(AdFormat::Interstitial, std::move(unit)) {}
};

} // namespace fl
