// Product settings, read by every part of the engine and game that reads
// them, as the host checks them before a run.
#include "FuzzEngine.h"

#include "game/state/ProductLinks.h"
#include "platform/core/ConfigProblems.h"
#include "platform/render/RenderSubsystem.h"
#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/HttpClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fl::fuzz::engine();
    fl::Json doc;
    std::string error;
    if (!fl::parseJson(fl::fuzz::text(data, size), doc, error)) return 0;
    fl::ConfigCheck check;
    (void)fl::HttpSettings::fromConfig(doc);
    const auto analytics = fl::AnalyticsSettings::fromConfig(doc);
    fl::AnalyticsQueue queue;
    queue.setCapacity(analytics.maxQueued);
    (void)fl::AdsSettings::fromConfig(doc, FRONTLINE_SOURCE_DIR);
    fl::RenderOptions window;
    window.readConfig(doc);
    game::applyProductLinks(doc);
    return 0;
}
