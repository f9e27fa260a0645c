#pragma once
// The figures on the mission-complete panel: the stars won with the rule
// that gives them, kills against the target (the objective in mission 4),
// head shots, shots fired, accuracy and time taken, and a line that marks a
// new best or repeats the best so far.
//
// Scene fields (Texts, each optional): stars, rule, killsLabel, kills,
// headShots, shots, accuracy, time, best.
#include "game/mission/BestRecords.h"
#include "game/mission/MissionResult.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fl {
class Text;
template <class T> class Describe;
} // namespace fl

namespace game {

class ResultsPanel : public fl::Behaviour {
public:
    fl::Ref<fl::Text> stars;
    fl::Ref<fl::Text> rule;
    fl::Ref<fl::Text> killsLabel;
    fl::Ref<fl::Text> kills;
    fl::Ref<fl::Text> headShots;
    fl::Ref<fl::Text> shots;
    fl::Ref<fl::Text> accuracy;
    fl::Ref<fl::Text> time;
    fl::Ref<fl::Text> best;

    // `before` is the best record as it stood before this result.
    void show(const MissionResult& result, const records::Improvement& better, const records::Best& before);

    // "New best: stars, time" or "Best: ★★☆  2:41  78%".
    static std::string bestLine(const records::Improvement& better, const records::Best& before);

    static void describe(fl::Describe<ResultsPanel>& d);
};

} // namespace game
