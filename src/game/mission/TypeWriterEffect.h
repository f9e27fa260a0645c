#pragma once
// A radio message typed out on its Text one character at a time, starting
// on the component's first frame. Characters are code points, so the
// typographic apostrophe appears whole. The reveal counts game time (it
// holds while the game is paused), keeps to one character per delay at any
// frame rate, and ends with the object.
//
// Scene fields:
//   delay     seconds of game time per character, default 0.1
//   fullText  the message; missions with a radio message of their own
//             replace it on the first frame
#include "platform/core/Behaviour.h"

#include <string>

namespace fl {
template <class T> class Describe;
}

namespace game {

class typeWriterEffect : public fl::Behaviour {
public:
    float delay = 0.1f;
    std::string fullText;
    std::string currentText; // the part shown so far

    void start() override;
    fl::Routine ShowText();

    static void describe(fl::Describe<typeWriterEffect>& d);
};

} // namespace game
