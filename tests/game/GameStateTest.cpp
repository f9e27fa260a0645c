/*
 * Checks the game's global state: the GameConstants fields as the reflection registry presents
 * them, the store links built from the product settings, the stored-setting keys and the single
 * GameManager. The registry tests reach fields by name or position, while the others read the C++
 * variables directly. These variables are static and outlive a test, so a test that changes a
 * field with a checked initial value has to put it back.
 */
#include "game/GameLibrary.h"
#include "game/state/GameConstants.h"
#include "game/state/GameManager.h"
#include "game/state/ProductLinks.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

#include <gtest/gtest.h>

namespace fl::test {
namespace {

// Gives an empty reference for any object. That is enough here, because the expected values are
// numbers, texts and booleans.
struct NoRefs : WriteContext {
    std::string refOf(const GameObject&) override { return {}; }
};

// Registers the library on each call, so no test depends on another having run first. A missing
// entry throws, since a reference cannot stand for "not found".
const StaticInfo& registry() {
    game::registerGameLibrary();
    const StaticInfo* s = Registry::global().findStatic("GameConstants");
    if (!s) throw std::runtime_error("GameConstants is not registered");
    return *s;
}

TEST(GameConstants, EveryFieldIsRegisteredInOrderWithItsInitialValue) {
    const std::vector<std::pair<std::string, Json>> expected = {
        {"activeLevel", 1}, {"rateUsCount", 0}, {"activeCharacter", 1},
        {"unlockedLevels", "unlockedLevels"}, {"rateUs", "rateUs"}, {"privacy", "privacy"},
        {"healthPacks", "healthPacks"}, {"continueButton", "continueButton"},
        {"moreAppsLink", nullptr}, {"rateUsLink", nullptr}, {"marketingLink", nullptr}, // product settings
        {"enemyDeadCount", 0}, {"isHeadshot", false}, {"firstObjectiveCleared", false}, {"entryCheck", false},
        {"checkGT", false}, {"policyPanelOn", false}, {"tutorialChecking", false},
        {"isLevelComplete", false}, {"isLevelFail", false}, {"levelPicked", false}};
    const StaticInfo& info = registry();
    ASSERT_EQ(info.fields.size(), expected.size());
    NoRefs w;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(info.fields[i].name, expected[i].first);
        // The three link fields are marked with null because their values depend on which product
        // settings were applied. Their names and positions are still checked.
        if (!expected[i].second.is_null()) {
            // The fields are static, so there is no instance to pass and the first argument is
            // null.
            EXPECT_EQ(info.fields[i].get(nullptr, w), expected[i].second) << expected[i].first;
        }
    }
}

TEST(GameConstants, ScriptsSetFieldsThroughTheRegistry) {
    const StaticInfo& info = registry();
    struct NoLoad : LoadContext {
        GameObject* resolveObject(const std::string&, std::string&) override { return nullptr; }
        bool checkPrefab(const std::string&, std::string&) override { return false; }
    } load;
    std::string error;
    ASSERT_TRUE(info.findField("levelPicked")->set(nullptr, true, load, error));
    ASSERT_TRUE(info.findField("activeLevel")->set(nullptr, 6, load, error));
    EXPECT_TRUE(game::GameConstants::levelPicked);
    EXPECT_EQ(game::GameConstants::activeLevel, 6);
    // A text offered to a number field must be refused without touching the field, which is why
    // the 6 from before is read again.
    EXPECT_FALSE(info.findField("activeLevel")->set(nullptr, "six", load, error));
    EXPECT_EQ(game::GameConstants::activeLevel, 6);
    // Restores the initial values that EveryFieldIsRegisteredInOrderWithItsInitialValue expects,
    // in case that test runs later in the same process.
    game::GameConstants::levelPicked = false;
    game::GameConstants::activeLevel = 1;
}

TEST(GameConstants, StoreAddressesAreBuiltFromTheProductSettings) {
    // Two links are the details page followed by a package name: the game's own for rating and
    // marketingPackage for marketing. The more-apps page is used unchanged.
    game::applyProductLinks(Json::parse(R"({"packageName": "com.frontline.sniper", "store": {
        "detailsPage": "market://details?id=", "moreAppsPage": "market://search?q=pub:Frontline+Games",
        "marketingPackage": "com.frontline.commando"}})"));
    EXPECT_EQ(game::GameConstants::rateUsLink, "market://details?id=com.frontline.sniper");
    EXPECT_EQ(game::GameConstants::marketingLink, "market://details?id=com.frontline.commando");
    EXPECT_EQ(game::GameConstants::moreAppsLink, "market://search?q=pub:Frontline+Games");
    // The console is off just for the call with empty settings and is switched on again straight
    // after, so later tests keep their output.
    log::setConsoleEnabled(false);
    game::applyProductLinks(Json::object());
    log::setConsoleEnabled(true);
    EXPECT_EQ(game::GameConstants::rateUsLink, "");
}

// These texts name the entries in the settings file. If one changed, values a player had already
// stored under the old text would no longer be found.
TEST(GameConstants, StoredSettingKeysAreTheGamesOwnTexts) {
    EXPECT_STREQ(game::keys::unlockedLevels, "unlockedLevels");
    EXPECT_STREQ(game::keys::healthPacks, "healthPacks");
    EXPECT_STREQ(game::keys::continueButton, "continueButton");
    EXPECT_STREQ(game::keys::rateUs, "rateUs");
    EXPECT_STREQ(game::keys::privacy, "privacy");
    EXPECT_STREQ(game::keys::ConsentSet, "ConsentSet");
}

TEST(GameManager, OneRecordWithTheInputTuning) {
    game::GameManager& a = game::GameManager::Instance();
    EXPECT_EQ(&a, &game::GameManager::Instance());
    EXPECT_FALSE(a.crossplatform_mobile);
    EXPECT_EQ(a.AIM_SMOOTH, 26.0f);
}

} // namespace
} // namespace fl::test
