// The showcase outpost run headless: it loads without a complaint, its
// soldiers and props stand on the hills and stay there, and the sniper's
// eye sits above the ground at his spot.
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fl::test {
namespace {

Json dumpAt(double at, const std::string& object) {
    return Json{{"at", at}, {"do", "dump"}, {"object", object}};
}

TEST(ShowcaseScenario, LoadsCleanlyAndEverythingStandsOnTheGround) {
    const std::vector<std::string> watched = {"Sentry", "Rifleman", "Prisoner", "CoverWall", "Tank", "Eye"};
    Json actions = Json::array();
    for (const auto& o : watched) {
        actions.push_back(dumpAt(0.05, o));
        actions.push_back(dumpAt(2.0, o));
    }
    actions.push_back(Json{{"at", 2.1}, {"do", "quit"}});
    const std::string script = writeTempFile("showcase.json", Json{{"actions", actions}}.dump(1));
    const RunResult r = runFrontline({"--scene", "Showcase", "--script", script});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.err;
    for (const Json& l : r.records("log")) EXPECT_NE(l["level"], "warning") << l["message"];

    for (const auto& o : watched) {
        std::vector<Json> seen;
        for (const Json& d : r.records("dump"))
            if (d["target"] == o) seen.push_back(d["values"]["position"]);
        ASSERT_EQ(seen.size(), 2u) << o;
        const float first = seen[0][1].get<float>(), last = seen[1][1].get<float>();
        // Set down on the hills (none of the places is at the ground's middle height) ...
        EXPECT_GT(std::abs(first), 0.05f) << o << " was not set on the ground";
        // ... and still there two seconds later: nothing sinks or falls through.
        EXPECT_NEAR(last, first, 0.1f) << o;
    }
}

} // namespace
} // namespace fl::test
