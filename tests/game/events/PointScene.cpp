/*
 * Turns a few objects and timed actions into a complete headless run. playEventScene joins the
 * test's objects to the shared base, writes the scene to a temporary folder and hands it to
 * playScript with the actions. What happened comes back only in the RunResult, from which timesOf
 * and progression pick the game times of log lines and analytics records.
 */
#include "PointScene.h"

#include "support/EngineFixture.h"

#include <filesystem>
#include <fstream>

namespace game::pointscene {

// Objects refer to each other as "@id", also ahead of their place in the list: the controller
// comes first and names the player, who comes last. A test's own objects must not reuse these ids.
// The player's capsule is 1.8 high with its center at 0.9, so it reaches from his feet up and
// meets trigger boxes centered at height 1.
std::vector<Json> eventSceneBase() {
    return {
        Json::parse(R"({"name": "GamePlayManager", "id": "gpm", "components": [{"type": "GamePlayManager",
            "currentPlayer": "@playerBody", "player": "@player", "BS": "@bloodSplash", "healthBar": "@healthBar",
            "mainCanvas": "@mainCanvas", "miniMapCanvas": "@miniMapCanvas", "levelFailPanel": "@levelFailPanel",
            "levelCompletePanel": "@levelCompletePanel", "rateUsPanel": "@rateUsPanel", "lm": "@lm",
            "healthBarAmount": "@healthBarAmount", "enemyCounter": "@enemyCounter", "dialogScript": "@dialogScript",
            "bombSmoke": "prefab:BombSmoke", "fogSmoke": "prefab:FogSmoke"}]})"),
        Json::parse(R"({"name": "LevelManager", "id": "lm", "components": [{"type": "LevelManager", "enabled": false,
            "gpm": "@gpm", "level2Friends": "@level2Friends"}]})"),
        Json::parse(R"({"name": "Level2Friends", "id": "level2Friends", "active": false})"),
        Json::parse(R"({"name": "HUD", "id": "mainCanvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Health", "id": "healthBar", "components": [{"type": "Slider", "minValue": 0, "maxValue": 100, "value": 100}]},
            {"name": "Packs", "id": "healthBarAmount", "components": [{"type": "Text"}]},
            {"name": "Kills", "id": "enemyCounter", "components": [{"type": "Text"}]}]})"),
        Json::parse(R"({"name": "MiniMap", "id": "miniMapCanvas", "components": [{"type": "Canvas", "sortingOrder": 1}]})"),
        Json::parse(R"({"name": "Overlay", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
            {"name": "Blood", "id": "bloodSplash", "components": [{"type": "Image", "color": [0.7, 0, 0, 0]},
                                                                 {"type": "bloodSplash", "fadeImg": "@bloodSplash"}]},
            {"name": "LevelFailPanel", "id": "levelFailPanel", "active": false},
            {"name": "LevelCompletePanel", "id": "levelCompletePanel", "active": false},
            {"name": "RateUsPanel", "id": "rateUsPanel", "active": false}]})"),
        Json::parse(R"({"name": "Dialog", "components": [{"type": "Canvas", "sortingOrder": 3}], "children": [
            {"name": "ObjectiveBox", "id": "dialogScript",
             "components": [{"type": "DialogScript", "dialogText": "@dialogText", "gpm": "@gpm"}],
             "children": [{"name": "Text", "id": "dialogText", "components": [{"type": "Text"}]},
                          {"name": "Card", "components": [{"type": "Animator", "parameters": [{"name": "complete"}]}]}]}]})"),
        Json::parse(R"({"name": "Player", "id": "player", "transform": {"position": [0, 0, -20]}, "children": [
            {"name": "PlayerBody", "id": "playerBody", "tag": "Player",
             "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                            {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}]}]})"),
    };
}

// `components` is a copy, so adding the collider leaves the caller's list alone; it must be an
// array. With the default size, a box at {0, 1, 0} covers x and z from -1 to 1 and y from 0 to 2.
Json triggerBox(const char* name, const char* id, const char* tag, Json position, Json components, Json size) {
    components.push_back({{"type", "BoxCollider"}, {"isTrigger", true}, {"size", size}});
    Json o = {{"name", name}, {"tag", tag}, {"transform", {{"position", position}}}, {"components", components}};
    // A null id leaves the key out, for objects that nothing refers to.
    if (id) o["id"] = id;
    return o;
}

// `name` also names the scene file and the script, so two runs with the same name in one temporary
// folder replace each other's files.
RunResult playEventScene(const std::string& name, const std::vector<Json>& objects, const std::vector<Json>& actions,
                         std::vector<std::string> extraArgs) {
    Json scene = {{"name", name}, {"objects", eventSceneBase()}};
    for (const auto& o : objects) scene["objects"].push_back(o);
    const std::string dir = fl::test::tempDir() + "/event-scenes";
    // An ofstream does not create folders; without this the scene would silently not be written.
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the game reads it.
    std::ofstream(dir + "/" + name + ".scene.json") << scene.dump(1);
    std::vector<std::string> args = {"--scene", name, "--scenes", dir};
    for (auto& a : extraArgs) args.push_back(a);
    return fl::test::playScript(actions, args, name + ".script.json");
}

// Moves the body rather than its parent "@player", since the body carries the collider and the
// "Player" tag.
Json walkTo(double at, Json position) { return fl::test::move(at, "@playerBody", std::move(position)); }

std::vector<double> timesOf(const RunResult& r, const std::string& message) {
    std::vector<double> out;
    // The whole message must match: asking for "player triggered" does not count "player triggered
    // True". Times keep the order of the trace, and no match gives an empty list.
    for (const auto& rec : r.records("log"))
        if (rec["message"] == message) out.push_back(rec["time"].get<double>());
    return out;
}

std::vector<double> progression(const RunResult& r, const std::string& status) {
    std::vector<double> out;
    for (const auto& rec : r.records("analytics"))
        if (rec.value("status", "") == status) out.push_back(rec["time"].get<double>());
    return out;
}

} // namespace game::pointscene
