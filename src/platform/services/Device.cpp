/*
 * Answers what the game asks of its device: network state, opening an address and the package
 * name. Reachability and package name come from the engine's options and product settings, not
 * from the system. Opening an address starts a separate program, except in headless runs or
 * without an engine, where it is only traced.
 */
#include "platform/services/Device.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

// POSIX leaves this declaration to the program; the spawned opener inherits the environment
// through it.
extern char** environ;

namespace fl {

// No network is probed. The run option wins over the `network.offline` setting, and a setting of
// the wrong type counts as online.
NetworkReachability Device::reachability() {
    if (!Engine::has()) return NetworkReachability::ReachableViaLocalAreaNetwork;
    const Engine& e = Engine::current();
    if (e.options().offline) return NetworkReachability::NotReachable;
    const Json& c = e.config();
    if (c.is_object() && c.contains("network") && c["network"].is_object()) {
        const Json& n = c["network"];
        if (n.contains("offline") && n["offline"].is_boolean() && n["offline"].get<bool>())
            return NetworkReachability::NotReachable;
    }
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool Device::openUrl(const std::string& url) {
    const auto colon = url.find(':');
    std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    // The cast keeps bytes above 127 from turning negative and being taken for control characters.
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
    // Without a colon the scheme is empty and fails here. The size test refuses a bare scheme:
    // "https:" has 6 characters and its colon at 5.
    if ((scheme != "http" && scheme != "https" && scheme != "market") || !clean || url.size() <= colon + 1) {
        log::error("device: refusing to open '", url, "' (only http, https and market addresses are opened)");
        return false;
    }
    if (!Engine::has() || Engine::current().options().headless) {
        Trace::write("url", Json{{"url", url}});
        return true;
    }
    // The opener gets the address as its one argument; no shell sees it.
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // Success means only that the opener started; its exit status is not examined.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        log::error("device: cannot start the system's opener for ", url);
        return false;
    }
    Trace::write("url", Json{{"url", url}});
    // The opener hands the address on and exits; reap it off the main
    // thread so no zombie stays and the frame does not wait.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::string Device::packageName() {
    if (!Engine::has()) return {};
    const Json& c = Engine::current().config();
    if (c.is_object() && c.contains("packageName") && c["packageName"].is_string()) return c["packageName"].get<std::string>();
    return {};
}

} // namespace fl
