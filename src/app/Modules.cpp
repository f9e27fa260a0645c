#include "app/Modules.h"

#include "game/GameLibrary.h"
#include "platform/core/Engine.h"
#include "game/state/ProductLinks.h"
#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/settings/Settings.h"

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
    // Services: analytics (its queue beside the settings file) and ads.
    {
        auto analytics = std::make_unique<fl::AnalyticsClient>(fl::AnalyticsSettings::fromConfig(engine.config()),
                                                               fl::HttpSettings::fromConfig(engine.config()));
        const fl::Settings* settings = fl::Settings::current();
        const std::string queuePath =
            fl::AnalyticsClient::queuePathBeside(settings ? settings->path() : fl::Settings::defaultPath());
        if (!analytics->open(queuePath, error)) return false;
        engine.addSubsystem(std::move(analytics));
        engine.addSubsystem(std::make_unique<fl::AdsService>(
            fl::AdsSettings::fromConfig(engine.config(), engine.options().dataDir), engine.options().seed,
            engine.options().headless));
        game::applyProductLinks(engine.config());
    }
    return true;
}

} // namespace app
