/*
 * Makes Tween available by name through the global type registry.
 */
#include "platform/tween/TweenLibrary.h"

#include "platform/reflect/Registry.h"
#include "platform/tween/Tween.h"

namespace fl {

void registerTweenLibrary() { Registry::global().add<Tween>("Tween"); }

} // namespace fl
