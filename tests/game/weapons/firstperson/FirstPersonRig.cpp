/*
 * Gives each test a running engine with flat ground and, on request, a player assembled in code.
 * Set-up and tear-down both clear the framework's global flags and marks, so nothing passes from
 * one test to the next. makeRig puts the player together while it is inactive, lets the caller's
 * two functions add to it and change it, stores it in root_ and only then wakes it. wield and the
 * header's accessors to the player's components go through root_, so they may be used only after
 * makeRig has run.
 */
#include "FirstPersonRig.h"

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

namespace game::test {

void FirstPersonRig::SetUp() {
    fl::FPGlobal::reset();
    fl::FPMarkManager::clear();
    GameScene::SetUp();
    // A failed ASSERT in the base class returns only from the base class's own function, so it has
    // to be checked here before the world is used.
    if (HasFatalFailure()) return;
    fl::GameObject& ground = world().create("Ground");
    ground.addComponent<fl::BoxCollider>().setSize({200, 0.2f, 200});
    // Half of the 0.2 m thickness below zero, which puts the top of the ground at y = 0.
    ground.transform().setPosition({0, -0.1f, 0});
    frame();
}

void FirstPersonRig::TearDown() {
    GameScene::TearDown();
    fl::FPGlobal::reset();
    fl::FPMarkManager::clear();
}

void FirstPersonRig::loadSoldierRange() {
    load("SoldierRange");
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

// addInput runs while the root has no children yet, whereas tune runs last and can reach the
// camera, weapons and body.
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

    // The tests count the pistol as weapon 1 and the knife as weapon 2.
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
    // The order here is the slot order the tests index by: 0 is the head and 2 the forearm.
    renderer.Parts = {fl::Ref<fl::GameObject>(&part(w, b, "HeadPart", "Head", {0, 1.55f, 0.1f})),
                      fl::Ref<fl::GameObject>(&part(w, b, "TorsoPart", "Torso", {0, 1.2f, 0})),
                      fl::Ref<fl::GameObject>(&part(w, b, "ArmPart", "Forearm_L", {-0.3f, 1.2f, 0.2f})),
                      fl::Ref<fl::GameObject>(&part(w, b, "LegsPart", "Legs", {0, 0.5f, 0}))};
    fl::GameObject& headBone = w.create("HeadBone", &b);
    // The body tests repeat this position as a number to work out the way from head to eye, so
    // change both together.
    headBone.transform().setLocalPosition({0, 1.55f, 0.1f});
    auto& animator = bodyObject.addComponent<FPBodyAnimator1>();
    animator.HeadLookBones = {fl::Ref<fl::GameObject>(&headBone)};
    animator.InvisibleMaterial.name = "Invisible";
    animator.InvisibleMaterial.color = {0, 0, 0, 0};
    animator.InvisibleMaterial.transparent = true;

    tune(root);
    root_ = &root;
    root.setActive(true);
    // Hands the new positions to physics before the first frame, in which the controller already
    // needs its capsule and the ground.
    fl::Physics::syncTransforms();
    frame();
    return root;
}

// A refused change fails the test but returns only from here, so the caller runs on. The extra
// 0.05 s carries the wait past the end of the change.
void FirstPersonRig::wield(int index) {
    ASSERT_TRUE(player().SetWeapon.tryStart(index));
    advance(weapons().SetWeaponDuration + 0.05);
}

} // namespace game::test
