#include "app/Run.h"

#include "app/Modules.h"
#include "app/Script.h"
#include "game/autoplay/CampaignBot.h"
#include "game/crosspromo/CrossPromoSettings.h"
#include "platform/core/ConfigProblems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/render/RenderSubsystem.h"
#include "platform/scene/SceneReader.h"
#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/HttpClient.h"
#include "platform/settings/Settings.h"

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace app {
using namespace fl;

namespace {

// A variable that is set but empty counts as no display.
bool displayPresent() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Reads config/product.json (or --config) and config/scenes.json.
bool loadConfig(const Options& o, const std::string& dataDir, Json& product, std::vector<std::string>& buildList,
                std::string& error) {
    const std::string productFile = o.configFile.empty() ? dataDir + "/config/product.json" : o.configFile;
    product = Json::object();
    if (!o.configFile.empty() || std::filesystem::exists(productFile)) {
        if (!SceneReader::readFile(productFile, product, error)) return false;
        if (!product.is_object()) {
            error = productFile + ": product settings are a JSON object";
            return false;
        }
        // Every reader of the product settings looks at its part once here,
        // before anything starts: a wrongly typed value is a bad file. The
        // readers read again as the modules start; what they say now would
        // come before the one line a bad file gets, or twice.
        ConfigCheck check;
        const bool console = log::consoleEnabled();
        log::setConsoleEnabled(false);
        struct ConsoleBack {
            bool on;
            ~ConsoleBack() { log::setConsoleEnabled(on); }
        } consoleBack{console};
        (void)HttpSettings::fromConfig(product);
        (void)AnalyticsSettings::fromConfig(product);
        (void)AdsSettings::fromConfig(product, dataDir);
        (void)game::CrossPromoSettings::fromConfig(product);
        RenderOptions window;
        window.readConfig(product);
        if (!check.problems().empty()) {
            error = productFile + ": " + check.problems().front();
            return false;
        }
    }
    const std::string scenesFile = dataDir + "/config/scenes.json";
    if (std::filesystem::exists(scenesFile)) {
        Json list;
        if (!SceneReader::readFile(scenesFile, list, error)) return false;
        if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
            error = scenesFile + ": expected {\"scenes\": [names in build order]}";
            return false;
        }
        for (const auto& n : list["scenes"]) {
            if (!n.is_string()) {
                error = scenesFile + ": scene names are texts";
                return false;
            }
            buildList.push_back(n.get<std::string>());
        }
    }
    return true;
}

} // namespace

