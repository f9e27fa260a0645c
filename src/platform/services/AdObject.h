#pragma once
// Base of the three ad objects (banner view, interstitial, rewarded ad).
// An object is created for one ad unit, loaded with a request, and then
// reports through its events. It reaches the current AdsService at each
// call, so an object kept past the service's life does nothing (one log
// line) instead of touching freed memory.
#include "platform/services/AdEvents.h"
#include "platform/services/AdRequest.h"

#include <cstdint>
#include <memory>
#include <string>

namespace fl {

enum class AdFormat { Banner, Interstitial, Rewarded };
// "banner", "interstitial", "rewarded": the prefix of the format's trace calls.
const char* adFormatName(AdFormat format);

// What a loaded ad shows: one of the maker's other games.
struct AdCreative {
    std::string title;
    std::string package;         // store package opened on a click
    std::string bannerImage;     // full path, 320 x 50 picture ("" when none)
    std::string fullScreenImage; // full path ("" when none)
};

class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    AdEvents events;

    AdFormat format() const { return format_; }
    const std::string& unit() const { return unit_; }
    // Loaded and not yet shown (a full-screen ad is used up by showing it).
    bool isLoaded() const { return loaded_ && !destroyed_; }
    bool isDestroyed() const { return destroyed_; }
    const AdCreative& creative() const { return creative_; }

    // Requests an ad; `loaded` or `failedToLoad` follows later. A new load
    // replaces one still under way.
    void load(const AdRequest& request);
    // Releases the ad: no event arrives for it any more.
    void destroy();

protected:
    AdObject(AdFormat format, std::string unit) : format_(format), unit_(std::move(unit)) {}
    bool hidden() const { return hidden_; }

private:
    friend class AdsService;
    AdFormat format_;
    std::string unit_;
    bool loaded_ = false;
    bool destroyed_ = false;
    bool hidden_ = false;          // banners: hide() was asked last
    std::uint64_t generation_ = 0; // which load an arriving result belongs to
    AdCreative creative_;
};

} // namespace fl
