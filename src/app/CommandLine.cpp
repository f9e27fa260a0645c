/*
 * Turns the program's arguments into an Options value and rejects what cannot be used, with a
 * one-line message on stderr. Most options are bound straight to their fields, so CLI11 fills them
 * in while parsing. The time limit, the mission range and the stored settings go through local
 * variables first and are copied over only after their own checks.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <limits>

namespace app {

// Returns 0 to carry on, -1 when help was printed and 2 for bad arguments. After a 2 the options
// may be partly filled in.
int parseCommandLine(int argc, char** argv, Options& o) {
    CLI::App cli{"Frontline: a Second World War sniper game in eight missions.", "frontline"};
    // Stays negative when --seconds is absent, which leaves o.seconds as the caller had it.
    double seconds = -1;
    std::vector<std::string> prefs;
    cli.add_flag("--headless", o.headless, "Run without window, GPU or audio device, on a simulated clock");
    // The help text shows the value the field holds at this moment, so the defaults must be in
    // place before the call.
    cli.add_option("--scene", o.scene, "Scene to open first (exact name)")->capture_default_str();
    cli.add_option("--scenes", o.scenesDir, "Folder of *.scene.json files (default: the game's scenes/)");
    cli.add_option("--data", o.dataDir, "Game data folder holding scenes/, prefabs/, config/ and assets/");
    cli.add_option("--seconds", seconds, "Stop after this many seconds of real (simulated when headless) time")
        ->check(CLI::PositiveNumber);
    cli.add_option("--dt", o.dt, "Real seconds per frame of a headless run")->check(CLI::Range(1e-4, 1.0))->capture_default_str();
    cli.add_option("--seed", o.seed, "Seed of the game's random source")->capture_default_str();
    cli.add_option("--settings", o.settingsFile, "Stored settings file (default: in the user's data folder)");
    cli.add_option("--pref", prefs, "KEY=INT written to the stored settings before the first scene loads");
    cli.add_option("--config", o.configFile, "Product settings file (default: config/product.json)");
    cli.add_option("--script", o.scriptFile, "Timed actions to run (docs/script-format.md)");
    cli.add_option("--trace", o.traceFile, "Write the run's trace (JSON Lines) to this file");
    cli.add_option("--screenshot", o.screenshotFile, "Write the last frame as PNG (needs a window)");
    cli.add_flag("--autoplay", o.autoplay, "Let the game play itself");
    std::string missions;
    cli.add_option("--missions", missions, "With --autoplay: the missions to play, FIRST-LAST (default 1-8)");
    cli.add_flag("--offline", o.offline, "Behave as if no network were reachable");
    cli.add_flag("-v,--verbose", o.verbose, "Print debug lines too");
    // The help request is itself a kind of ParseError in CLI11, so it has to be caught first or
    // --help would end as an error.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return -1;
    } catch (const CLI::ParseError& e) {
        std::cerr << "frontline: " << e.what() << " (see --help)\n";
        return 2;
    }
    if (seconds > 0) o.seconds = seconds;
    if (!missions.empty()) {
        int first = 0, last = 0;
        char dash = 0, extra = 0;
        // Exactly three conversions must succeed; the fourth is there to catch trailing text.
        // "2-5" gives 3 and passes, "2-5x" gives 4, "3" gives 1, and "5-2" fails on its order.
        if (std::sscanf(missions.c_str(), "%d%c%d%c", &first, &dash, &last, &extra) != 3 || dash != '-' || first < 1 ||
            last > 8 || first > last) {
            std::cerr << "frontline: --missions " << missions << ": expected FIRST-LAST within 1-8\n";
            return 2;
        }
        o.firstMission = first;
        o.lastMission = last;
    }
    for (const auto& p : prefs) {
        // Splits at the first equals sign; an empty key is refused.
        const auto eq = p.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "frontline: --pref " << p << ": expected KEY=INT\n";
            return 2;
        }
        const std::string key = p.substr(0, eq);
        const std::string value = p.substr(eq + 1);
        long long v = 0;
        std::size_t used = 0;
        try {
            v = std::stoll(value, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // The whole text must have been read: "12abc" stops after 2 of 5 characters. Empty or far
        // too large values throw and arrive here with used at 0, while 2147483648 parses but is
        // one past the 32-bit range.
        if (used == 0 || used != value.size() || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            std::cerr << "frontline: --pref " << p << ": the value must be a 32-bit whole number\n";
            return 2;
        }
        o.prefs.emplace_back(key, static_cast<std::int32_t>(v));
    }
    return 0;
}

} // namespace app
