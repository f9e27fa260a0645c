// The briefing's words per mission and the letter-by-letter reveal, without
// a scene.
#include "game/mission/BriefingTexts.h"
#include "game/mission/TextReveal.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Checks the words of the mission briefing and the function that cuts them by character count,
// calling both directly with no engine. The first two tests pin which mission numbers have an
// objective line or a radio message, and that other numbers have none. The last two pin the
// cutting, first on a short string holding one three-byte character, then on the real messages at
// each length, so that a reveal step does not end on half a character.
TEST(BriefingTexts, EachMissionHasItsObjectiveLine) {
    const std::pair<int, const char*> lines[] = {
        {1, "You have reached Enemy Shore , Execute all Enemies !!"},
        {2, "Deploy dynamite on the Gate , Execute all Enemies !!"},
        {3, "Tank is in your way, Go from back way to the Tank and dynamite it ,Then Execute all the Enemies !!"},
        {4, "Lift your Brigade Commandar to medic camp through enemies path!!"},
        {5, "Undermine Area started , Execute all the enemies coming in your way "},
        {6, "Undermine Area started , Execute all the enemies coming in your way "},
        {7, "Deploy dynamite on the Gate , Execute all Enemies and Heavy Gunners !!"},
        {8, "Final building to undergo and Execute all Enemies and Heavy Gunners !!"},
    };
    for (const auto& [mission, line] : lines) EXPECT_EQ(briefing::objectiveLine(mission), line) << mission;
    for (int other : {0, 9, -1}) EXPECT_FALSE(briefing::objectiveLine(other)) << other;
}

TEST(BriefingTexts, RadioMessagesComeInMissionsOneSixAndEight) {
    const auto one = briefing::radioMessage(1);
    ASSERT_TRUE(one);
    // Counted in characters, so a three-byte apostrophe adds one and not three; at 0.1 s a
    // character, 159 of them take the 15.9 s.
    EXPECT_EQ(reveal::characterCount(*one), 159u) << "typed out in 15.9 s";
    EXPECT_NE(one->find("You\u2019ve"), std::string::npos) << "a typographic apostrophe";
    const auto eight = briefing::radioMessage(8);
    ASSERT_TRUE(eight);
    EXPECT_NE(eight->find("can\u2019t"), std::string::npos);
    EXPECT_EQ(eight->find('\''), std::string::npos);
    ASSERT_TRUE(briefing::radioMessage(6));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: 0
    // on a match, npos otherwise.
    EXPECT_EQ(briefing::radioMessage(6)->rfind("Officer: We got intel", 0), 0u);
    for (int none : {2, 3, 4, 5, 7, 0}) EXPECT_FALSE(briefing::radioMessage(none)) << none;
}

TEST(TextReveal, CutsOnlyBetweenCharacters) {
    const std::string text = "You\u2019ve"; // Y o u ’ v e: six characters, eight bytes
    ASSERT_EQ(text.size(), 8u);
    EXPECT_EQ(reveal::characterCount(text), 6u);
    // One entry for each n from 0 to 7. The step from n = 3 to n = 4 adds three bytes at once, and
    // n = 7 asks for more characters than the text has and must give the whole text.
    const char* prefixes[] = {"", "Y", "Yo", "You", "You\u2019", "You\u2019v", "You\u2019ve", "You\u2019ve"};
    for (std::size_t n = 0; n < std::size(prefixes); ++n) EXPECT_EQ(reveal::firstCharacters(text, n), prefixes[n]) << n;
    EXPECT_EQ(reveal::characterCount(""), 0u);
    EXPECT_EQ(reveal::firstCharacters("", 3), "");
}

TEST(TextReveal, EveryPrefixOfTheMessagesIsWholeCharacters) {
    for (int mission : {1, 6, 8}) {
        const std::string message = *briefing::radioMessage(mission);
        const std::size_t n = reveal::characterCount(message);
        // The range includes n itself, so both the empty prefix and the full message are checked.
        for (std::size_t i = 0; i <= n; ++i) {
            const std::string shown = reveal::firstCharacters(message, i);
            ASSERT_EQ(reveal::characterCount(shown), i) << mission << " at " << i;
            // The right count alone could come from the wrong text; this proves the shown part is
            // the message's own beginning.
            ASSERT_EQ(message.compare(0, shown.size(), shown), 0);
            // What follows the shown part starts a character, never continues one.
            const bool cutInside = shown.size() < message.size() &&
                                   (static_cast<unsigned char>(message[shown.size()]) & 0xC0u) == 0x80u;
            // UTF-8 continuation bytes have 10 as their top two bits. The apostrophe is E2 80 99,
            // so a cut after E2 would leave 80 next, and 80 masked with C0 is 80, which fails
            // here.
            ASSERT_FALSE(cutInside) << mission << " at " << i;
        }
    }
}

} // namespace
} // namespace game
