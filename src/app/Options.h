#pragma once
// What one run of the game is asked to do (docs/cli.md).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string scene = "MainMenu";
    std::string dataDir;   // default: the source tree the binary was built from
    std::string scenesDir; // default: dataDir/scenes
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::string settingsFile;
    std::vector<std::pair<std::string, std::int32_t>> prefs;
    std::string configFile;
    std::string scriptFile;
    std::string traceFile;
    std::string screenshotFile;
    bool autoplay = false;
    int firstMission = 1; // the missions --autoplay plays
    int lastMission = 8;
    bool offline = false;
    bool verbose = false;
};

// Parses argv. Returns 0 to run, or the exit status to end with (0 after
// --help, 2 for a bad command line, with one line on stderr).
int parseCommandLine(int argc, char** argv, Options& out);

} // namespace app
