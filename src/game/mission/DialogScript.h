#pragma once
// The objective box. On its first frame it writes the mission's objective
// line; the cut-scene director opens it when a mission's opening hands over
// to the player, and scripted events reuse it for short warnings. While it
// is up the HUD is hidden; closing it brings the HUD back.
//
// Scene fields: dialogText (the box's Text), gpm (the mission controller).
// A child of the box carries an Animator with the bool "complete", which
// drives the shrink-away.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

namespace fl {
class Text;
template <class T> class Describe;
} // namespace fl

namespace game {

class GamePlayManager;

class DialogScript : public fl::Behaviour {
public:
    fl::Ref<fl::Text> dialogText;
    fl::Ref<GamePlayManager> gpm;

    void start() override;

    // Controls and other events.
    // Closes the box and brings the HUD back; the first time in a run that
    // mission 1's box closes, the control hint starts.
    void hideObjBox();
    // The box with `textToShow`, HUD hidden, until hideObjBox.
    void showObjBox(std::string textToShow);
    // The box with `textToDisplay` for 3.5 s, then it shrinks away.
    void scaleUp(std::string textToDisplay);
    // Starts the shrink-away; the box closes 1.2 s later.
    void scaleDown();
    // Closes the box and brings the HUD back.
    void hideDialog();

    static void describe(fl::Describe<DialogScript>& d);

private:
    void setComplete(bool complete);
};

} // namespace game
