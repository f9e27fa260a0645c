#pragma once
// Engine options for a benchmark: the repository's data, the console quiet.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bench {

inline fl::EngineOptions quietOptions() {
    fl::log::setConsoleEnabled(false);
    fl::EngineOptions o;
    o.dataDir = FRONTLINE_SOURCE_DIR;
    return o;
}

} // namespace bench
