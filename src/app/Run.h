#pragma once
#include "app/Options.h"

namespace app {

// One whole run: checks the configuration, script and first scene, then
// opens the settings and plays until the script quits, the time is up or
// the window closes. Returns the exit status (0 normal, 1 run-time failure,
// 2 bad configuration, scene or script, 3 a campaign the bot could not
// win).
int run(const Options& options);

} // namespace app
