/*
 * Starts the engine with the game's own modules, loads the SoldierRange scene before each test and
 * gives tests the means to find objects, fire rounds, move the player and count log lines. Set-up
 * goes from statics to settings to modules to scene, each step resting on the one before. The kill
 * count and the head-shot flag are static and shared by all tests in the process, so they are set
 * here and not left to the scene.
 */
#include "SoldierRange.h"

#include "app/Modules.h"
#include "app/Options.h"
#include "game/state/GameConstants.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneManager.h"

namespace game::test {

// Keeps the base fixture's options and changes only two folders: the scenes come from the test
// data, the prefabs from the game itself, so rounds are the real ones.
fl::EngineOptions SoldierRange::options() {
    fl::EngineOptions o = EngineFixture::options();
    o.scenesDir = std::string(FRONTLINE_SOURCE_DIR) + "/tests/data/soldiers/scenes";
    o.prefabsDir = std::string(FRONTLINE_SOURCE_DIR) + "/prefabs";
    return o;
}

void SoldierRange::SetUp() {
    EngineFixture::SetUp();
    app::registerLibraries();
    GameConstants::enemyDeadCount = 0;
    GameConstants::isHeadshot = false;
    std::string error;
    ASSERT_TRUE(settings_.open(fl::test::tempDir() + "/settings.db", error)) << error;
    // Made current before the modules are installed and the scene is loaded, so that both already
    // find the settings.
    fl::Settings::setCurrent(&settings_);
    app::Options options;
    options.headless = true;
    ASSERT_EQ(app::installModules(engine(), options, error), app::InstallResult::Ok) << error;
    fl::PreparedScene scene;
    ASSERT_TRUE(engine().scenes().prepare("SoldierRange", scene, error)) << error;
    engine().scenes().activate(std::move(scene));
    // One frame, so that the scene's objects are running when the test body begins.
    frame();
}

void SoldierRange::TearDown() {
    engine().shutdown();
    EngineFixture::TearDown();
    // Cleared only after the engine has shut down, so that anything still running during shutdown
    // finds the settings in place.
    fl::Settings::setCurrent(nullptr);
    GameConstants::isHeadshot = false;
}

// Splits at the first slash: "SentryB/body/head" looks for a root named "SentryB" and then for
// "body/head" below it. If several roots share the name, they are tried in turn until one has the
// child.
fl::GameObject& SoldierRange::object(const std::string& path) {
    // Inactive objects too (a soldier switched off after death).
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    fl::GameObject* o = nullptr;
    for (const auto& r : world().roots()) {
        if (r->name() != rootName) continue;
        if (slash == std::string::npos) o = r.get();
        else if (fl::Transform* t = r->transform().find(path.substr(slash + 1))) o = &t->gameObject();
        if (o) break;
    }
    if (!o) {
        ADD_FAILURE() << "no object " << path;
        // The result is a reference and there is nothing to refer to, so the test is ended by an
        // exception after the failure is noted.
        throw std::runtime_error("no object " + path);
    }
    return *o;
}

fl::GameObject& SoldierRange::shoot(const fl::Vec3& from, const fl::Vec3& to) {
    // Only the direction is taken from the second point; the round does not stop there. The two
    // points must differ, since a vector of length zero has no direction.
    fl::GameObject* round = fl::instantiate(fl::PrefabRef{"SniperBullet"}, from, fl::math::lookRotation(glm::normalize(to - from)));
    if (!round) throw std::runtime_error("no SniperBullet prefab");
    return *round;
}

void SoldierRange::placePlayer(const fl::Vec3& at) {
    object("Player").transform().setPosition(at);
    // Without this, a sweep made before the next physics step could still find the player at the
    // old place.
    fl::Physics::syncTransforms();
}

int SoldierRange::count(const std::string& line) const {
    int n = 0;
    // Looks at Info lines only and counts whole lines that match exactly, over all that the log
    // has gathered so far.
    for (const auto& l : logged(fl::LogLevel::Info))
        if (l == line) ++n;
    return n;
}

} // namespace game::test
