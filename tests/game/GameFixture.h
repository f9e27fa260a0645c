#pragma once
// An engine with the game's types, the product settings of config/, a fresh
// stored-settings file, the advertising service and a local-only analytics
// client, recording the run's ads and analytics trace records.
#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/settings/Settings.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace fl::test {

class GameFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Changes to the product settings before the services are made.
    virtual void adjustConfig(Json& /*config*/) {}
    void setOffline(bool offline);

    AdsService& ads() { return *ads_; }
    AnalyticsClient& analytics() { return *analytics_; }

    // "call" texts of ads records from index `from` on.
    std::vector<std::string> adsCalls(std::size_t from = 0) const;
    // "unit" of every record with this call.
    std::vector<std::string> unitsOf(const std::string& call) const;
    std::vector<Json> adsRecords;
    std::vector<Json> analyticsRecords;

private:
    Settings settings_;
    AdsService* ads_ = nullptr;
    AnalyticsClient* analytics_ = nullptr;
};

} // namespace fl::test
