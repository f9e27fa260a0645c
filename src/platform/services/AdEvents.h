#pragma once
// The handlers an ad object calls when the advertising service reports on
// it. Attach one by assigning it, detach it by assigning nullptr. Handlers
// run on the main thread, one at a time, in the frame's update pass; a
// handler may detach itself or others, or start new loads.
//
//   event             banner  interstitial  rewarded
//   loaded              x         x            x
//   failedToLoad        x         x            x      (message)
//   opening             x         x            x
//   closed              x         x            x
//   leftApplication     x         x
//   failedToShow                               x      (message)
//   earnedReward                               x
#include <functional>
#include <string>

namespace fl {

struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leftApplication;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void()> earnedReward;

    void detachAll() { *this = AdEvents{}; }
};

} // namespace fl
