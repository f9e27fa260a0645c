// The fetcher's back key, in a whole run: it switches between the first two
// scenes of the build list, at most once a second, and the fetcher that
// survives the switch stays the only one.
#include "support/RunFrontline.h"

#include <gtest/gtest.h>

namespace fl::test {
namespace {

TEST(CrossPromoBackKey, TwoPressesWithinASecondSwitchOnceAndTheFetcherStaysAlone) {
    const std::string data = std::string(FRONTLINE_TEST_DATA) + "/crosspromo";
    const RunResult r = runFrontline({"--scene", "MainMenu", "--scenes", data + "/scenes", "--script",
                                      data + "/back-key.script.json", "--offline"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> scenes;
    for (const Json& s : r.records("scene")) scenes.push_back(s["name"].get<std::string>());
    EXPECT_EQ(scenes, (std::vector<std::string>{"MainMenu", "LevelSelection", "MainMenu"}));
    // The menu's new copy removed itself: the fetcher left is the first
    // one, which handled the press at 3 s.
    const auto dumps = r.records("dump");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NEAR(dumps[0]["values"]["lastEscape"].get<double>(), 3.0, 0.02);
}

} // namespace
} // namespace fl::test
