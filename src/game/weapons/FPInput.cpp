/*
 * Drives the player's event handler from the look stick, keys and on-screen buttons. Control takes
 * two paths: update polls the buttons and starts or stops activities, while the look is pulled,
 * worked out when something reads the values bound in onEnable. Pause, blocked gameplay input and
 * cut scenes each end update early. On mobile, update polls just movement, interaction and attack
 * besides pausing, and the public button methods serve the other actions.
 */
#include "game/weapons/FPInput.h"

#include "game/mission/GamePlayManager.h"
#include "game/state/GameManager.h"
#include "game/weapons/ControlSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/fpkit/FPGlobal.h"
#include "platform/fpkit/FPPlayerCamera.h"
#include "platform/fpkit/FPPlayerEventHandler.h"
#include "platform/input/Input.h"
#include "platform/input/InputManager.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
// The look stick's move this frame: stick ÷ AIM_SMOOTH × time scale.
fl::Vec2 lookStick() {
    // A larger AIM_SMOOTH gives a slower look, and slow motion slows it in step: a full stick at
    // AIM_SMOOTH 4 and time scale 0.5 gives 0.125.
    const float divisor = GameManager::Instance().AIM_SMOOTH;
    const float scale = fl::Time::timeScale();
    return {fl::Input::getAxisRaw("h2") / divisor * scale, fl::Input::getAxisRaw("v2") / divisor * scale};
}
// A frame with a delta time of 0 makes the smoothing weights infinite, and their quotient is then
// not a number. Zero drops that look instead of passing NaN on to its readers.
float orZero(float v) { return std::isnan(v) ? 0.0f : v; }
} // namespace

void FPInput::describe(fl::Describe<FPInput>& d) {
    d.field("MouseLookSensitivity", &FPInput::MouseLookSensitivity)
     .field("MouseLookSmoothSteps", &FPInput::MouseLookSmoothSteps)
     .field("MouseLookSmoothWeight", &FPInput::MouseLookSmoothWeight)
     .field("MouseLookAcceleration", &FPInput::MouseLookAcceleration)
     .field("MouseLookAccelerationThreshold", &FPInput::MouseLookAccelerationThreshold)
     .field("MouseLookInvert", &FPInput::MouseLookInvert)
     .field("m_MouseLookSmoothMove", &FPInput::m_MouseLookSmoothMove)
     .field("m_MouseLookRawMove", &FPInput::m_MouseLookRawMove)
     .field("m_MouseLookSmoothBuffer", &FPInput::m_MouseLookSmoothBuffer)
     .field("m_LastMouseLookFrame", &FPInput::m_LastMouseLookFrame)
     .field("m_CurrentMouseLook", &FPInput::m_CurrentMouseLook)
     .field("MouseCursorBlocksMouseLook", &FPInput::MouseCursorBlocksMouseLook)
     .field("m_MoveVector", &FPInput::m_MoveVector)
     .field("m_AllowGameplayInput", &FPInput::m_AllowGameplayInput)
     .field("_crouch", &FPInput::_crouch)
     .field("_zoom_state", &FPInput::_zoom_state)
     .field("_run", &FPInput::_run)
     .op("Run", &FPInput::Run)
     .op("Crouch", &FPInput::Crouch)
     .op("Jump", &FPInput::Jump)
     .op("Reload", &FPInput::Reload)
     .op("zoomOff", &FPInput::zoomOff)
     .op("Zoom", &FPInput::Zoom)
     .op("ThirdPerson", &FPInput::ThirdPerson)
     .op("Weapon", &FPInput::Weapon);
}

fl::FPPlayerEventHandler* FPInput::FPPlayer() {
    // The flag, not the reference, records the search, so a failed one is not repeated every
    // frame. A player added after the first call is therefore not found.
    if (!playerLookedUp_) {
        playerLookedUp_ = true;
        m_FPPlayer.reset(transform().root().gameObject().getComponentInChildren<fl::FPPlayerEventHandler>(true));
    }
    return m_FPPlayer.get();
}

fl::FPPlayerCamera* FPInput::FPCamera() {
    if (!cameraLookedUp_) {
        cameraLookedUp_ = true;
        m_FPCamera.reset(transform().root().gameObject().getComponentInChildren<fl::FPPlayerCamera>(true));
    }
    return m_FPCamera.get();
}

