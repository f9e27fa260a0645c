#pragma once
// A line through points, drawn as a flat band that faces the camera.
// Scene fields: positions (list of points), width (m, 0.05), color,
// useWorldSpace (points in world space; false: in the object's space), loop.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

#include <vector>

namespace fl {

template <class T> class Describe;

class LineRenderer : public Behaviour {
public:
    std::vector<Vec3> positions;
    float width = 0.05f;
    Color color{1, 1, 1, 1};
    bool useWorldSpace = true;
    bool loop = false;

    static void describe(Describe<LineRenderer>& d);
    void onEnable() override;
    void onDisable() override;

    void setPosition(int index, const Vec3& p);
    // The points in world space.
    std::vector<Vec3> worldPoints() const;

    static const std::vector<LineRenderer*>& allLines();
};

} // namespace fl
