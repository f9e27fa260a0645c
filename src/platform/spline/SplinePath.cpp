/*
 * Turns a distance along a curve through waypoints into a position or a direction. The constructor
 * walks the segments in short straight steps and keeps the running length in table_, one entry per
 * sample after a leading 0. A query passes through locate, which searches that table for a segment
 * and a parameter, and then evaluate, which works out the cubic there. No method changes the
 * points or the table after construction, so a changed route needs a new object.
 */
#include "platform/spline/SplinePath.h"

#include <algorithm>
#include <cmath>

namespace fl {

// closed_ counts points_ after the move, which works because points_ is declared first. With fewer
// than three points the path stays open whatever was asked.
SplinePath::SplinePath(std::vector<Vec3> points, bool closed, int samplesPerSegment)
    : points_(std::move(points)), closed_(closed && points_.size() > 2), samples_(std::max(1, samplesPerSegment)) {
    const std::size_t n = segments();
    table_.assign(1, 0.0f);
    for (std::size_t s = 0; s < n; ++s) {
        Vec3 previous = evaluate(s, 0.0f);
        for (int i = 1; i <= samples_; ++i) {
            const Vec3 p = evaluate(s, static_cast<float>(i) / static_cast<float>(samples_));
            table_.push_back(table_.back() + glm::length(p - previous));
            previous = p;
        }
    }
}

std::size_t SplinePath::segments() const {
    if (points_.size() < 2) return 0;
    return closed_ ? points_.size() : points_.size() - 1;
}

const Vec3& SplinePath::point(long index) const {
    const long n = static_cast<long>(points_.size());
    // % keeps the sign of a negative index, hence the second step: -1 with 4 points gives -1 + 4 =
    // 3, the last point.
    if (closed_) return points_[static_cast<std::size_t>(((index % n) + n) % n)];
    return points_[static_cast<std::size_t>(std::clamp(index, 0L, n - 1))];
}

Vec3 SplinePath::evaluate(std::size_t segment, float t) const {
    const long i = static_cast<long>(segment);
    const Vec3& p1 = point(i);
    const Vec3& p2 = point(i + 1);
    // Beyond the ends of an open path the neighbours are mirrored, so the
    // path leaves its first point heading for the second.
    const Vec3 p0 = (!closed_ && i == 0) ? p1 * 2.0f - p2 : point(i - 1);
    const Vec3 p3 = (!closed_ && i + 2 >= static_cast<long>(points_.size())) ? p2 * 2.0f - p1 : point(i + 2);
    const float t2 = t * t, t3 = t2 * t;
    // At t = 0 this comes to p1 and at t = 1 to p2; p0 and p3 only shape the bend between them.
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// Needs at least one segment, since segments() - 1 would wrap round at zero; both callers check
// this first.
void SplinePath::locate(float distance, std::size_t& segment, float& t) const {
    const float total = length();
    if (closed_ && total > 0.0f) {
        // fmod keeps the sign too: -3 on a path of length 10 stays -3, then becomes 7.
        distance = std::fmod(distance, total);
        if (distance < 0.0f) distance += total;
    }
    distance = std::clamp(distance, 0.0f, total);
    // First sample at or past the distance, then interpolate inside the step.
    const auto it = std::lower_bound(table_.begin(), table_.end(), distance);
    // Distance 0 finds entry 0, so k is raised to 1 to keep k - 1 inside the table.
    std::size_t k = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - table_.begin()));
    k = std::min(k, table_.size() - 1);
    const float a = table_[k - 1], b = table_[k];
    const float within = b > a ? (distance - a) / (b - a) : 0.0f;
    // With 32 samples, k = 49 and within = 0.5, u is 48.5 / 32, about 1.52: segment 1, t about
    // 0.52. At the very end u equals the segment count, so the limit below keeps the last segment
    // with t = 1.
    const float u = (static_cast<float>(k - 1) + within) / static_cast<float>(samples_);
    segment = std::min(static_cast<std::size_t>(u), segments() - 1);
    t = std::clamp(u - static_cast<float>(segment), 0.0f, 1.0f);
}

Vec3 SplinePath::positionAt(float distance) const {
    if (points_.empty()) return {0, 0, 0};
    if (segments() == 0) return points_.front();
    std::size_t s = 0;
    float t = 0;
    locate(distance, s, t);
    return evaluate(s, t);
}

Vec3 SplinePath::tangentAt(float distance) const {
    if (segments() == 0 || length() <= 0.0f) return math::kForward;
    std::size_t s = 0;
    float t = 0;
    locate(distance, s, t);
    const float h = 1e-3f;
    // Both probes stay inside the segment, so at its ends the difference is taken from one side
    // only.
    const Vec3 a = evaluate(s, std::max(0.0f, t - h));
    const Vec3 b = evaluate(s, std::min(1.0f, t + h));
    const Vec3 d = b - a;
    const float len = glm::length(d);
    return len > 1e-9f ? d / len : math::kForward;
}

float SplinePath::distanceOfPoint(std::size_t index) const {
    if (table_.size() < 2) return 0.0f;
    // Waypoint 2 with 32 samples is entry 64; an index past the end gives the full length.
    const std::size_t k = std::min(index * static_cast<std::size_t>(samples_), table_.size() - 1);
    return table_[k];
}

} // namespace fl
