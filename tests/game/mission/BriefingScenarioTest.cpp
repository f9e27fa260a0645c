// The objective box and the radio message in the gameplay scene, played
// headless from scripts: the box's messages and shrink-away, the mission-1
// control hint once per run, and the radio message typed out in game time.
#include "support/ScriptActions.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using fl::Json;
using namespace fl::test;

// Calls a method of the objective box's script at a given time. The arguments default to an empty
// array for calls such as hideObjBox; scaleUp and showObjBox are given the message.
Json box(double at, const char* op, Json args = Json::array()) {
    return {{"at", at}, {"do", "call"}, {"object", "@dialogScript"}, {"component", "DialogScript"}, {"op", op}, {"args", args}};
}
Json controller(double at, const char* op) {
    return {{"at", at}, {"do", "call"}, {"component", "GamePlayManager"}, {"op", op}};
}

// Reads the "complete" flag from the i-th dump of the card's animator, counted in script order. A
// missing flag is reported as a failure of its own, because the false returned would otherwise
// satisfy a caller that expects false.
bool completeAt(const RunResult& r, std::size_t i) {
    // Kept in a local because the loop below walks a reference into it.
    const Json dumps = dumpsOf(r, "DialogCanvas/ObjectiveBox/Card:Animator");
    for (const auto& p : dumps.at(i)["parameters"])
        if (p["name"] == "complete") return p["value"].get<bool>();
    ADD_FAILURE() << "no complete flag";
    return false;
}

