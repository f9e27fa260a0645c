#pragma once
// The ad units and package name of the product settings:
//   packageName, ads.bannerUnit, ads.rewardedUnit, ads.interstitialUnits.
// Missing or malformed entries are reported once each and left empty.
#include <string>
#include <vector>

namespace game {

struct AdUnitSettings {
    std::string packageName;
    std::string bannerUnit;
    std::string rewardedUnit;
    std::vector<std::string> interstitialUnits;
    // From the running engine's product settings (empty without an engine).
    static AdUnitSettings current();
};

} // namespace game
