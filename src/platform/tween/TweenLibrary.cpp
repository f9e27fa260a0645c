/*
 * Adds Tween and Spinner to the global registry under the type names given here.
 */
#include "platform/tween/TweenLibrary.h"

#include "platform/reflect/Registry.h"
#include "platform/tween/Spinner.h"
#include "platform/tween/Tween.h"

namespace fl {

void registerTweenLibrary() {
    Registry::global().add<Tween>("Tween");
    Registry::global().add<Spinner>("Spinner");
}

} // namespace fl
