/*
 * Sets up a full headless game for each test and gives it ways to load scenes, find and move
 * objects, and search the log. The base fixture builds the engine from the options given here; the
 * settings store is then made current before the modules are installed, and stays so until the
 * engine is destroyed. Failed lookups throw, so callers get a valid reference or none.
 */
#include "support/GameScene.h"

#include "app/Modules.h"
#include "app/Options.h"
#include "game/state/GameConstants.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <span>

namespace game::test {
namespace {

// These are static and outlive the engine, so they are reset on both sides of a test.
void restGameFlags() {
    GameConstants::enemyDeadCount = 0;
    GameConstants::isHeadshot = false;
    GameConstants::checkGT = false;
}

} // namespace

fl::EngineOptions GameScene::options() {
    fl::EngineOptions o = EngineFixture::options();
    o.scenesDir = std::string(FRONTLINE_TEST_DATA) + "/" + scenes_;
    o.prefabsDir = std::string(FRONTLINE_SOURCE_DIR) + "/prefabs";
    return o;
}

void GameScene::SetUp() {
    EngineFixture::SetUp();
    app::registerLibraries();
    restGameFlags();
    std::string error;
    // A failed assertion returns from SetUp at once; gtest then skips the test body but still
    // calls TearDown.
    ASSERT_TRUE(settings_.open(fl::test::tempDir() + "/settings.db", error)) << error;
    fl::Settings::setCurrent(&settings_);
    app::Options options;
    options.headless = true;
    ASSERT_EQ(app::installModules(engine(), options, error), app::InstallResult::Ok) << error;
    engine().trace().setObserver([this](const fl::Json& r) { traced.push_back(r); });
}

void GameScene::TearDown() {
    engine().shutdown();
    EngineFixture::TearDown();
    fl::Settings::setCurrent(nullptr);
    restGameFlags();
}

void GameScene::load(const std::string& scene) {
    fl::PreparedScene prepared;
    std::string error;
    // fail throws, so a scene that could not be prepared is never activated.
    if (!engine().scenes().prepare(scene, prepared, error)) fail(error);
    engine().scenes().activate(std::move(prepared));
}

// For "Hud/Panel/Text" the root name is "Hud" and the root's transform is asked for "Panel/Text";
// without a slash the root itself is the answer.
fl::GameObject& GameScene::object(const std::string& path) {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    fl::GameObject* o = nullptr;
    auto search = [&](std::span<const std::unique_ptr<fl::GameObject>> roots) {
        for (const auto& r : roots) {
            // The first match wins, scene roots before persistent ones. A root of the right name
            // that lacks the child does not end the search.
            if (o || r->name() != rootName) continue;
            if (slash == std::string::npos) o = r.get();
            else if (fl::Transform* t = r->transform().find(path.substr(slash + 1))) o = &t->gameObject();
        }
    };
    search(world().roots());
    search(world().persistentRoots());
    if (!o) fail("no object " + path);
    return *o;
}

void GameScene::place(const std::string& path, const fl::Vec3& at) {
    object(path).transform().setPosition(at);
    fl::Physics::syncTransforms();
}

int GameScene::count(const std::string& line) const {
    const auto lines = logged(fl::LogLevel::Info);
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Keeps the log's order and repeats: a log of A, B, A searched for {B, A} gives A, B, A.
std::vector<std::string> GameScene::loggedOf(const std::vector<std::string>& lines) const {
    std::vector<std::string> out;
    for (const auto& l : logged(fl::LogLevel::Info))
        if (std::find(lines.begin(), lines.end(), l) != lines.end()) out.push_back(l);
    return out;
}

} // namespace game::test
