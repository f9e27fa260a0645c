#pragma once
// Animates the first-person player's whole body, on the body object under
// the player. In first person it puts the body under the view and the view
// at the head: the body is moved so that its head meets the view while the
// player looks level or up, less and less as he looks down, and not at all
// from 60 degrees down; from 45 degrees down the view also slides forward
// (not while crouching) and widens, to see the body's own feet. A melee
// attack never looks down more than 65 degrees. It switches the body's
// materials so head and arms do not block the view: hidden head and arms
// while a weapon is held, hidden head only when unarmed (ShowUnarmedArms),
// everything hidden while dead or climbing, all shown in third person.
// It also keeps the weapon's fire position at its muzzle.
//
// Level designer fields:
//   EyeOffset              m taken off the view's local position at the head
//   LookDownZoomFactor     degrees the view widens at full look-down (15)
//   LookDownForwardOffset  m the view slides forward at full look-down (0.05)
//   ShowUnarmedArms        keep the arms visible while no weapon is held
//   InvisibleMaterial      what hidden slots show (a material with a name;
//                          nameless counts as unset)
// A slot counts as head when its material's name contains "head", as arm
// when it contains "arm", in any case ("Forearm_L" is an arm).
#include "platform/fpkit/FPBodyAnimator.h"
#include "platform/render/Material.h"

#include <vector>

namespace fl {
class FPPlayerCamera;
class FPPlayerController;
class FPPlayerShooter;
class WeaponHandler;
class Routine;
}

namespace game {

class FPBodyAnimator1 : public fl::FPBodyAnimator {
public:
    static constexpr float kBodyStaysPitch = 60.0f;  // degrees: the body no longer follows the view
    static constexpr float kLookDownStart = 45.0f;   // degrees: the view starts to slide and widen
    static constexpr float kMeleePitchLimit = 65.0f; // degrees

    fl::Vec3 EyeOffset{0, -0.08f, -0.1f};
    float LookDownZoomFactor = 15.0f;
    float LookDownForwardOffset = 0.05f;
    bool ShowUnarmedArms = true;
    fl::Material InvisibleMaterial;
    std::vector<fl::Material> m_FirstPersonMaterials;
    std::vector<fl::Material> m_FirstPersonWithArmsMaterials;
    std::vector<fl::Material> m_ThirdPersonMaterials;
    std::vector<fl::Material> m_InvisiblePersonMaterials;

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

    void RefreshMaterials();
    bool isMoving() const override;

    fl::FPPlayerController* FPController();
    fl::FPPlayerCamera* FPCamera();
    fl::FPPlayerShooter* currentShooter() const;
    // Which list the last refresh gave the renderer ("" before any).
    const char* appliedList() const { return appliedList_; }

    static void describe(fl::Describe<FPBodyAnimator1>& d);

protected:
    void placeBody() override;
    bool getGrounded() const override;
    fl::Vec3 getLookPoint() const override;
    void onMessageToggle3rdPerson() override;
    void onStartClimb() override;
    void onStopClimb() override;
    void onStartDead() override;
    void onStopSetWeapon() override;

private:
    bool hasInvisibleMaterial() const { return !InvisibleMaterial.name.empty(); }
    bool firstPerson() const;
    float pitch() const;
    void buildMaterialLists();
    fl::Routine refreshAtEndOfFrame();
    void applyMaterials();
    void placeCamera();
    void limitPitch();
    void cameraCollision();
    void updateFirePosition();

    fl::Ref<fl::FPPlayerController> m_FPController;
    fl::Ref<fl::FPPlayerCamera> m_FPCamera;
    fl::Ref<fl::FPPlayerShooter> m_CurrentShooter;
    fl::Ref<fl::WeaponHandler> weaponHandler_;
    bool listsBuilt_ = false;
    const char* appliedList_ = "";
};

} // namespace game
