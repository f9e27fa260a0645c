/*
 * Builds one headless, deterministic engine on the first call and returns that same engine on
 * later ones, so whatever one input leaves in it is still there for the next.
 */
#include "FuzzEngine.h"

#include "app/Modules.h"
#include "platform/core/Log.h"
#include "platform/nav/NavWorld.h"

#include <memory>

namespace fl::fuzz {

Engine& engine() {
    static std::unique_ptr<Engine> e = [] {
        log::setConsoleEnabled(false);
        app::registerLibraries();
        EngineOptions o;
        o.headless = true;
        o.deterministic = true;
        o.dataDir = FRONTLINE_SOURCE_DIR;
        auto e = std::make_unique<Engine>(o);
        // The scenes it activates build their navigation meshes.
        e->addSubsystem(std::make_unique<NavWorld>());
        return e;
    }();
    return *e;
}

// The explicit length keeps zero bytes inside the input.
std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace fl::fuzz
