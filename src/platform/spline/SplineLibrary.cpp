/*
 * Adds SplineMover to the global registry under its class name.
 */
#include "platform/spline/SplineLibrary.h"

#include "platform/reflect/Registry.h"
#include "platform/spline/SplineMover.h"

namespace fl {

void registerSplineLibrary() { Registry::global().add<SplineMover>("SplineMover"); }

} // namespace fl
