/*
 * Plays a scene from the test data inside the test's own engine. SetUp opens the settings and
 * installs the modules, which must come before load prepares and activates a scene; object and
 * place then find and move things by path. Trace records pile up in traced as frames run, for
 * checks afterwards.
 */
#include "EventsScene.h"

#include "app/Modules.h"
#include "app/Options.h"
#include "game/state/GameConstants.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <stdexcept>

namespace game::test {

fl::EngineOptions EventsScene::options() {
    fl::EngineOptions o = EngineFixture::options();
    o.scenesDir = std::string(FRONTLINE_SOURCE_DIR) + "/tests/data/events/scenes";
    o.prefabsDir = std::string(FRONTLINE_SOURCE_DIR) + "/prefabs";
    return o;
}

void EventsScene::SetUp() {
    EngineFixture::SetUp();
    app::registerLibraries();
    // A static outlives the test that changed it, so it is reset both here and in TearDown.
    GameConstants::checkGT = false;
    std::string error;
    ASSERT_TRUE(settings_.open(fl::test::tempDir() + "/settings.db", error)) << error;
    fl::Settings::setCurrent(&settings_);
    app::Options options;
    options.headless = true;
    ASSERT_EQ(app::installModules(engine(), options, error), app::InstallResult::Ok) << error;
    engine().trace().setObserver([this](const fl::Json& r) { traced.push_back(r); });
}

void EventsScene::TearDown() {
    // The settings stay current through shutdown, and the pointer is cleared only after the base
    // fixture is down.
    engine().shutdown();
    EngineFixture::TearDown();
    fl::Settings::setCurrent(nullptr);
    GameConstants::checkGT = false;
}

void EventsScene::load(const std::string& scene) {
    fl::PreparedScene prepared;
    std::string error;
    if (!engine().scenes().prepare(scene, prepared, error)) {
        // ADD_FAILURE only records the failure; the throw is what stops the test from going on
        // without a scene.
        ADD_FAILURE() << error;
        throw std::runtime_error(error);
    }
    engine().scenes().activate(std::move(prepared));
}

fl::GameObject& EventsScene::object(const std::string& path) {
    // "A/B/C" looks for root "A" and then "B/C" below it; with no slash, substr(0, npos) takes the
    // whole path as the root name.
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    fl::GameObject* o = nullptr;
    auto search = [&](std::span<const std::unique_ptr<fl::GameObject>> roots) {
        for (const auto& r : roots) {
            if (o || r->name() != rootName) continue;
            if (slash == std::string::npos) o = r.get();
            else if (fl::Transform* t = r->transform().find(path.substr(slash + 1))) o = &t->gameObject();
        }
    };
    search(world().roots());
    search(world().persistentRoots());
    if (!o) {
        ADD_FAILURE() << "no object " << path;
        throw std::runtime_error("no object " + path);
    }
    return *o;
}

void EventsScene::place(const std::string& path, const fl::Vec3& at) {
    object(path).transform().setPosition(at);
    fl::Physics::syncTransforms();
}

std::vector<std::string> EventsScene::loggedOf(const std::vector<std::string>& lines) const {
    std::vector<std::string> out;
    // The result follows the order of the log, repeats included, not the order of `lines`.
    for (const auto& l : logged(fl::LogLevel::Info))
        if (std::find(lines.begin(), lines.end(), l) != lines.end()) out.push_back(l);
    return out;
}

} // namespace game::test
