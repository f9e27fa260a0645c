#pragma once
// A smooth path through waypoints (a Catmull-Rom spline), measured by
// distance along it so that a mover at a fixed speed covers equal distances
// in equal times. The path passes through every waypoint; an open path ends
// at the first and last, a closed one runs on from the last back to the
// first. Distances are world units from the first waypoint.
#include "platform/core/Math.h"

#include <cstddef>
#include <vector>

namespace fl {

class SplinePath {
public:
    SplinePath() = default;
    // `samplesPerSegment` sets how finely distance is measured.
    SplinePath(std::vector<Vec3> points, bool closed, int samplesPerSegment = 32);

    bool closed() const { return closed_; }
    bool empty() const { return points_.empty(); }
    const std::vector<Vec3>& points() const { return points_; }
    float length() const { return table_.empty() ? 0.0f : table_.back(); }

    // The point `distance` along the path; beyond the ends an open path
    // stays at its end, a closed one wraps round.
    Vec3 positionAt(float distance) const;
    // Unit direction of travel there (forward when the path has no length).
    Vec3 tangentAt(float distance) const;
    // Distance along the path at which it passes waypoint `index`.
    float distanceOfPoint(std::size_t index) const;

private:
    std::size_t segments() const;
    Vec3 evaluate(std::size_t segment, float t) const;
    const Vec3& point(long index) const;
    // Segment and parameter of the point `distance` along.
    void locate(float distance, std::size_t& segment, float& t) const;

    std::vector<Vec3> points_;
    bool closed_ = false;
    int samples_ = 32;
    std::vector<float> table_; // length up to each sample, samples_ per segment
};

} // namespace fl
