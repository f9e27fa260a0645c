#include "game/mission/TypeWriterEffect.h"

#include "game/mission/BriefingTexts.h"
#include "game/mission/TextReveal.h"
#include "game/state/GameConstants.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Text.h"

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
    const std::size_t length = reveal::characterCount(fullText);
    for (std::size_t i = 0; i <= length; ++i) {
        currentText = reveal::firstCharacters(fullText, i);
        fl::Text* text = gameObject().getComponent<fl::Text>();
        if (!text) throw fl::MissingReference("Text", "the radio message's own text");
        text->setText(currentText);
        co_await fl::seconds(delay);
    }
}

} // namespace game
