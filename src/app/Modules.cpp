#include "app/Modules.h"

#include "game/GameLibrary.h"
#include "platform/core/Engine.h"

namespace app {

void registerLibraries() {
    static bool done = false;
    if (done) return;
    done = true;
    // Engine modules first: game types may build on their components.
    game::registerGameLibrary();
}

bool installModules(fl::Engine& engine, const Options& options, std::string& error) {
    (void)engine;
    (void)options;
    (void)error;
    return true;
}

} // namespace app