void FPInput::startTouch(float zoomPause) {
    if (fl::FPPlayerCamera* camera = FPCamera()) {
        const fl::Vec3 e = camera->transform().eulerAngles();
        // Brings the pitch from 0..360 to a signed angle: 350 becomes -10, slightly up, where the
        // raw value would read as far down.
        camera->setRotation({e.x > 180.0f ? e.x - 360.0f : e.x, e.y});
    }
    if (fl::FPPlayerEventHandler* p = FPPlayer()) {
        p->Zoom.minPause = zoomPause;
        p->Zoom.minDuration = zoomPause;
    }
    // Touch play has no locked cursor, and with this left on, both look getters would return zero.
    MouseCursorBlocksMouseLook = false;
}

void FPInput::onEnable() {
    if (fl::FPPlayerEventHandler* p = FPPlayer()) registerHandlers(*p);
}

void FPInput::onDisable() {
    // The bound functions capture this object, so they are removed before it stops serving them.
    // The pointer is released here because update, which otherwise does it, no longer runs.
    if (fl::FPPlayerEventHandler* p = m_FPPlayer.get()) p->unregister(this);
    fl::Screen::setPointerCaptured(false);
}

void FPInput::registerHandlers(fl::FPPlayerEventHandler& p) {
    p.InputSmoothLook.bind(this, [this] { return GetMouseLook(); });
    p.InputRawLook.bind(this, [this] { return GetMouseLookRaw(); });
    p.InputMoveVector.bind(this, [this] { return m_MoveVector; }, [this](const fl::Vec2& v) { SetMoveVector(v); });
    p.InputClimbVector.bind(this, [] {
        return GameManager::Instance().crossplatform_mobile ? fl::Input::getAxisRaw("Vertical")
                                                            : fl::InputManager::getAxisRaw("Vertical");
    });
    p.InputAllowGameplay.bind(this, [this] { return m_AllowGameplayInput; },
                              [this](const bool& allow) { m_AllowGameplayInput = allow; });
    p.Pause.bind(this, [this] { return GetPause(); }, [this](const bool& pause) { SetPause(pause); });
    p.InputGetButton.bind(this, [](const std::string& b) { return fl::InputManager::getButton(b); });
    p.InputGetButtonDown.bind(this, [](const std::string& b) { return fl::InputManager::getButtonDown(b); });
    p.InputGetButtonUp.bind(this, [](const std::string& b) { return fl::InputManager::getButtonUp(b); });
}

// --- values ---

void FPInput::SetMoveVector(const fl::Vec2& v) { m_MoveVector = glm::length(v) > 1.0f ? glm::normalize(v) : v; }

bool FPInput::GetPause() const { return fl::FPGlobal::Paused; }

void FPInput::SetPause(bool pause) {
    // A networked game goes on for the others: it is never paused.
    if (pause && fl::FPGlobal::Multiplayer) return;
    fl::FPGlobal::Paused = pause;
}

fl::Vec2 FPInput::GetMouseLook() {
    if (MouseCursorBlocksMouseLook && !fl::FPGlobal::CursorLocked) return {0, 0};
    const auto frame = static_cast<std::int32_t>(fl::Time::frameCount());
    // Several readers may ask in one frame. They get the stored result, since another pass would
    // push the same move into the buffer twice and weaken the smoothing.
    if (m_LastMouseLookFrame == frame) return m_CurrentMouseLook;
    m_LastMouseLookFrame = frame;
    m_MouseLookSmoothMove = lookStick();

    // With 0 steps the loop below would have no entry to read and the look would stay zero; a
    // weight above 1 would favour old moves over new ones.
    MouseLookSmoothSteps = std::clamp(MouseLookSmoothSteps, 1, 20);
    MouseLookSmoothWeight = std::clamp(MouseLookSmoothWeight, 0.0f, 1.0f);
    // Trimmed before the push, so the buffer holds up to one entry more than the steps: with 10
    // steps, 11 entries of which 10 are averaged. The very first call has a single entry and
    // returns no look.
    while (static_cast<std::int32_t>(m_MouseLookSmoothBuffer.size()) > MouseLookSmoothSteps)
        m_MouseLookSmoothBuffer.erase(m_MouseLookSmoothBuffer.begin());
    m_MouseLookSmoothBuffer.push_back(m_MouseLookSmoothMove);

    // Newest first, down to the second oldest: the oldest entry only keeps
    // the buffer's length.
    const float frameDelta = fl::Time::deltaTime() * 60.0f;
    fl::Vec2 sum{0, 0};
    float total = 0.0f;
    float weight = 1.0f;
    // With a weight of 0.5, the entries count 1, 0.5, 0.25 at 60 frames a second, and 1, 0.25,
    // 0.0625 at 30, where frameDelta is 2. The index is unsigned, so the loop has to end at 1;
    // testing for 0 would wrap around.
    for (std::size_t i = m_MouseLookSmoothBuffer.size() - 1; i >= 1; --i) {
        sum += m_MouseLookSmoothBuffer[i] * weight;
        total += weight;
        weight *= MouseLookSmoothWeight / frameDelta;
    }
    total = std::max(1.0f, total);
    m_CurrentMouseLook = {orZero(sum.x / total), orZero(sum.y / total)};

    // Past the threshold the whole speed is added, not just the excess: with a threshold of 1, a
    // speed of 2 turns a sensitivity of 5 into 7.
    float acceleration = 0.0f;
    if (MouseLookAcceleration) {
        const float speed = glm::length(m_CurrentMouseLook) / frameDelta;
        if (speed > MouseLookAccelerationThreshold) acceleration = speed;
    }
    // The player's look speed and inversion ride on the rig's own.
    const float speed = controls::lookSpeed(controls::kLookSensitivity);
    // Sensitivity is applied after smoothing and after the speed is measured, so changing it
    // affects neither the buffer nor the point where acceleration sets in.
    m_CurrentMouseLook.x *= (MouseLookSensitivity.x + acceleration) * speed;
    m_CurrentMouseLook.y *= (MouseLookSensitivity.y + acceleration) * speed * (looksInverted() ? 1.0f : -1.0f);
    return m_CurrentMouseLook;
}

