#pragma once
// A four-lamp siren (on a police car, an ambulance, a watch tower) that
// cycles through its pattern, one step every 3 s of game time, so it
// stands still while the game is paused and slows in slow motion:
//
//   first   lamp 0 on                      then second
//   second  lamps 0 and 1 on               then third
//   third   lamp 2 on                      then fourth
//   fourth  lamps 2 and 3 on               then first
//
// Level designer fields: siren (the four lamp objects, in order). With
// fewer, the cycle stops at the first step that needs a missing lamp.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace fl {
class GameObject;
template <class T> class Describe;
} // namespace fl

namespace game {

class SirenScript : public fl::Behaviour {
public:
    std::vector<fl::Ref<fl::GameObject>> siren;

    void start() override;
    // The steps of the pattern, each scheduling the next.
    void first();
    void second();
    void third();
    void fourth();

    static void describe(fl::Describe<SirenScript>& d);

private:
    void show(bool lamp0, bool lamp1, bool lamp2, bool lamp3, const char* next);
};

} // namespace game
