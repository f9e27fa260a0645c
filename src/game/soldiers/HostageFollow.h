#pragma once
// A hostage. While playerDetected is set (only the scene sets it) it
// follows GamePlayManager.player on the navigation mesh and stops `solider`
// metres away. It is hurt only through the named message "Damage"; a hit
// that leaves it at 1 or below kills it, and 3 s later the mission fails.
// Its body stays where it fell and is not counted as a kill.
//
// The object carries: Animator, NavMeshAgent, Rigidbody, BoxCollider.
//
// Level designer fields: currentHealth (10), playerDetected,
// enemyHealthbar, helpMeSound (played on every hit), solider (m, 10).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

namespace fl {
class AudioSource;
class Slider;
template <class T> class Describe;
} // namespace fl

namespace game {

class GamePlayManager;

class HostageFollow : public fl::Behaviour {
public:
    fl::Ref<GamePlayManager> gpm;
    int currentHealth = 10;
    float distance = 0.0f;
    bool playerDetected = false;
    bool isDead = false;
    fl::Ref<fl::Slider> enemyHealthbar;
    fl::Ref<fl::AudioSource> helpMeSound;
    float solider = 10.0f;

    void start() override;
    void update() override;

    void Damage(int damageAmount);
    void changeAnimatorBool(std::string boolName, bool state);
    // Scheduled by name.
    void notHitted();
    void GameOver();

    static void describe(fl::Describe<HostageFollow>& d);
};

} // namespace game
