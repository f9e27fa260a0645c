#pragma once
// The bot's hands and eyes inside a mission. It sees what a player sees
// (soldiers in the line of sight, the health bar, the HUD's weapon icons,
// the scope's field of view) and acts only through the player's controls:
// the look axes ("Mouse X", "Mouse Y"), the move axes ("Horizontal",
// "Vertical"), the fire, zoom, zoom-level and reload buttons, the weapon
// and hold-breath keys and a click on the MEDIC button.
//
// Each frame it takes the sniper rifle if another gun is in hand, picks
// the nearest soldier it can see (his head when it shows, else his chest),
// turns to the point he will be at when the round arrives, zooms in by
// range, holds its breath and fires once the reticle sits on him. With no
// soldier in sight it walks the navigation mesh: towards the nearest one
// still standing in a mission won by kills, else to the nearest objective
// marker, stepping sideways round the hazards (obstacles, water) it sees
// ahead, and stepping aside when something not on the mesh holds it
// up. It uses a health pack through the MEDIC button when its health is low.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <map>
#include <vector>

namespace fl {
class Engine;
class GameObject;
class ScriptInput;
} // namespace fl

namespace game {
class AS_ActionCamera;
class EnemyAIBase;
class FPInput;
class GamePlayManager;
} // namespace game

namespace game::autoplay {

class Marksman {
public:
    explicit Marksman(fl::ScriptInput& input) : input_(input) {}

    // Forgets the last mission: a new gameplay scene has loaded.
    void reset();
    // Looks and acts for one frame (called before the frame runs).
    void step(fl::Engine& engine);
    // Lets go of every control it holds.
    void releaseAll();

private:
    struct Sight {
        EnemyAIBase* soldier = nullptr;
        fl::Vec3 point{0};
        float distance = 0;
    };
    struct Seen {
        fl::Vec3 feet{0};     // where his feet were last frame he was aimed at
        fl::Vec3 velocity{0}; // smoothed (m/s)
        bool tracked = false;
    };

    // Finds the controller, the player, the bullet camera, the soldiers and
    // the objective markers of the scene once a mission, and the player again
    // when the one seen is switched off.
    void lookAround(fl::Engine& engine);
    std::vector<EnemyAIBase*> standingSoldiers() const;
    bool inSight(const fl::Vec3& eye, const fl::Vec3& point, const fl::GameObject& soldier) const;
    // The nearest objective marker on, as the mission's arrows point a player.
    bool nearestObjective(const fl::Vec3& from, fl::Vec3& out) const;
    // Whether `soldier` shows (head first, then chest) within range.
    bool sightOf(EnemyAIBase& soldier, const fl::Vec3& eye, Sight& out) const;
    // The nearest soldier in sight.
    bool pickTarget(const fl::Vec3& eye, Sight& out) const;
    // The soldier to aim at this frame: the one held while he shows, the
    // nearest one every few frames.
    bool followTarget(const fl::Vec3& eye, Sight& out);
    void press(const char* button);
    void tapKey(const char* key);
    // Lets go of the buttons and keys pressed for one frame.
    void letGoPressed();
    // The look axes of a rig and how hard they are pushed per degree off.
    struct Look {
        const char* x;
        const char* y;
        float walkGain;
        float aimGain;
        float limit;
    };
    // The scoped rifle's look controller turns by the axis each frame; the
    // first-person rig's look stick is smoothed over several frames.
    static constexpr Look kScopeLook{"Mouse X", "Mouse Y", 0.3f, 0.0f, 6.0f};
    static constexpr Look kStickLook{"h2", "v2", 1.5f, 1.5f, 30.0f};

    void walkTowards(fl::Engine& engine, const fl::Vec3& from, const fl::Vec3& goal, float viewYaw, const Look& look);
    // Where to walk with no soldier in sight.
    bool chooseGoal(const GamePlayManager& gpm, const fl::Vec3& feet, fl::Vec3& goal) const;
    // A mission played on the first-person rig (its look and move sticks
    // and fire button): the nearest soldier in sight within the assault
    // rifle's reach is fired at, else the way is walked as with the scope.
    void stepRifleman(fl::Engine& engine, fl::GameObject& player, const FPInput& stick);
    void setHold(bool& held, const char* key, bool down);
    void holdButton(bool& held, const char* button, bool down);

    fl::ScriptInput& input_;
    fl::Ref<GamePlayManager> gpm_;
    fl::Ref<fl::GameObject> player_;
    fl::Ref<AS_ActionCamera> action_;
    std::vector<fl::Ref<EnemyAIBase>> soldiers_;
    std::vector<fl::Ref<fl::GameObject>> markers_;
    double lookedAround_ = -100; // real time of the last look round the scene
    fl::Ref<EnemyAIBase> held_;   // the soldier in the sights
    int looksDue_ = 0;            // frames until the field is looked over again
    // Buttons pressed last frame, let go this frame.
    std::vector<const char*> pressed_;
    bool breathHeld_ = false;
    bool attackHeld_ = false;  // the first-person rig's fire button
    bool moving_ = false;
    double nextSwitch_ = 0;   // game time of the next weapon key allowed
    double nextZoom_ = 0;     // game time of the next zoom press allowed
    double nextMedic_ = 0;    // game time of the next MEDIC click allowed
    double aimSince_ = -1;    // game time the reticle settled on the target
    double stuckSince_ = -1;   // game time the body stopped making way
    fl::Vec3 stuckFrom_{0};
    double sidestepUntil_ = -1;
    std::vector<fl::Vec3> path_;
    std::size_t pathIndex_ = 0;
    double pathTime_ = -100;
    std::map<std::uint64_t, Seen> seen_; // soldiers by object id
};

} // namespace game::autoplay
