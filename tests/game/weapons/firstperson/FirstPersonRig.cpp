#include "FirstPersonRig.h"

#include "app/Modules.h"
#include "app/Options.h"
#include "game/state/GameConstants.h"
#include "platform/core/World.h"
#include "platform/fpkit/FPGlobal.h"
#include "platform/fpkit/FPMarkManager.h"
#include "platform/fpkit/PlayerInventory.h"
#include "platform/fpkit/FPPlayerShooter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"

namespace game::test {

void FirstPersonRig::SetUp() {
    EngineFixture::SetUp();
    app::registerLibraries();
    fl::FPGlobal::reset();
    fl::FPMarkManager::clear();
    GameConstants::enemyDeadCount = 0;
    GameConstants::isHeadshot = false;
    std::string error;
    ASSERT_TRUE(settings_.open(fl::test::tempDir() + "/settings.db", error)) << error;
    fl::Settings::setCurrent(&settings_);
    app::Options options;
    options.headless = true;
    ASSERT_EQ(app::installModules(engine(), options, error), app::InstallResult::Ok) << error;
    fl::GameObject& ground = world().create("Ground");
    ground.addComponent<fl::BoxCollider>().setSize({200, 0.2f, 200});
    ground.transform().setPosition({0, -0.1f, 0});
    frame();
}

void FirstPersonRig::TearDown() {
    engine().shutdown();
    EngineFixture::TearDown();
    fl::Settings::setCurrent(nullptr);
    fl::FPGlobal::reset();
    fl::FPMarkManager::clear();
    GameConstants::isHeadshot = false;
}

fl::EngineOptions FirstPersonRig::options() {
    fl::EngineOptions o = EngineFixture::options();
    o.scenesDir = std::string(FRONTLINE_SOURCE_DIR) + "/tests/data/soldiers/scenes";
    o.prefabsDir = std::string(FRONTLINE_SOURCE_DIR) + "/prefabs";
    return o;
}

void FirstPersonRig::loadSoldierRange() {
    fl::PreparedScene scene;
    std::string error;
    ASSERT_TRUE(engine().scenes().prepare("SoldierRange", scene, error)) << error;
    engine().scenes().activate(std::move(scene));
    frame();
}

namespace {

fl::GameObject& part(fl::World& world, fl::Transform& parent, const char* name, const char* material,
                     const fl::Vec3& at) {
    fl::GameObject& o = world.create(name, &parent);
    o.transform().setLocalPosition(at);
    auto& r = o.addComponent<fl::MeshRenderer>();
    fl::Material m;
    m.name = material;
    m.color = {0.4f, 0.4f, 0.3f, 1};
    r.materials = {m};
    return o;
}

} // namespace

fl::GameObject& FirstPersonRig::makeRig(const std::function<void(fl::GameObject&)>& tune,
                                        const std::function<void(fl::GameObject&)>& addInput) {
    fl::World& w = world();
    fl::GameObject& root = w.create("Player");
    root.setActive(false);
    root.addComponent<fl::FPPlayerEventHandler>();
    auto& capsule = root.addComponent<fl::CharacterController>();
    capsule.setRadius(0.4f);
    capsule.setHeight(1.8f);
    capsule.setCenter({0, 0.9f, 0});
    root.addComponent<fl::FPPlayerController>();
    root.addComponent<fl::PlayerInventory>();
    root.addComponent<FPWeaponHandler>();
    addInput(root);

    fl::GameObject& view = w.create("Camera", &root.transform());
    view.transform().setLocalPosition({0, 1.6f, 0});
    view.addComponent<fl::Camera>();
    view.addComponent<fl::FPPlayerCamera>();

    fl::GameObject& pistol = w.create("Pistol", &view.transform());
    auto& gun = pistol.addComponent<fl::FPPlayerWeapon>();
    gun.MaxAmmoCount = 8;
    gun.AmmoCount = 8;
    gun.SpareAmmo = 16;
    gun.ReloadDuration = 1.0f;
    fl::GameObject& muzzle = w.create("Muzzle", &pistol.transform());
    muzzle.transform().setLocalPosition({0.2f, -0.2f, 0.6f});
    auto& shooter = pistol.addComponent<fl::FPPlayerShooter>();
    shooter.ProjectileSpawnPoint.reset(&muzzle);
    shooter.ProjectileFiringRate = 0.1f;

    fl::GameObject& knifeObject = w.create("Knife", &view.transform());
    auto& knife = knifeObject.addComponent<fl::FPPlayerWeapon>();
    knife.AnimationType = fl::FPPlayerWeapon::Melee;
    knife.MaxAmmoCount = 0;
    knife.AmmoCount = 0;
    knife.SpareAmmo = 0;

    fl::GameObject& bodyObject = w.create("Body", &root.transform());
    auto& renderer = bodyObject.addComponent<fl::FPBodyRenderer>();
    fl::Transform& b = bodyObject.transform();
    renderer.Parts = {fl::Ref<fl::GameObject>(&part(w, b, "HeadPart", "Head", {0, 1.55f, 0.1f})),
                      fl::Ref<fl::GameObject>(&part(w, b, "TorsoPart", "Torso", {0, 1.2f, 0})),
                      fl::Ref<fl::GameObject>(&part(w, b, "ArmPart", "Forearm_L", {-0.3f, 1.2f, 0.2f})),
                      fl::Ref<fl::GameObject>(&part(w, b, "LegsPart", "Legs", {0, 0.5f, 0}))};
    fl::GameObject& headBone = w.create("HeadBone", &b);
    headBone.transform().setLocalPosition({0, 1.55f, 0.1f});
    auto& animator = bodyObject.addComponent<FPBodyAnimator1>();
    animator.HeadLookBones = {fl::Ref<fl::GameObject>(&headBone)};
    animator.InvisibleMaterial.name = "Invisible";
    animator.InvisibleMaterial.color = {0, 0, 0, 0};
    animator.InvisibleMaterial.transparent = true;

    tune(root);
    root_ = &root;
    root.setActive(true);
    fl::Physics::syncTransforms();
    frame();
    return root;
}

void FirstPersonRig::wield(int index) {
    ASSERT_TRUE(player().SetWeapon.tryStart(index));
    advance(weapons().SetWeaponDuration + 0.05);
}

int FirstPersonRig::count(const std::string& line) const {
    int n = 0;
    for (const auto& l : logged(fl::LogLevel::Info))
        if (l == line) ++n;
    return n;
}

} // namespace game::test
