/*
 * Turns a mission result into the strings on the end panel. show fills the text fields one by one,
 * taking the stars, accuracy and clock from the result's own functions, and bestLine words the
 * comparison with the earlier record. Nothing is stored or recomputed here, so the caller must
 * work out the improvement and keep the earlier record beforehand.
 */
#include "game/mission/ResultsPanel.h"

#include "platform/reflect/Registry.h"
#include "platform/ui/Text.h"

#include <vector>

namespace game {
namespace {
void write(const fl::Ref<fl::Text>& text, const std::string& value) {
    // An unset field is skipped, so a panel may leave out some of the texts.
    if (fl::Text* t = text.get()) t->setText(value);
}
} // namespace

void ResultsPanel::describe(fl::Describe<ResultsPanel>& d) {
    d.field("stars", &ResultsPanel::stars)
     .field("rule", &ResultsPanel::rule)
     .field("killsLabel", &ResultsPanel::killsLabel)
     .field("kills", &ResultsPanel::kills)
     .field("headShots", &ResultsPanel::headShots)
     .field("shots", &ResultsPanel::shots)
     .field("accuracy", &ResultsPanel::accuracy)
     .field("time", &ResultsPanel::time)
     .field("best", &ResultsPanel::best);
}

std::string ResultsPanel::bestLine(const records::Improvement& better, const records::Best& before) {
    // Only the improved items are named, in a fixed order: better stars and accuracy give "NEW
    // BEST: stars, accuracy". With no improvement the earlier record still stands and is printed
    // instead.
    if (better.any()) {
        std::vector<const char*> items;
        if (better.stars) items.push_back("stars");
        if (better.seconds) items.push_back("time");
        if (better.accuracy) items.push_back("accuracy");
        std::string line = "NEW BEST: ";
        for (std::size_t i = 0; i < items.size(); ++i) line += (i ? ", " : "") + std::string(items[i]);
        return line;
    }
    return "Best: " + results::starText(before.stars) + "  " + results::clockText(before.seconds) + "  " +
           std::to_string(before.accuracy) + "%";
}

void ResultsPanel::show(const MissionResult& result, const records::Improvement& better, const records::Best& before) {
    write(stars, results::starText(result.stars()));
    write(rule, results::kStarRule);
    // The presence of a target, not the mission number, picks between a kill count and the
    // objective wording.
    if (result.killTarget) {
        write(killsLabel, "KILLS");
        write(kills, std::to_string(result.kills) + " / " + std::to_string(*result.killTarget));
    } else {
        write(killsLabel, "OBJECTIVE");
        write(kills, result.won ? "reached" : "not reached");
    }
    write(headShots, std::to_string(result.headShots));
    write(shots, std::to_string(result.shotsFired));
    write(accuracy, std::to_string(result.accuracyPercent()) + "%");
    write(time, results::clockText(result.seconds));
    write(best, bestLine(better, before));
}

} // namespace game
