/*
 * Drives the game's static analytics calls and checks what they leave in the run's trace. The
 * fixture's trace observer appends each analytics record to analyticsRecords, and sent() flattens
 * those records to short lines, so a test can compare content and order in one step. A test that
 * makes several calls clears the vector between them. Two tests also look past the records, at the
 * client's queue and at the Info log.
 */
#include "GameFixture.h"

#include "game/analytics/Analytics.h"
#include "game/analytics/AnalyticsScript.h"

#include <functional>

namespace fl::test {
namespace {

class AnalyticsFacade : public GameFixture {
protected:
    // Each record as one line: "design id", "design id value", "progression status score".
    std::vector<std::string> sent() const {
        // A record whose event is not "design" is taken to be a progression record. A design
        // record gets its value appended when it has one, so id "eventName" with value 50 would
        // read "design eventName 50".
        std::vector<std::string> out;
        for (const auto& r : analyticsRecords) {
            if (r["event"] == "design") {
                out.push_back("design " + r["id"].get<std::string>() +
                              (r.contains("value") ? " " + r["value"].dump() : std::string()));
            } else {
                // The pair of names is checked here and left out of the line, which keeps the
                // expected texts in the tests short.
                EXPECT_EQ(r["names"], Json::array({"GamePlay", "Level"}));
                out.push_back("progression " + r["status"].get<std::string>() + " " + r["score"].dump());
            }
        }
        return out;
    }
};

TEST_F(AnalyticsFacade, EachGameMomentSendsItsEventsInOrder) {
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> expected;
    } cases[] = {
        {"mission 3 completed", [] { game::Analytics::LogLevelComplete(3); },
         {"progression complete 3", "design LevelComplete:levelNumber:3", "design LevelComplete:Levels:1"}},
        {"mission start", [] { game::Analytics::LogScreen("GamePlay:2"); game::Analytics::LogLevelStart(2); },
         {"design screenName:GamePlay:2", "progression start 2", "design gameStart:Levels:1"}},
        {"mission 5 failed", [] { game::Analytics::LogLevelFail(5); },
         {"progression fail 5", "design LevelFail:levelNumber:5", "design LevelFail:Levels:1"}},
        {"quit in the menu", [] { game::Analytics::LogEvent("GameExitted", "MainMenu", 1); },
         {"design GameExitted:MainMenu:1"}},
    };
    for (const auto& c : cases) {
        // Records pile up over the whole test, so without this the second case would also be
        // compared with the first one's lines.
        analyticsRecords.clear();
        c.call();
        EXPECT_EQ(sent(), c.expected) << c.what;
    }
}

TEST_F(AnalyticsFacade, TheValueIsWrittenInItsShortestForm) {
    // The inputs are floats. 0.1f has no exact binary form and must still come out as "0.1",
    // without the digits a conversion to double would show, and 3.0f must lose its decimal point.
    const std::pair<float, const char*> cases[] = {{1.0f, "c:n:1"}, {3.0f, "c:n:3"}, {2.5f, "c:n:2.5"},
                                                   {0.1f, "c:n:0.1"}, {-4.0f, "c:n:-4"}, {12.0f, "c:n:12"}};
    for (const auto& [value, id] : cases) {
        analyticsRecords.clear();
        game::Analytics::LogEvent("c", "n", value);
        ASSERT_EQ(analyticsRecords.size(), 1u);
        EXPECT_EQ(analyticsRecords[0]["id"], id);
        EXPECT_FALSE(analyticsRecords[0].contains("value")); // the value travels only in the identifier
    }
}

TEST_F(AnalyticsFacade, EventsAreQueuedBeforeAndAfterInitialisation) {
    game::Analytics::LogScreen("MainMenu");
    game::Analytics::initialize(true);
    game::Analytics::LogScreen("GamePlay:1");
    // One screen was logged before initialize and one after it, so a count of two shows that the
    // early event was not dropped.
    EXPECT_EQ(analytics().queue().size(), 2u);
    const auto lines = logged(LogLevel::Info);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "analytics: initialised"), lines.end());
}

TEST_F(AnalyticsFacade, AnalyticsScriptInitialisesAndSendsItsTestEvent) {
    world().create("Analytics").addComponent<game::AnalyticsScript>();
    // The component does its work during a frame, so nothing has been recorded before this call.
    frame();
    ASSERT_EQ(analyticsRecords.size(), 1u);
    EXPECT_EQ(analyticsRecords[0]["event"], "design");
    EXPECT_EQ(analyticsRecords[0]["id"], "eventName");
    EXPECT_EQ(analyticsRecords[0]["value"], 50);
    const auto lines = logged(LogLevel::Info);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "analytics: initialised"), lines.end());
}

} // namespace
} // namespace fl::test
