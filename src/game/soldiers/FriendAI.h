#pragma once
// A friendly soldier. While playerDetected is set it follows `target` on
// the navigation mesh and stops `solider` metres from it; it never fires.
// It is hurt only through the named message "Damage" (the player's own
// bullets); its first hit makes it follow the player instead. Its death
// counts as a kill, exactly as an enemy's, and destroys its object 2.2 s
// later; a head-shot death shows the head-shot label without animating it.
//
// The object carries: Animator, NavMeshAgent, MinimapMarker, Rigidbody,
// BoxCollider, a SphereCollider, and optionally PlayerDetect.
//
// Level designer fields: currentHealth (100), target (what it follows),
// playerDetected, alertCheck, enemyHealthbar, solider (m, 10).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

namespace fl {
class Slider;
template <class T> class Describe;
} // namespace fl

namespace game {

class GamePlayManager;

class FriendAI : public fl::Behaviour {
public:
    fl::Ref<GamePlayManager> gpm;
    int currentHealth = 100;
    fl::Ref<fl::GameObject> target;
    float distance = 0.0f;
    bool playerDetected = false;
    bool isDead = false;
    fl::Ref<fl::Slider> enemyHealthbar;
    bool alertCheck = false;
    float solider = 10.0f;

private:
    int animNumer = 1;
    bool oneTimeCheck = false;
    bool fellowDetected = false;

public:
    void start() override;
    void update() override;

    void Damage(int damageAmount);
    void changeAnimatorBool(std::string boolName, bool state);
    // Scheduled by name.
    void notHitted();
    void headShotText();
    void destroyBody();

    static void describe(fl::Describe<FriendAI>& d);
};

} // namespace game
