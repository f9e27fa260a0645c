#include "game/mission/TypeWriterEffect.h"

#include "game/mission/BriefingTexts.h"
#include "game/mission/TextReveal.h"
#include "game/state/GameConstants.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace game {

void typeWriterEffect::describe(fl::Describe<typeWriterEffect>& d) {
    d.field("delay", &typeWriterEffect::delay)
     .field("fullText", &typeWriterEffect::fullText)
     .field("currentText", &typeWriterEffect::currentText)
     .op("ShowText", &typeWriterEffect::ShowText);
}

void typeWriterEffect::start() {
    if (auto message = briefing::radioMessage(GameConstants::activeLevel)) fullText = *message;
    startRoutine(ShowText());
}

fl::Routine typeWriterEffect::ShowText() {
    // Shown from nothing up to the whole message: n characters take n delays.
    // Character i falls due i delays after the start, whatever the frame
    // rate: a wait resumes on the first frame at or after its end, so
    // waiting one delay per character would fall behind by part of a frame
    // each time (at 15 frames a second mission 1's message would take 21 s,
    // not 15.9). A frame longer than a delay shows every character due.
    const std::size_t length = reveal::characterCount(fullText);
    const double started = fl::Time::time();
    std::size_t shown = 0;
    for (;;) {
        currentText = reveal::firstCharacters(fullText, shown);
        fl::Text* text = gameObject().getComponent<fl::Text>();
        if (!text) throw fl::MissingReference("Text", "the radio message's own text");
        text->setText(currentText);
        if (delay <= 0.0f) {
            // No pace set: one character a frame.
            co_await fl::nextFrame();
            if (shown++ == length) break;
            continue;
        }
        const double due = started + static_cast<double>(shown + 1) * delay;
        co_await fl::seconds(static_cast<float>(due - fl::Time::time()));
        if (shown == length) break;
        const double elapsed = fl::Time::time() - started + fl::Clock::kEpsilon;
        const auto dueCount = static_cast<std::size_t>(elapsed / delay);
        shown = std::min(length, std::max(shown + 1, dueCount));
    }
}

} // namespace game
