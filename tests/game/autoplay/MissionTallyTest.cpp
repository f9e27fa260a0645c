// The figures the bot prints: game time as minutes and seconds, accuracy
// rounded to a whole percent and never above 100, the try number after
// the first, and the campaign's totals.
#include "game/autoplay/MissionTally.h"

#include <gtest/gtest.h>

namespace game::autoplay {
namespace {

TEST(MissionTally, LinesShowTheResultTimeAndRoundedAccuracy) {
    struct Case {
        MissionTally tally;
        const char* line;
    };
    const Case cases[] = {
        {{1, 1, true, 161.4, 7, 5, 9, 7, 2}, "Mission 1  won    2:41  kills 7  head shots 5  shots 9  accuracy 78%  stars 2"},
        {{4, 2, false, 59.6, 0, 0, 0, 0, 0},
         "Mission 4 (try 2)  lost   1:00  kills 0  head shots 0  shots 0  accuracy 0%  stars 0"},
        // Two soldiers struck by one round count once against it.
        {{8, 3, true, 3601, 14, 14, 3, 4, 1},
         "Mission 8 (try 3)  won   60:01  kills 14  head shots 14  shots 3  accuracy 100%  stars 1"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.tally.line(), c.line);
    EXPECT_EQ(cases[0].tally.record()["result"], "won");
    EXPECT_EQ(cases[1].tally.record()["attempt"], 2);
    EXPECT_EQ(cases[0].tally.record()["accuracy"], 78);
    EXPECT_EQ(cases[0].tally.record()["stars"], 2);
}

TEST(MissionTally, TheSummaryAddsUpEveryTry) {
    const std::vector<MissionTally> tries = {{1, 1, false, 200, 5, 5, 6, 5}, {1, 2, true, 40, 6, 4, 8, 6},
                                             {2, 1, true, 20, 7, 7, 7, 9}};
    EXPECT_EQ(summaryLine(tries, 2, 8), "Campaign: 2 of 8 missions won in 3 tries, 4:20 game time, kills 18, head shots "
                                        "16, shots 21, accuracy 86%");
    EXPECT_EQ(summaryLine({}, 0, 8), "Campaign: 0 of 8 missions won in 0 tries, 0:00 game time, kills 0, head shots 0, "
                                     "shots 0, accuracy 0%");
}

} // namespace
} // namespace game::autoplay
