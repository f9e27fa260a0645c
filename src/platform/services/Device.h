#pragma once
// What the game asks of the device: internet reachability, opening an
// address in the browser or store, and the application's package name.
#include <string>

namespace fl {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Device {
public:
    // NotReachable when the run was started with --offline or the product
    // settings say {"network": {"offline": true}}; otherwise reachable over
    // the local network. Read afresh on each call, so a test or a settings
    // change takes effect at once.
    static NetworkReachability reachability();
    static bool reachable() { return reachability() != NetworkReachability::NotReachable; }

    // Opens `url` with the system's opener, the address passed as one
    // argument (no shell). Headless runs write a `url` trace record instead.
    // Only http, https and market addresses without control characters are
    // opened; others are refused with one log line. True when handed on.
    static bool openUrl(const std::string& url);

    // The "packageName" product setting ("" when not set).
    static std::string packageName();
};

} // namespace fl
