#include "RifleRange.h"

#include "app/Modules.h"
#include "app/Options.h"
#include "game/state/GameConstants.h"
#include "game/weapons/AS_Bullet.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"

#include <stdexcept>

namespace game::test {

fl::EngineOptions RifleRange::options() {
    fl::EngineOptions o = EngineFixture::options();
    o.scenesDir = std::string(FRONTLINE_SOURCE_DIR) + "/tests/data/weapons/scenes";
    o.prefabsDir = std::string(FRONTLINE_SOURCE_DIR) + "/prefabs";
    return o;
}

void RifleRange::SetUp() {
    EngineFixture::SetUp();
    app::registerLibraries();
    GameConstants::enemyDeadCount = 0;
    GameConstants::isHeadshot = false;
    std::string error;
    ASSERT_TRUE(settings_.open(fl::test::tempDir() + "/settings.db", error)) << error;
    fl::Settings::setCurrent(&settings_);
    app::Options options;
    options.headless = true;
    ASSERT_EQ(app::installModules(engine(), options, error), app::InstallResult::Ok) << error;
    fl::PreparedScene scene;
    ASSERT_TRUE(engine().scenes().prepare("RifleRange", scene, error)) << error;
    engine().scenes().activate(std::move(scene));
    frame();
}

void RifleRange::TearDown() {
    engine().shutdown();
    EngineFixture::TearDown();
    fl::Settings::setCurrent(nullptr);
    GameConstants::isHeadshot = false;
}

fl::GameObject& RifleRange::object(const std::string& path) {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (const auto& r : world().roots()) {
        if (r->name() != rootName) continue;
        if (slash == std::string::npos) return *r;
        if (fl::Transform* t = r->transform().find(path.substr(slash + 1))) return t->gameObject();
    }
    ADD_FAILURE() << "no object " << path;
    throw std::runtime_error("no object " + path);
}

void RifleRange::tapButton(const std::string& name) {
    input().pressButton(name, fl::input_source::kScript);
    frame();
    input().releaseButton(name, fl::input_source::kScript);
}

void RifleRange::tapKey(const std::string& name) {
    input().pressKey(name, fl::input_source::kScript);
    frame();
    input().releaseKey(name, fl::input_source::kScript);
}

fl::Camera& RifleRange::view() { return component<fl::Camera>("Player/PlayerCamera"); }

Gun& RifleRange::sniper() {
    handler().SwitchGun(2);
    advance(1.0);
    return gun("SniperRifle");
}

int RifleRange::roundsInFlight() {
    int n = 0;
    for (const AS_Bullet* b : world().findObjectsOfType<AS_Bullet>())
        if (b->gameObject().activeInHierarchy()) ++n;
    return n;
}

int RifleRange::count(const std::string& line) const {
    int n = 0;
    for (const auto& l : logged(fl::LogLevel::Info))
        if (l == line) ++n;
    return n;
}

} // namespace game::test
