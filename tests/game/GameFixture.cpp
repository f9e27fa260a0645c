/*
 * Builds the surroundings that the game tests share: registered types, product settings, a
 * settings file in the temporary directory, and the analytics and advertising services, which the
 * engine then owns. Trace records from the engine are copied by kind into two vectors, and the
 * query methods read the advertising one. Set-up order matters, because the services are built
 * from the configuration and the analytics queue is placed beside the settings file.
 */
#include "GameFixture.h"

#include "game/GameLibrary.h"
#include "game/ads/RewardedVideo.h"
#include "platform/scene/SceneReader.h"

namespace fl::test {

void GameFixture::SetUp() {
    EngineFixture::SetUp();
    game::registerGameLibrary();
    game::RewardedVideo::resetRun();
    Json config;
    std::string error;
    ASSERT_TRUE(SceneReader::readFile(std::string(FRONTLINE_SOURCE_DIR) + "/config/product.json", config, error)) << error;
    // Runs before the engine and the services receive the configuration, so an override such as a
    // fill rate of 0 reaches them all.
    adjustConfig(config);
    engine().setConfig(config);
    ASSERT_TRUE(settings_.open(tempDir() + "/settings.db", error)) << error;
    Settings::setCurrent(&settings_);
    auto client = std::make_unique<AnalyticsClient>(AnalyticsSettings::fromConfig(config));
    ASSERT_TRUE(client->open(AnalyticsClient::queuePathBeside(settings_.path()), error)) << error;
    // The plain pointer is taken before the move, since the unique_ptr is empty afterwards. The
    // engine owns the object from then on.
    analytics_ = client.get();
    engine().addSubsystem(std::move(client));
    auto ads = std::make_unique<AdsService>(AdsSettings::fromConfig(config, FRONTLINE_SOURCE_DIR), 1, true);
    ads_ = ads.get();
    engine().addSubsystem(std::move(ads));
    // Installed last, so records written earlier in the set-up do not appear in the vectors.
    engine().trace().setObserver([this](const Json& r) {
        if (r["kind"] == "ads") adsRecords.push_back(r);
        if (r["kind"] == "analytics") analyticsRecords.push_back(r);
    });
}

void GameFixture::TearDown() {
    EngineFixture::TearDown(); // objects first: the adapter lets go of its ads
    Settings::setCurrent(nullptr);
    game::RewardedVideo::resetRun();
}

void GameFixture::setOffline(bool offline) {
    // Works on a copy and hands the whole configuration back, which leaves the other settings as
    // they were.
    Json config = engine().config();
    config["network"]["offline"] = offline;
    engine().setConfig(config);
}

std::vector<std::string> GameFixture::adsCalls(std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < adsRecords.size(); ++i)
        if (adsRecords[i].contains("call")) out.push_back(adsRecords[i]["call"].get<std::string>());
    return out;
}

std::vector<std::string> GameFixture::unitsOf(const std::string& call) const {
    std::vector<std::string> out;
    for (const auto& r : adsRecords)
        if (r.value("call", "") == call) out.push_back(r["unit"].get<std::string>());
    return out;
}

} // namespace fl::test