int run(const Options& options) {
    Options o = options;
    if (o.verbose) log::setConsoleLevel(LogLevel::Debug);
    // The bot's lines are the progress of a run that plays itself; the
    // game's own info lines still go to the trace (and with -v, here too).
    else if (o.autoplay) log::setConsoleLevel(LogLevel::Warning);
    if (!o.headless && !displayPresent()) {
        std::cout << "frontline: no display found; running headless\n";
        o.headless = true;
    }
    const std::string dataDir = o.dataDir.empty() ? std::string(FRONTLINE_DATA_DIR) : o.dataDir;

    Json product;
    std::vector<std::string> buildList;
    std::string error;
    if (!loadConfig(o, dataDir, product, buildList, error)) {
        std::cerr << "frontline: " << printable(error) << "\n";
        return 2;
    }

    registerLibraries();

    EngineOptions eo;
    eo.headless = o.headless;
    eo.deterministic = o.headless;
    eo.headlessRequestWaitSeconds = HttpSettings::fromConfig(product).headlessWaitSeconds;
    eo.offline = o.offline;
    eo.autoplay = o.autoplay;
    eo.seed = o.seed;
    eo.dataDir = dataDir;
    eo.scenesDir = o.scenesDir;
    if (!o.scenesDir.empty()) {
        // Prefabs sit beside a scenes folder given on the command line when
        // it has them; otherwise the game's own.
        const auto sibling = std::filesystem::path(o.scenesDir).parent_path() / "prefabs";
        eo.prefabsDir = std::filesystem::is_directory(sibling) ? sibling.string() : dataDir + "/prefabs";
    }
    Engine engine(eo);
    engine.setConfig(product);
    engine.scenes().setBuildList(buildList);

    Script script;
    const bool hasScript = !o.scriptFile.empty();
    if (hasScript && !script.load(o.scriptFile, error)) {
        std::cerr << "frontline: " << printable(error) << "\n";
        return 2;
    }

    if (!o.traceFile.empty() && !engine.trace().open(o.traceFile, error)) {
        std::cerr << "frontline: " << printable(error) << "\n";
        return 2;
    }
    const int logSink = log::addSink([&engine](LogLevel level, std::string_view message) {
        engine.trace().record("log", Json{{"level", logLevelName(level)}, {"message", std::string(message)}});
        if (level == LogLevel::Error) engine.trace().record("error", Json{{"message", std::string(message)}});
    });
    struct SinkGuard {
        int id;
        ~SinkGuard() { log::removeSink(id); }
    } sinkGuard{logSink};

    // The first scene is read and built before anything runs or is stored.
    PreparedScene first;
    if (!engine.scenes().prepare(o.scene, first, error)) {
        std::cerr << "frontline: " << printable(error) << "\n";
        return 2;
    }
    // Its navigation mesh is refused here rather than built into minutes,
    // gigabytes or a crash at the first frame.
    if (!fl::NavWorld::checkScene(first.roots, first.settings, error)) {
        std::cerr << "frontline: " << printable(engine.scenes().scenePath(o.scene) + ": " + error) << "\n";
        return 2;
    }

    if (o.settingsFile.empty()) o.settingsFile = Settings::defaultPath();
    if (const InstallResult installed = installModules(engine, o, error); installed != InstallResult::Ok) {
        std::cerr << "frontline: " << printable(error) << "\n";
        return static_cast<int>(installed);
    }

    Settings settings;
    if (!settings.open(o.settingsFile, error)) {
        std::cerr << "frontline: " << printable(error) << "\n";
        return 1;
    }
    Settings::setCurrent(&settings);
    struct CurrentGuard {
        ~CurrentGuard() { Settings::setCurrent(nullptr); }
    } currentGuard;
    for (const auto& [key, value] : o.prefs) prefs::setInt(key, value);
    if (!o.prefs.empty()) prefs::save();
    engine.addSubsystem(std::make_unique<SettingsSubsystem>(settings));

    // The bot plays through the player's controls, so it needs the input module.
    std::unique_ptr<game::autoplay::CampaignBot> bot;
    if (o.autoplay && engine.scriptInput()) {
        bot = std::make_unique<game::autoplay::CampaignBot>(*engine.scriptInput(), game::autoplay::CampaignPlan{o.firstMission, o.lastMission, 3},
                                                            [](const std::string& line) { std::cout << line << std::endl; });
    }
    if (hasScript || bot) {
        engine.setFrameStartHook([&] {
            if (hasScript) script.runDue(engine);
            if (bot) bot->step(engine);
        });
    }

    log::info("frontline: ", o.headless ? "headless" : "windowed", " run of scene ", o.scene,
              o.seconds ? " for " + shortFloat(static_cast<float>(*o.seconds)) + " s" : std::string());
    engine.scenes().activate(std::move(first));

    // Without a time limit a headless run ends when its script is done (or
    // after ten minutes of simulated time); with no script, after ten seconds.
    // The bot ends its own run, within four simulated hours.
    double limit = o.seconds ? *o.seconds : (o.headless ? (bot ? 4 * 3600.0 : hasScript ? 600.0 : 10.0) : 0.0);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!engine.quitRequested()) {
        double dt = o.dt;
        if (!o.headless) {
            const int fps = engine.clock().targetFrameRate > 0 ? engine.clock().targetFrameRate : 60;
            const auto frameLength = std::chrono::duration<double>(1.0 / fps);
            auto now = Clock::now();
            if (now - last < frameLength) std::this_thread::sleep_for(frameLength - (now - last));
            now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        engine.frame(dt);
        if (limit > 0 && engine.clock().realtimeSinceStartup + 1e-9 >= limit) break;
    }
    if (bot) bot->runEnded(engine);
    engine.shutdown();
    log::summariseRepeats();
    Trace::write("quit", Json{{"failures", script.failures()}});
    engine.trace().close();
    // Progress the store could not keep is a failed run, not a quiet one.
    if (script.failures() > 0 || settings.failedSaves() > 0) return 1;
    // A campaign the bot could not win (a mission lost three times, or the
    // time ran out) ends with its own status.
    if (bot && !bot->succeeded()) return 3;
    return 0;
}

} // namespace app