TEST(ObjectiveBox, AShortMessageShowsForThreeAndAHalfSecondsThenShrinksAwayAndCloses) {
    auto card = [](double at) { return dump(at, "DialogCanvas/ObjectiveBox/Card", "Animator", {"parameters"}); };
    // The first hideObjBox clears the mission's own opening box, so the timings count from the
    // scaleUp at 13.0. The card is read on both sides of 3.5 s, at 16.4 and 16.6, and the box on
    // both sides of its closing at about 17.7. The shown box is read seven seconds after it opens,
    // twice the life of a short message.
    auto r = playMission(2, {box(12.0, "hideObjBox"), dump(12.1, "@mainCanvas"), box(13.0, "scaleUp", {"Go Away!!"}),
                             dump(13.1, "@mainCanvas"), dump(13.1, "@dialogScript"), dump(13.1, "@dialogText", "Text", {"text"}),
                             card(13.1), card(16.4), card(16.6), dump(17.6, "@dialogScript"), dump(17.8, "@dialogScript"),
                             dump(17.8, "@mainCanvas"), box(18.0, "showObjBox", {"Hold the bridge"}),
                             dump(25.0, "@dialogScript"), dump(25.0, "@mainCanvas"), dump(25.0, "@dialogText", "Text", {"text"}),
                             quit(25.1)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(activeAt(r, "@mainCanvas", 0)) << "closing the box brings the HUD back";
    EXPECT_FALSE(activeAt(r, "@mainCanvas", 1)) << "the HUD gives way to the message";
    EXPECT_TRUE(activeAt(r, "@dialogScript", 0));
    EXPECT_EQ(dumpsOf(r, "@dialogText:Text")[0]["text"], "Go Away!!");
    // The three card readings are at 13.1, 16.4 and 16.6, and the flag may turn true only in the
    // last.
    EXPECT_FALSE(completeAt(r, 0));
    EXPECT_FALSE(completeAt(r, 1)) << "3.4 s in";
    EXPECT_TRUE(completeAt(r, 2)) << "3.6 s in: shrinking";
    EXPECT_TRUE(activeAt(r, "@dialogScript", 1)) << "still shrinking 1.1 s later";
    EXPECT_FALSE(activeAt(r, "@dialogScript", 2)) << "closed 1.2 s after the shrink began";
    EXPECT_TRUE(activeAt(r, "@mainCanvas", 2));
    EXPECT_TRUE(activeAt(r, "@dialogScript", 3)) << "a shown box stays until it is closed";
    EXPECT_FALSE(activeAt(r, "@mainCanvas", 3));
    EXPECT_EQ(dumpsOf(r, "@dialogText:Text")[1]["text"], "Hold the bridge");
}

TEST(ObjectiveBox, MissionOnesControlHintStartsOnlyTheFirstTimeInARun) {
    // The script switches the hint off itself, so that if a second closing started it again, the
    // reading at 37.7 would show it.
    const Json hideHint = {{"at", 37.5}, {"do", "activate"}, {"object", "@tutorial1"}, {"active", false}};
    const Json go = {{"at", 37.0}, {"do", "click"}, {"object", "DialogCanvas/ObjectiveBox/Card/Body/Go"}};
    // The hint is read four times: before GO, after it, after a second closing, and after the
    // restarted mission's box is closed.
    auto r = playMission(1, {dump(35.0, "@tutorial1"), go, dump(37.1, "@tutorial1"),
                             dump(37.1, "@dialogScript"), hideHint, box(37.6, "hideObjBox"), dump(37.7, "@tutorial1"),
                             controller(38.0, "restartGame"), box(39.0, "hideObjBox"), dump(39.1, "@tutorial1"),
                             {{"at", 39.1}, {"do", "dump"}, {"static", "GameConstants"}, {"fields", {"tutorialChecking"}}},
                             quit(39.2)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(activeAt(r, "@tutorial1", 0));
    EXPECT_TRUE(activeAt(r, "@tutorial1", 1)) << "closing the box with GO starts the hint";
    EXPECT_FALSE(activeAt(r, "@dialogScript", 0));
    EXPECT_FALSE(activeAt(r, "@tutorial1", 2)) << "closing it again does not";
    // Without this check, a restart that did nothing would let the next expectation pass for the
    // wrong reason.
    ASSERT_EQ(r.records("scene").size(), 2u) << "mission 1 loaded a second time";
    EXPECT_FALSE(activeAt(r, "@tutorial1", 3)) << "nor in the next load of mission 1";
    // The flag is read after the reload and is still set, so it outlives the scene.
    EXPECT_TRUE(dumpsOf(r, "GameConstants")[0]["tutorialChecking"]);
}

TEST(RadioMessage, MissionOnesMessageIsWholeFifteenPointNineSecondsAfterTheBoxOpens) {
    auto radio = [](double at) { return dump(at, "@radioText", "Text", {"text"}); };
    // The box opens at the hand-over (36 s) and the message starts on its next frame.
    auto r = playMission(1, {radio(36.8), radio(51.85), radio(52.1), dump(52.1, "@radioText", "typeWriterEffect"), quit(52.2)});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto shown = dumpsOf(r, "@radioText:Text");
    const std::string full = dumpsOf(r, "@radioText:typeWriterEffect")[0]["fullText"];
    // Searching backwards from position 0 can match only at the start, so a result of 0 means
    // "begins with"; the prefix checks below use the same form.
    EXPECT_EQ(full.rfind("Officer Lewis! You\u2019ve reached", 0), 0u);
    const std::string early = shown[0]["text"];
    // Sizes count bytes, which equal characters this early because the curly apostrophe comes
    // later in the text. The lower bound also keeps the prefix check from passing on an empty
    // string.
    EXPECT_GE(early.size(), 6u) << "about seven characters in 0.7 s";
    EXPECT_LE(early.size(), 8u);
    EXPECT_EQ(full.rfind(early, 0), 0u);
    const std::string almost = shown[1]["text"];
    EXPECT_LT(almost.size(), full.size());
    EXPECT_EQ(full.rfind(almost, 0), 0u);
    EXPECT_EQ(shown[2]["text"], full);
    EXPECT_EQ(dumpsOf(r, "@radioText:typeWriterEffect")[0]["currentText"], full);
}

TEST(RadioMessage, AtFifteenFramesASecondTheMessageStillTakesOneDelayACharacter) {
    // A slow window: every frame is 1/15 s, longer than half a character's
    // 0.1 s, so waiting a delay per character would take two frames each.
    constexpr double kFrame = 1.0 / 15.0;
    std::vector<Json> actions;
    // One dump a frame, so each change of the text is seen on the frame it happens. The window has
    // to hold the whole message, which runs from about 11.05 to 24.95.
    for (double at = 10.9; at < 27.0; at += kFrame) actions.push_back(dump(at, "@radioText", "Text", {"text"}));
    actions.push_back(quit(27.0));
    auto r = playMission(6, actions, {"--dt", std::to_string(kFrame)});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t whole = 139; // mission 6's message, all single-byte characters
    // Negative means not seen yet, so only the first dump that meets each condition sets its time.
    double first = -1, last = -1;
    for (const auto& rec : r.records("dump")) {
        const std::size_t n = rec["values"]["text"].get<std::string>().size();
        if (n >= 1 && first < 0) first = rec["time"].get<double>();
        if (n == whole && last < 0) last = rec["time"].get<double>();
    }
    ASSERT_GT(first, 0) << "the typing started";
    // At two frames a character the 139 characters would need about 18.5 s and run past the quit
    // at 27, so that fault would already stop the test here.
    ASSERT_GT(last, 0) << "the whole message was shown";
    // The first character is due 0.1 s after the start and the last 13.9 s:
    // 13.8 s apart, give or take the frame each lands on.
    EXPECT_NEAR(last - first, 13.8, kFrame + 1e-3);
}

TEST(RadioMessage, ThePauseHoldsTheTypingAndAMissionWithoutAMessageShowsNothing) {
    auto radio = [](double at) { return dump(at, "@radioText", "Text", {"text"}); };
    // The pause comes about two seconds into the typing, with the text partly shown. Typing would
    // end near 24.95, and the two paused seconds move that to about 26.95, between the last two
    // readings.
    auto six = playMission(6, {controller(13.0, "pauseGame"), radio(13.5), radio(14.9), controller(15.0, "resumeGame"),
                               radio(26.75), radio(27.2), quit(27.3)});
    ASSERT_EQ(six.status, 0) << six.err;
    const auto shown = dumpsOf(six, "@radioText:Text");
    EXPECT_EQ(shown[0]["text"], shown[1]["text"]) << "nothing is typed while paused";
    const std::string message = "Officer: We got intel that one of our army doctor has been taken as war prisoner, "
                                "we are sending you his coordinates, get him back safely..";
    // 139 characters from about 11.05 s, plus the 2 s pause.
    EXPECT_LT(shown[2]["text"].get<std::string>().size(), message.size());
    EXPECT_EQ(shown[3]["text"], message);

    auto two = playMission(2, {radio(12.0), dump(12.0, "@radioText", "typeWriterEffect", {"fullText"}), quit(12.1)});
    ASSERT_EQ(two.status, 0) << two.err;
    // An empty label alone could mean that typing had not begun; the empty full text below shows
    // there is nothing to type.
    EXPECT_EQ(dumpsOf(two, "@radioText:Text")[0]["text"], "");
    EXPECT_EQ(dumpsOf(two, "@radioText:typeWriterEffect")[0]["fullText"], "");
}

} // namespace
} // namespace game
