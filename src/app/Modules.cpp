#include "app/Modules.h"

#include "game/GameLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/anim/AnimLibrary.h"
#include "platform/anim/AnimSystem.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/CameraLibrary.h"
#include "platform/spline/SplineLibrary.h"
#include "platform/tween/TweenLibrary.h"
#include "platform/weaponkit/WeaponKitLibrary.h"
#include "platform/fpkit/FpKitLibrary.h"
#include "platform/input/InputLibrary.h"
#include "platform/input/InputSubsystem.h"
#include "platform/nav/NavLibrary.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsLibrary.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderLibrary.h"
#include "platform/render/RenderSubsystem.h"
#include "platform/terrain/TerrainLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLibrary.h"
#include "platform/ui/UiSubsystem.h"
#include "game/state/PlayerSettings.h"
#include "game/state/ProductLinks.h"
#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/settings/Settings.h"

#include <filesystem>

namespace app {

void registerLibraries() {
    static bool done = false;
    if (done) return;
    done = true;
    // Engine modules first: game types may build on their components.
    fl::registerRenderLibrary();
    fl::registerUiLibrary();
    fl::registerInputLibrary();
    fl::registerPhysicsLibrary();
    fl::registerNavLibrary();
    fl::registerTerrainLibrary();
    fl::registerAudioLibrary();
    fl::registerAnimLibrary();
    fl::registerTweenLibrary();
    fl::registerSplineLibrary();
    fl::registerCameraLibrary();
    fl::registerWeaponKitLibrary();
    fl::registerFpKitLibrary();
    game::registerGameLibrary();
}

InstallResult installModules(fl::Engine& engine, const Options& options, std::string& error) {
    // Window, UI and input. Input opens the frame first (the virtual
    // buttons' this-frame flags); the window reads its events, draws and
    // shows the frame last, so it is added at the end of this function.
    fl::RenderOptions renderOptions;
    renderOptions.headless = engine.options().headless;
    renderOptions.readConfig(engine.config());
    renderOptions.screenshotFile = options.screenshotFile;
    if (!options.screenshotFile.empty() && renderOptions.headless) {
        error = "--screenshot needs a window: it cannot be used with --headless or without a display";
        return InstallResult::BadConfiguration;
    }
    // Configuration first, before anything is started.
    fl::PhysicsSettings physics;
    if (!physics.loadFromDir(engine.options().dataDir + "/config", error)) return InstallResult::BadConfiguration;
    auto render = std::make_unique<fl::RenderSubsystem>(engine, renderOptions);
    if (!render->start(error)) return InstallResult::CannotStart;
    // The stored setting "shadows" (0 turns the sun's shadows off, as a
    // slow device's player would, 1 on; `--pref shadows=0` does it for one
    // run). Unset, the renderer decides (off on a software renderer).
    render->setShadowSwitch([]() -> std::optional<bool> {
        if (!fl::prefs::hasKey("shadows")) return std::nullopt;
        return fl::prefs::getInt("shadows", 1) != 0;
    });
    // The player's volumes and window choice hold from the first frame.
    game::settings::applyStored();
    // Added when this function returns, whatever is installed below, so the
    // window is the last subsystem of the frame (and outlives the input
    // subsystem that listens to it).
    struct AddLast {
        fl::Engine& engine;
        std::unique_ptr<fl::RenderSubsystem>& subsystem;
        ~AddLast() { engine.addSubsystem(std::move(subsystem)); }
    } addRenderLast{engine, render};
    auto ui = std::make_unique<fl::UiSubsystem>(engine);
    render->setUiPass(ui.get());
    engine.addSubsystem(std::make_unique<fl::InputSubsystem>(engine, render.get()));
    engine.addSubsystem(std::move(ui));
    // A button's click sound is the audio source on its clickSound object.
    fl::Button::setClickSoundHook([](fl::Button& button) {
        if (fl::GameObject* o = button.clickSound.get())
            if (auto* source = o->getComponent<fl::AudioSource>()) source->playOnce();
    });
    // Services: analytics (its queue beside the settings file) and ads.
    {
        auto analytics = std::make_unique<fl::AnalyticsClient>(fl::AnalyticsSettings::fromConfig(engine.config()),
                                                               fl::HttpSettings::fromConfig(engine.config()));
        const std::string queuePath = fl::AnalyticsClient::queuePathBeside(
            options.settingsFile.empty() ? fl::Settings::defaultPath() : options.settingsFile);
        // The queue is optional: without it events still reach the trace,
        // and the game plays on.
        if (std::string why; !analytics->open(queuePath, why))
            fl::log::warning("analytics: off for this run: ", why);
        engine.addSubsystem(std::move(analytics));
        engine.addSubsystem(std::make_unique<fl::AdsService>(
            fl::AdsSettings::fromConfig(engine.config(), engine.options().dataDir), engine.options().seed,
            engine.options().headless));
        game::applyProductLinks(engine.config());
    }
    // Physics (layers and settings from config/) steps in the fixed steps;
    // navigation builds its mesh as each scene loads and moves its crowd
    // after update. The shipped missions' meshes are made when the game is
    // built (frontline_navmeshes) and read from there; a mesh of geometry
    // they do not hold is built and kept beside the stored settings, so a
    // level played before loads its mesh instead of building it.
    engine.addSubsystem(std::make_unique<fl::PhysicsWorld>(std::move(physics)));
    auto nav = std::make_unique<fl::NavWorld>();
    if (!options.settingsFile.empty())
        nav->setCacheDirectory((std::filesystem::path(options.settingsFile).parent_path() / "navmesh").string(),
                               FRONTLINE_NAVMESH_DIR);
    engine.addSubsystem(std::move(nav));
    // Animation steps after the behaviours' update; audio places its sources
    // and listener after lateUpdate, once cameras have moved. Headless runs,
    // and machines without an output device, hear nothing (null device).
    engine.addSubsystem(std::make_unique<fl::AnimSystem>());
    engine.addSubsystem(fl::AudioSystem::forRun(engine.options().headless));
    return InstallResult::Ok;
}

} // namespace app
