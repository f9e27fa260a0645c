#pragma once
// The game in an engine for a benchmark, as the binary runs it headless:
// every type registered, every module installed over a fresh stored-settings
// file, the game's prefabs.
#include "BenchOptions.h"
#include "app/Modules.h"
#include "app/Options.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/Settings.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace bench {

// The repository's data and prefabs, with the scenes of `scenesDir`.
inline fl::EngineOptions gameOptions(const std::string& scenesDir) {
    fl::EngineOptions o = quietOptions();
    app::registerLibraries();
    o.scenesDir = scenesDir;
    o.prefabsDir = std::string(FRONTLINE_SOURCE_DIR) + "/prefabs";
    return o;
}

struct GameEngine {
    explicit GameEngine(const fl::EngineOptions& options) : engine(options) {}
    ~GameEngine() {
        if (installed) engine.shutdown();
        fl::Settings::setCurrent(nullptr);
    }
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    // Opens a fresh settings file at `store`, with `unlockedLevels` when
    // above 0, and installs every module; false, with the run skipped,
    // when either fails.
    bool install(benchmark::State& state, const std::filesystem::path& store, int unlockedLevels = 0) {
        std::filesystem::remove(store);
        if (!settings.open(store.string(), error)) return skip(state);
        fl::Settings::setCurrent(&settings);
        if (unlockedLevels > 0) settings.setInt("unlockedLevels", unlockedLevels);
        app::Options options;
        options.headless = true;
        options.settingsFile = store.string();
        if (app::installModules(engine, options, error) != app::InstallResult::Ok) return skip(state);
        installed = true;
        return true;
    }
    // Makes `scene` the active one; false, with the run skipped, when it does not load.
    bool play(benchmark::State& state, const std::string& scene) {
        fl::PreparedScene prepared;
        if (!engine.scenes().prepare(scene, prepared, error)) return skip(state);
        engine.scenes().activate(std::move(prepared));
        return true;
    }

    fl::Engine engine;
    fl::Settings settings;
    std::string error;
    bool installed = false;

private:
    bool skip(benchmark::State& state) {
        state.SkipWithError(error.c_str());
        return false;
    }
};

} // namespace bench
