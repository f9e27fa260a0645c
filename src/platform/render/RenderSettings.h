#pragma once
// Scene-wide look: ambient light, the sky gradient behind "Skybox" cameras
// and linear fog. Read from the scene's settings:
//   "render": {"ambient": [0.35, 0.35, 0.4], "skyTop": [...], "skyHorizon": [...],
//              "fog": true, "fogColor": [...], "fogStart": 30, "fogEnd": 250}
// (distances in metres), and
//   "shadows": true        the sun casts shadows (the player's graphics
//                          setting can still turn them off)
//   "shadowDistance": 60   metres from the eye that shadows reach
//   "haze": 0.6            0..1: how far the fog colour climbs the sky at
//                          the horizon, so the far ground melts into it
//   "sunSize": 1.5         degrees across of the sun's disc (0: none)
// Unknown keys are reported and ignored.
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
    bool shadows = true;
    float shadowDistance = 60.0f;
    float haze = 0.6f;
    float sunSize = 1.5f;

    // Defaults, then the values present in `settings["render"]`; problems
    // are logged (one line each) and leave the default.
    static RenderSettings fromScene(const Json& settings);
};

} // namespace fl
