#pragma once
// How the navigation mesh is built, from the scene's settings:
//   "settings": {"navigation": {"agentRadius": 0.5, "agentHeight": 2,
//                "agentClimb": 0.4, "agentSlope": 45, "cellSize": 0.3,
//                "cellHeight": 0.1}}
#include "platform/core/Json.h"

#include <string>

namespace fl {

struct NavMeshSettings {
    float agentRadius = 0.5f; // metres kept clear of walls
    float agentHeight = 2.0f; // metres of headroom needed
    float agentClimb = 0.4f;  // metres: highest step walked up
    float agentSlope = 45.0f; // degrees: steepest walkable ground
    float cellSize = 0.3f;    // metres: horizontal voxel size (smaller is finer and slower)
    float cellHeight = 0.1f;  // metres: vertical voxel size (the mesh may sit this much above the ground)

    // Reads the "navigation" object; on a bad value returns false with one
    // line in `error` and leaves the defaults for that value.
    bool read(const Json& navigation, std::string& error);
    // False with one line in `error` when a value is outside what a build
    // can take: finer cells than a few centimetres take minutes and
    // gigabytes for a level of the game, and agents tens of metres across
    // overflow the voxel counts.
    bool check(std::string& error) const;
};

} // namespace fl