// The two switches cancel each other: with both the rig's flag and the player's setting on, the
// look is not inverted.
bool FPInput::looksInverted() const { return MouseLookInvert != controls::lookInverted(); }

fl::Vec2 FPInput::GetMouseLookRaw() {
    if (MouseCursorBlocksMouseLook && !fl::FPGlobal::CursorLocked) return {0, 0};
    m_MouseLookRawMove = lookStick();
    return m_MouseLookRawMove;
}

// --- every frame ---

void FPInput::update() {
    fl::FPPlayerEventHandler* p = FPPlayer();
    // The Input methods below use FPPlayer() without a null check and rely on this return.
    if (!p) return;
    // Comes before the pause test, as otherwise no button could end a pause.
    InputPause();
    // As the rifle's rig: the pointer is the player's look while playing.
    const bool playing = !p->Pause.get() && m_AllowGameplayInput && fl::Time::timeScale() > 0.0f;
    fl::Screen::setPointerCaptured(playing);
    if (p->Pause.get() || !m_AllowGameplayInput) return;
    // Under a cut scene the rig takes no input.
    if (const GamePlayManager* gpm = GamePlayManager::inScene(gameObject().world()); gpm && gpm->cutSceneHasView()) {
        // The attack polling below is not reached during a cut scene, so a held attack is ended
        // here.
        p->Attack.tryStop();
        return;
    }
    InputInteract();
    // The desktop polls call tryStop on every frame their button is up. On mobile that would
    // cancel a run, crouch or zoom that an on-screen button had just switched on, so those polls
    // are left out there.
    if (!GameManager::Instance().crossplatform_mobile) {
        InputMove();
        InputRun();
        InputJump();
        InputCrouch();
        InputAttack();
        InputReload();
        InputSetWeapon();
        InputCamera();
    } else {
        InputMove();
        InputAttackSecondKind();
    }
}

void FPInput::InputPause() {
    if (fl::InputManager::getButtonDown("Pause")) FPPlayer()->Pause.set(!FPPlayer()->Pause.get());
    // Escape pauses the mission with its panel, as on the rifle.
    if (fl::Input::getKeyDown("Escape"))
        if (GamePlayManager* mission = GamePlayManager::inScene(gameObject().world())) mission->togglePause();
}

void FPInput::InputInteract() {
    if (fl::InputManager::getButtonDown("Interact")) FPPlayer()->Interact.tryStart();
    else FPPlayer()->Interact.tryStop();
}

void FPInput::InputMove() {
    // The set goes through SetMoveVector, which limits the length to 1: a diagonal (1, 1) becomes
    // (0.71, 0.71), while (0.5, 0) stays as it is.
    FPPlayer()->InputMoveVector.set({fl::Input::getAxisRaw("Horizontal"), fl::Input::getAxisRaw("Vertical")});
}

