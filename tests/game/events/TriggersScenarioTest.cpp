// The objective and hazard points, each in a small scene of its own played
// headless: the player is walked into trigger volumes by script and what
// happened is read back from the trace.
#include "PointScene.h"

#include <gtest/gtest.h>

namespace game::pointscene {
namespace {

// The same component acts differently by the object's tag, so `tag` picks the behavior under test
// and `fields` supplies what that behavior needs. `fields` is a copy, and its type and gpm are set
// here whatever the caller put in.
Json point(const char* name, const char* id, const char* tag, Json position, Json fields) {
    fields["type"] = "DestinationPoint";
    fields["gpm"] = "@gpm";
    return triggerBox(name, id, tag, position, Json::array({fields}));
}

// A bare object without components: its active flag is all a test reads from it, to see whether a
// point switched it on or off.
Json marker(const char* name, const char* id, bool active = true) {
    Json o = {{"name", name}, {"id", id}};
    if (!active) o["active"] = false;
    return o;
}

// A crouching soldier far from the player, with the second detection
// volume the tank's guard posts switch.
Json tank() {
    // The prefab brings EnemyAICrouch, and the PlayerDetect listed here is added beside it, so
    // tests can dump both from one object.
    return Json::parse(R"({"prefab": "EnemyCrouch", "id": "tank", "name": "Tank",
        "transform": {"position": [0, 0, 80], "rotation": [0, 180, 0]},
        "components": [{"type": "PlayerDetect"}]})");
}

// A component dump is found under "@id:Component", a dump of the whole object under "@id" alone.
// `i` counts the dumps of that target in script order, from 0.
bool enabledOf(const RunResult& r, const std::string& target, std::size_t i) {
    return dumpsOf(r, target).at(i)["enabled"].get<bool>();
}

// Both posts have the same tag and fields, so what an entry does depends on what earlier entries
// left behind, not on which post it is. The three entries, at 0.5, 1.5 and 2.5, switch off, on and
// off again.
TEST(DestinationPointScenario, TwoGuardPostsSwitchTheTankOffThenOnAndTheSecondPostStays) {
    const Json fields = {{"Tank", "@tank"}, {"nextDes", "@nextDes"}};
    // The walk back to z -20 at 2.0 matters: the player still stands in the second post, and only
    // leaving it makes 2.5 a new entry.
    auto r = playEventScene("GuardPosts", {tank(), marker("NextDes", "nextDes"),
                                           point("PostA", "postA", "Action", {-10, 1, 0}, fields),
                                           point("PostB", "postB", "Action", {10, 1, 0}, fields)},
                            {walkTo(0.5, {-10, 0, 0}), dump(0.7, "@tank", "EnemyAICrouch", {"enabled"}),
                             dump(0.7, "@tank", "PlayerDetect", {"enabled"}), dump(0.7, "@postA"),
                             dumpStatic(0.7, {"entryCheck"}), walkTo(1.0, {0, 0, -20}), walkTo(1.5, {10, 0, 0}),
                             dump(1.7, "@tank", "EnemyAICrouch", {"enabled"}), dump(1.7, "@tank", "PlayerDetect", {"enabled"}),
                             dump(1.7, "@nextDes"), dump(1.7, "@postB"), dumpStatic(1.7, {"entryCheck"}),
                             walkTo(2.0, {0, 0, -20}), walkTo(2.5, {10, 0, 0}),
                             dump(2.7, "@tank", "EnemyAICrouch", {"enabled"}), dump(2.7, "@postB"), quit(3.0)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(enabledOf(r, "@tank:EnemyAICrouch", 0));
    EXPECT_FALSE(enabledOf(r, "@tank:PlayerDetect", 0));
    EXPECT_FALSE(dumpsOf(r, "@postA")[0]["active"]) << "the first post removes itself";
    // This flag is static and so shared by the posts: true after the switch-off, false again after
    // the switch-on below.
    EXPECT_TRUE(dumpsOf(r, "GameConstants")[0]["entryCheck"]);

    EXPECT_TRUE(enabledOf(r, "@tank:EnemyAICrouch", 1));
    EXPECT_TRUE(enabledOf(r, "@tank:PlayerDetect", 1));
    // The marker started active, so the second post has switched it off.
    EXPECT_FALSE(dumpsOf(r, "@nextDes")[0]["active"]);
    EXPECT_TRUE(dumpsOf(r, "@postB")[0]["active"]) << "switching back on leaves the post in place";
    EXPECT_FALSE(dumpsOf(r, "GameConstants")[1]["entryCheck"]);

    EXPECT_FALSE(enabledOf(r, "@tank:EnemyAICrouch", 2)) << "the post that stayed switches the tank off again";
    EXPECT_FALSE(dumpsOf(r, "@postB")[1]["active"]);
    // One line for each switch-off, at 0.5 and 2.5, and one of the other kind for the switch-on at
    // 1.5.
    EXPECT_EQ(timesOf(r, "chaek").size(), 2u);
    EXPECT_EQ(timesOf(r, "chaek2").size(), 1u);
}

TEST(DestinationPointScenario, ObjectivePointsClearRevealAndMoveOn) {
    // The points stand in a row 10 m apart with boxes 2 m wide, so each walk puts the player in
    // one point at most. The untagged point is entered first, while the objective is still
    // uncleared, or its doing nothing could not be seen.
    auto r = playEventScene(
        "ObjectivePoints",
        {marker("Hidden", "hidden", false), marker("NextDes", "nextDes", false),
         point("End", "end", "End", {-20, 1, 0}, Json::object()), point("Finish", "finish", "Finish", {-10, 1, 0}, Json::object()),
         point("Interactable", "interactable", "Interactable", {0, 1, 0}, {{"objToDestroy", {"@hidden"}}}),
         point("Sno", "sno", "sno", {10, 1, 0}, {{"nextDes", "@nextDes"}}),
         triggerBox("Untagged", nullptr, "Untagged", {20, 1, 0},
                    Json::array({{{"type", "DestinationPoint"}, {"gpm", "@gpm"}}}))},
        {walkTo(0.3, {20, 0, 0}), dumpStatic(0.5, {"firstObjectiveCleared"}), walkTo(0.6, {-20, 0, 0}),
         dumpStatic(0.8, {"firstObjectiveCleared"}), walkTo(0.9, {0, 0, -20}), walkTo(1.0, {-20, 0, 0}),
         walkTo(1.2, {-10, 0, 0}), walkTo(1.4, {0, 0, 0}), walkTo(1.6, {10, 0, 0}), dump(1.8, "@end"),
         dump(1.8, "@finish"), dump(1.8, "@hidden"), dump(1.8, "@interactable"), dump(1.8, "@sno"),
         dump(1.8, "@nextDes"), dumpStatic(1.8, {"firstObjectiveCleared"}), quit(2.0)});
    ASSERT_EQ(r.status, 0) << r.err;
    // Three dumps in order: at 0.5 after the untagged point, at 0.8 after the first entry into
    // End, and at 1.8 after every walk.
    const auto cleared = dumpsOf(r, "GameConstants");
    EXPECT_FALSE(cleared[0]["firstObjectiveCleared"]) << "a point with no behaviour tag does nothing";
    EXPECT_TRUE(cleared[1]["firstObjectiveCleared"]);
    EXPECT_TRUE(cleared[2]["firstObjectiveCleared"]) << "entering again keeps it cleared";
    // End and Finish stay in place, while the Interactable and sno points below switch themselves
    // off once used.
    EXPECT_TRUE(dumpsOf(r, "@end")[0]["active"]);
    EXPECT_TRUE(dumpsOf(r, "@finish")[0]["active"]);
    // Despite the field's name, an Interactable point switches the objects in objToDestroy on.
    EXPECT_TRUE(dumpsOf(r, "@hidden")[0]["active"]);
    EXPECT_FALSE(dumpsOf(r, "@interactable")[0]["active"]);
    EXPECT_FALSE(dumpsOf(r, "@sno")[0]["active"]);
    EXPECT_TRUE(dumpsOf(r, "@nextDes")[0]["active"]);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(r.errors().empty()) << r.errors().front();
}

// The empty box is entered first, at 0.3, so the friends can be seen still inactive before the
// real box is entered at 0.6.
TEST(DestinationPointScenario, TheAmbushBoxAlertsItsSoldiersAndBringsTheFriendsIn) {
    auto soldier = [](const char* id, double x) {
        // With moveOnStart off, the soldier does not set off along a path by himself and stays
        // where the test puts him.
        Json s = Json::parse(R"({"prefab": "EnemySoldier", "transform": {"rotation": [0, 180, 0]},
            "overrides": {"": {"SplineMover": {"moveOnStart": false}}}})");
        s["id"] = id;
        s["name"] = id;
        // Adds the position beside the rotation parsed above, which is kept.
        s["transform"]["position"] = {x, 0, 90};
        return s;
    };
    auto r = playEventScene("Ambush",
                            {soldier("s1", -5), soldier("s2", 5),
                             point("Box", "box", "box", {0, 1, 0}, {{"objToDestroy", {"@s1", "@s2"}}}),
                             point("EmptyBox", "emptyBox", "box", {10, 1, 0}, {{"objToDestroy", Json::array()}})},
                            {walkTo(0.3, {10, 0, 0}), dump(0.5, "@emptyBox"), dump(0.5, "@level2Friends"),
                             walkTo(0.6, {0, 0, 0}), dump(0.8, "@s1", "EnemyAI", {"playerDetected", "fellowDetected"}),
                             dump(0.8, "@s2", "EnemyAI", {"playerDetected", "fellowDetected"}), dump(0.8, "@level2Friends"),
                             dump(0.8, "@box"), quit(1.0)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(dumpsOf(r, "@emptyBox")[0]["active"]) << "nobody to alert: the box stays";
    EXPECT_FALSE(dumpsOf(r, "@level2Friends")[0]["active"]);
    // Both soldiers are checked, so alerting only the first in the list would fail.
    for (const char* s : {"@s1:EnemyAI", "@s2:EnemyAI"}) {
        EXPECT_TRUE(dumpsOf(r, s)[0]["playerDetected"]) << s;
        // The soldier takes the alert on his next step and calls his fellows.
        EXPECT_TRUE(dumpsOf(r, s)[0]["fellowDetected"]) << s;
    }
    // The base scene holds the friends inactive and the dump at 0.5 confirmed it, so the box
    // brought them in.
    EXPECT_TRUE(dumpsOf(r, "@level2Friends")[1]["active"]);
    EXPECT_FALSE(dumpsOf(r, "@box")[0]["active"]);
}

TEST(DestinationPointScenario, TheBasketWarnsThenThrowsItsDebrisThreeSecondsLaterAndRemovesItTwoAfterThat) {
    // The debris is kinematic, so it hangs at height 3 until the blast releases it, and at x 30 it
    // is well away from the player's walk.
    Json debris = Json::parse(R"({"name": "Debris", "id": "debris", "transform": {"position": [30, 3, 0]},
        "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]})");
    auto r = playEventScene(
        "Basket",
        {debris, marker("Dummy", "dummy", false), marker("NextDes", "nextDes", false),
         point("Basket", "basket", "basket", {0, 1, 0},
               {{"dummy", "@dummy"}, {"nextDes", "@nextDes"}, {"objToDestroy", {"@debris"}}})},
        {walkTo(0.5, {0, 0, 0}), dump(0.6, "@dialogText", "Text", {"text"}), dump(0.6, "@dummy"), dump(0.6, "@basket"),
         dump(3.45, "@nextDes"), dump(3.45, "@debris", "Rigidbody", {"isKinematic"}), dump(3.6, "@nextDes"),
         dump(3.6, "@dummy"), dump(3.6, "@debris", "Rigidbody", {"isKinematic"}), dump(5.4, "@debris"),
         dump(5.7, "@debris"), quit(6.0)});
    EXPECT_EQ(dumpsOf(r, "@dialogText:Text")[0]["text"], "Go Away!!");
    // The marker is on only between the warning and the blast: active at 0.6, inactive again at
    // 3.6.
    EXPECT_TRUE(dumpsOf(r, "@dummy")[0]["active"]);
    EXPECT_FALSE(dumpsOf(r, "@basket")[0]["active"]);
    EXPECT_FALSE(dumpsOf(r, "@nextDes")[0]["active"]) << "just before the blast";
    EXPECT_TRUE(dumpsOf(r, "@debris:Rigidbody")[0]["isKinematic"]);
    EXPECT_TRUE(dumpsOf(r, "@nextDes")[1]["active"]);
    EXPECT_FALSE(dumpsOf(r, "@dummy")[1]["active"]);
    EXPECT_FALSE(dumpsOf(r, "@debris:Rigidbody")[1]["isKinematic"]) << "physics throws it";
    const auto fallen = dumpsOf(r, "@debris");
    // Two dumps were asked for, but the one at 5.7 finds no object and leaves no record, so one
    // remains, from 5.4.
    ASSERT_EQ(fallen.size(), 1u) << "gone 2 s after the blast";
    EXPECT_LT(fallen[0]["position"][1].get<double>(), 3.0) << "it fell";
    // That failed dump is the single error expected, and its text must name the debris.
    ASSERT_EQ(r.errors().size(), 1u);
    EXPECT_NE(r.errors()[0].find("debris"), std::string::npos) << r.errors()[0];
}

// The warning at 0.5 puts the blast at about 5.5. The player enters again at 1.5, while it is
// pending, and at 6.3, after it; neither entry may warn again.
TEST(DestinationPointScenario, TheTankWarningShowsOnceAndFiveSecondsLaterTheTankAndItsGunnerAreGone) {
    Json gunner = Json::parse(R"({"prefab": "EnemyCrouch", "id": "gunner", "name": "Gunner",
        "transform": {"position": [6, 0, 80], "rotation": [0, 180, 0]}})");
    // Overwrites the warning once it has been dumped, so a second warning would show as a change
    // from "read".
    const Json setText = {{"at", 1.0}, {"do", "set"}, {"object", "@dialogText"}, {"component", "Text"},
                          {"field", "text"}, {"value", "read"}};
    // For this tag nextDes names the gunner who dies with the tank, not a marker to switch on.
    auto r = playEventScene(
        "TankWarning",
        {tank(), gunner, marker("Dummy", "dummy", false),
         point("Fire", "fire", "fire", {0, 1, 0}, {{"Tank", "@tank"}, {"dummy", "@dummy"}, {"nextDes", "@gunner"}})},
        {walkTo(0.5, {0, 0, 0}), dump(0.6, "@dialogText", "Text", {"text"}), setText, walkTo(1.2, {0, 0, -20}),
         walkTo(1.5, {0, 0, 0}), dump(5.4, "@dummy"), dump(5.4, "@tank"), dump(5.6, "@dummy"), dump(5.7, "@tank"),
         dump(5.6, "@gunner", "EnemyAICrouch", {"isDead"}), dumpStatic(5.6, {"enemyDeadCount"}),
         walkTo(6.0, {0, 0, -20}), walkTo(6.3, {0, 0, 0}), dump(6.5, "@dialogText", "Text", {"text"}),
         dump(6.5, "@fire"), quit(7.0)});
    const auto text = dumpsOf(r, "@dialogText:Text");
    EXPECT_EQ(text[0]["text"], "Go Away from this tank !!");
    // Index 1 is the dump at 6.5, after both further entries.
    EXPECT_EQ(text[1]["text"], "read") << "neither entering again before nor after the blast warns again";
    // Inactive at 5.4 and active at 5.6, which places the blast between the two.
    EXPECT_FALSE(dumpsOf(r, "@dummy")[0]["active"]);
    EXPECT_TRUE(dumpsOf(r, "@dummy")[1]["active"]);
    EXPECT_TRUE(dumpsOf(r, "@gunner:EnemyAICrouch")[0]["isDead"]) << "100 damage kills";
    // The tank is an EnemyCrouch as well, yet only the gunner adds to the count.
    EXPECT_EQ(dumpsOf(r, "GameConstants")[0]["enemyDeadCount"], 1);
    EXPECT_TRUE(dumpsOf(r, "@fire")[0]["active"]) << "the warning point stays";
    // The dump at 5.4 still finds the tank and the one at 5.7 does not, which is also the one
    // error expected below.
    EXPECT_EQ(dumpsOf(r, "@tank").size(), 1u) << "the tank is destroyed";
    ASSERT_EQ(r.errors().size(), 1u) << "only the dump of the destroyed tank fails";
    EXPECT_NE(r.errors()[0].find("tank"), std::string::npos) << r.errors()[0];
}

} // namespace
} // namespace game::pointscene
