#include "game/frontend/PrivacyPolicy.h"

#include "game/ads/OvraAdHandler.h"
#include "game/analytics/Analytics.h"
#include "game/state/GameConstants.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/services/Device.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiPanel.h"

namespace game {
namespace {

// Seconds after acceptance before the analytics object is made, and after
// either answer before the banner is asked for.
constexpr float kAnalyticsDelay = 0.25f;
constexpr float kBannerDelay = 1.0f;

std::string privacyPageSetting() {
    if (!fl::Engine::has()) return {};
    const fl::Json& c = fl::Engine::current().config();
    if (c.is_object() && c.contains("store") && c["store"].is_object() && c["store"].contains("privacyPage") &&
        c["store"]["privacyPage"].is_string())
        return c["store"]["privacyPage"].get<std::string>();
    return {};
}

} // namespace

PrivacyPolicy::PrivacyPolicy() : privacyLink(privacyPageSetting()) {}

void PrivacyPolicy::describe(fl::Describe<PrivacyPolicy>& d) {
    d.field("privacyPanel", &PrivacyPolicy::privacyPanel)
     .field("analyticsObject", &PrivacyPolicy::analyticsObject)
     .field("privacyLink", &PrivacyPolicy::privacyLink)
     .op("togglePrivacyPanel", &PrivacyPolicy::togglePrivacyPanel)
     .op("acceptPolicy", &PrivacyPolicy::acceptPolicy)
     .op("declinePolicy", &PrivacyPolicy::declinePolicy)
     .op("visitWebsite", &PrivacyPolicy::visitWebsite)
     .op("analyticsStart", &PrivacyPolicy::analyticsStart)
     .op("banner", &PrivacyPolicy::banner);
}

void PrivacyPolicy::start() {
    if (privacyPanel) fl::UiPanel::mark(*privacyPanel, "Accept");
    if (fl::prefs::getInt(GameConstants::privacy, 0) != 1) {
        // The panel stays up, as built, and holds the back key: after a
        // decline and a mission the loading screen has left it free.
        GameConstants::policyPanelOn = false;
        return;
    }
    GameConstants::policyPanelOn = true;
    privacyPanel->setActive(false);
}

void PrivacyPolicy::togglePrivacyPanel(bool val) {
    privacyPanel->setActive(val);
    GameConstants::policyPanelOn = !val;
}

void PrivacyPolicy::acceptPolicy() {
    togglePrivacyPanel(false);
    OvraAdHandler::initializeSDK(true);
    Analytics::initialize(true);
    fl::prefs::setInt(GameConstants::privacy, 1);
    fl::prefs::save();
    invoke("analyticsStart", kAnalyticsDelay);
    invoke("banner", kBannerDelay);
}

void PrivacyPolicy::declinePolicy() {
    // The back key stays off until the loading routine turns it on, and
    // nothing is stored: the panel comes back on the next visit.
    privacyPanel->setActive(false);
    OvraAdHandler::initializeSDK(false);
    invoke("banner", kBannerDelay);
}

void PrivacyPolicy::visitWebsite() { fl::Device::openUrl(privacyLink); }

void PrivacyPolicy::analyticsStart() {
    if (!analyticsObject) {
        fl::log::warning("PrivacyPolicy: no analytics object template is set");
        return;
    }
    fl::instantiate(analyticsObject);
}

void PrivacyPolicy::banner() { OvraAdHandler::showBanner(); }

} // namespace game
