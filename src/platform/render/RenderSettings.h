#pragma once
// Scene-wide look: ambient light, the sky gradient behind "Skybox" cameras
// and linear fog. Read from the scene's settings:
//   "render": {"ambient": [0.35, 0.35, 0.4], "skyTop": [...], "skyHorizon": [...],
//              "fog": true, "fogColor": [...], "fogStart": 30, "fogEnd": 250}
// (distances in metres). Unknown keys are reported and ignored.
#include "platform/core/Json.h"
#include "platform/core/Math.h"

#include <string>

namespace fl {

struct RenderSettings {
    Color ambient{0.35f, 0.35f, 0.4f, 1};
    Color skyTop{0.25f, 0.45f, 0.75f, 1};
    Color skyHorizon{0.75f, 0.8f, 0.85f, 1};
    bool fog = false;
    Color fogColor{0.7f, 0.72f, 0.75f, 1};
    float fogStart = 30.0f;
    float fogEnd = 250.0f;

    // Defaults, then the values present in `settings["render"]`; problems
    // are logged (one line each) and leave the default.
    static RenderSettings fromScene(const Json& settings);
};

} // namespace fl
