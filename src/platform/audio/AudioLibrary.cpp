/*
 * Adds the two audio component types to the global registry under the names scene files use.
 */
#include "platform/audio/AudioLibrary.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/Registry.h"

namespace fl {

void registerAudioLibrary() {
    Registry::global().add<AudioSource>("AudioSource");
    Registry::global().add<AudioListener>("AudioListener");
}

} // namespace fl
