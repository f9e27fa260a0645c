// One frame of a populated mission, headless: the gameplay scene with its
// HUD, minimap and player in the first mission's place, its own soldiers
// and sixteen more, alerted, of all three kinds (six standing, five
// crouching, five changing position between covers) on the ground in front
// of the player's vantage, on the mission's navigation mesh, with their
// physics bodies, animators and rifles. They fire, but their shots do not
// hurt and the countdown is set long, so the mission stays in play for the
// whole run. The soldiers counter is how many were in play at the end.
#include "GameBench.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using namespace fl;

constexpr double kFrame = 1.0 / 60.0; // s of real time per frame
constexpr int kWarmUpFrames = 60;
constexpr int kStanding = 6;
constexpr int kCrouching = 5;
constexpr int kChanging = 5;
constexpr float kNearest = 40.0f; // m from the player to the nearest soldier
constexpr float kDepth = 15.0f;   // m over which the soldiers are spread outwards
constexpr float kSpread = 1.2f;   // radians of the fan they stand in, ahead of the player

// Where the first mission's player starts (its marker "start1"), on the ground.
Vec3 firstStart(const Json& node) {
    if (node.is_object()) {
        if (node.value("id", "") == "start1" && node.contains("transform")) {
            const Json& p = node["transform"]["position"];
            return {p[0].get<float>(), 0.0f, p[2].get<float>()};
        }
        for (const auto& [key, value] : node.items())
            if (value.is_structured()) {
                const Vec3 found = firstStart(value);
                if (!std::isnan(found.x)) return found;
            }
    } else if (node.is_array()) {
        for (const Json& value : node) {
            const Vec3 found = firstStart(value);
            if (!std::isnan(found.x)) return found;
        }
    }
    return Vec3(std::nanf(""));
}

Vec3 start{0, 0, 0};

Json transformAt(const Vec3& p) {
    const float facing = std::atan2(start.x - p.x, start.z - p.z) * math::kRad2Deg; // towards the player
    return {{"position", {p.x, p.y, p.z}}, {"rotation", {0, facing, 0}}};
}

Json soldier(const char* prefab, const char* kind, int i, const Vec3& at, Json aiFields) {
    aiFields["playerDetected"] = true;
    aiFields["alertCheck"] = true;
    Json own = {{kind, aiFields}, {"SphereCollider", {{"enabled", false}}}};
    if (std::string(prefab) == "EnemySoldier") own["SplineMover"] = {{"moveOnStart", false}};
    return {{"prefab", prefab},
            {"name", std::string(prefab) + std::to_string(i)},
            {"transform", transformAt(at)},
            {"overrides", {{"", own}, {"Rifle", {{"MuzzleFire", {{"amount", 0}}}}}}}};
}

std::string populatedMission() {
    Json scene;
    std::string error;
    SceneReader::readFile(std::string(FRONTLINE_SOURCE_DIR) + "/scenes/GamePlay.scene.json", scene, error);
    start = firstStart(scene);
    if (std::isnan(start.x)) start = Vec3(0, 0, 0);
    const int total = kStanding + kCrouching + kChanging;
    // The missions look down +z from their start.
    auto spot = [total](int i, float near = kNearest) {
        const float a = kSpread * (static_cast<float>(i) / static_cast<float>(total - 1) - 0.5f);
        const float r = near + kDepth * static_cast<float>(i % 4) / 3.0f;
        return start + Vec3(r * std::sin(a), 0.0f, r * std::cos(a));
    };
    // Three covers and a hiding place for those who change position.
    const char* covers[] = {"cover1", "cover2", "cover3", "hide"};
    for (int k = 0; k < 4; ++k) {
        const Vec3 p = spot(k * 5, kNearest * 0.6f);
        scene["objects"].push_back({{"prefab", "CoverPoint"}, {"id", covers[k]}, {"name", covers[k]}, {"transform", transformAt(p)}});
    }
    int i = 0;
    for (int n = 0; n < kStanding; ++n, ++i) scene["objects"].push_back(soldier("EnemySoldier", "EnemyAI", i, spot(i), Json::object()));
    for (int n = 0; n < kCrouching; ++n, ++i)
        scene["objects"].push_back(soldier("EnemyCrouch", "EnemyAICrouch", i, spot(i), Json::object()));
    for (int n = 0; n < kChanging; ++n, ++i)
        scene["objects"].push_back(soldier("EnemyPosChanger", "EnemyAIPOSChanger", i, spot(i),
                                           {{"des1", "@cover1"}, {"des2", "@cover2"}, {"des3", "@cover3"}, {"hide", "@hide"}}));
    const auto dir = std::filesystem::temp_directory_path() / "frontline-bench-mission";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "GamePlay.scene.json") << scene.dump();
    return (dir / "scenes").string();
}

void BM_MissionFrame(benchmark::State& state) {
    const std::string scenes = populatedMission();
    bench::GameEngine game(bench::gameOptions(scenes));
    if (!game.install(state, std::filesystem::path(scenes).parent_path() / "settings.db") || !game.play(state, "GamePlay"))
        return;
    Engine& engine = game.engine;
    std::string& error = game.error;
    // A countdown long enough that the mission never runs out of time here.
    struct NoRefs : LoadContext {
        GameObject* resolveObject(const std::string&, std::string&) override { return nullptr; }
        bool checkPrefab(const std::string&, std::string&) override { return false; }
    } noRefs;
    engine.frame(kFrame);
    if (const TypeInfo* timer = Registry::global().find("Timer"))
        for (Component* c : engine.world().componentsOfType(*timer, true))
            timer->findField("timeLeft")->set(c, Json(1e9), noRefs, error);
    for (int i = 0; i < kWarmUpFrames; ++i) engine.frame(kFrame);
    for (auto _ : state) engine.frame(kFrame);
    int soldiers = 0;
    for (const char* kind : {"EnemyAI", "EnemyAICrouch", "EnemyAIPOSChanger"})
        if (const TypeInfo* t = Registry::global().find(kind)) soldiers += static_cast<int>(engine.world().componentsOfType(*t, true).size());
    state.counters["soldiers"] = soldiers; // those still in play when the run ends
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMicrosecond);

} // namespace