void FPInput::InputRun() {
    if (fl::Input::getButtonDown("Run")) {
        _run = true;
        FPPlayer()->Run.tryStart();
    } else {
        _run = false;
        FPPlayer()->Run.tryStop();
    }
}

void FPInput::InputJump() {
    if (fl::Input::getButton("Jump")) FPPlayer()->Jump.tryStart();
    else FPPlayer()->Jump.stop();
}

void FPInput::InputCrouch() {
    if (fl::InputManager::getButton("Crouch")) FPPlayer()->Crouch.tryStart();
    else FPPlayer()->Crouch.tryStop();
}

void FPInput::InputAttack() {
    // Keeps clicks made with a free cursor from attacking. Mobile has no such cursor and calls the
    // inner method directly.
    if (!fl::FPGlobal::CursorLocked) return;
    InputAttackSecondKind();
}

void FPInput::InputAttackSecondKind() {
    // A click that went down and up between two frames attacks once too.
    if (fl::Input::getButton("Attack") || fl::Input::getButtonDown("Attack")) FPPlayer()->Attack.tryStart();
    else FPPlayer()->Attack.tryStop();
}

void FPInput::InputReload() {
    if (fl::Input::getButton("Reload")) FPPlayer()->Reload.tryStart();
}

void FPInput::InputSetWeapon() {
    fl::FPPlayerEventHandler& p = *FPPlayer();
    if (fl::Input::getButton("SetPrevWeapon")) p.SelectPreviousWeapon.tryIt();
    if (fl::Input::getButton("SetNextWeapon")) p.SelectNextWeapon.tryIt();
    for (int i = 1; i <= 6; ++i)
        if (fl::Input::getButton("Gun" + std::to_string(i))) p.SetWeapon.tryStart(i);
    // Gun1 to Gun6 select their own number, while Gun7 asks for 0, the same as ClearWeapon.
    if (fl::Input::getButton("Gun7")) p.SetWeapon.tryStart(0);
    if (fl::InputManager::getButtonDown("ClearWeapon")) p.SetWeapon.tryStart(0);
}

void FPInput::InputCamera() {
    if (fl::Input::getButton("Zoom")) FPPlayer()->Zoom.tryStart();
    else FPPlayer()->Zoom.tryStop();
    if (fl::InputManager::getButtonDown("Toggle3rdPerson")) FPPlayer()->CameraToggle3rdPerson.send();
}

// --- on-screen buttons ---

void FPInput::Run() {
    fl::FPPlayerEventHandler* p = FPPlayer();
    if (!p) return;
    if (_run) {
        _run = false;
        p->Run.tryStop();
    } else {
        _run = true;
        p->Run.tryStart();
    }
}

void FPInput::Crouch() {
    fl::FPPlayerEventHandler* p = FPPlayer();
    if (!p) return;
    if (_crouch) {
        _crouch = false;
        p->Crouch.tryStop();
    } else {
        _crouch = true;
        p->Crouch.tryStart();
    }
}

void FPInput::Jump() {
    fl::FPPlayerEventHandler* p = FPPlayer();
    if (!p) return;
    p->Crouch.tryStop();
    // Asks the activity itself instead of keeping a flag as Run and Crouch do, so a jump that has
    // ended by itself can be started again with one tap.
    if (p->Jump.active()) p->Jump.stop();
    else p->Jump.tryStart();
}

void FPInput::Reload() {
    fl::FPPlayerEventHandler* p = FPPlayer();
    if (!p) return;
    p->Zoom.tryStop();
    p->Reload.tryStart();
}

void FPInput::zoomOff() {
    // Cleared along with the zoom, so that the next tap on Zoom zooms in instead of being spent on
    // switching off.
    _zoom_state = false;
    if (fl::FPPlayerEventHandler* p = FPPlayer()) p->Zoom.tryStop();
}

void FPInput::Zoom() {
    fl::FPPlayerEventHandler* p = FPPlayer();
    if (!p) return;
    if (_zoom_state) {
        _zoom_state = false;
        p->Zoom.tryStop();
    } else {
        _zoom_state = true;
        p->Zoom.tryStart();
    }
}

void FPInput::ThirdPerson() {
    if (fl::FPPlayerEventHandler* p = FPPlayer()) p->CameraToggle3rdPerson.send();
}

void FPInput::Weapon() {
    if (fl::FPPlayerEventHandler* p = FPPlayer()) p->SelectNextWeapon.tryIt();
}

} // namespace game
