/*
 * Sorts frame times into a scene's start, of which only the slowest counts, and the frames after
 * it, which are kept whole so that their medians can be taken at the end.
 */
#include "platform/render/FrameStats.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace fl {
namespace {
template <class T>
T median(std::vector<T> v) {
    // Works on a copy because nth_element reorders it. An even count gives the upper middle: {10,
    // 20, 30, 40} gives 30.
    if (v.empty()) return T{};
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}
} // namespace

void FrameStats::sceneStarted() { *this = FrameStats{}; }

void FrameStats::frame(double seconds, std::size_t triangles) {
    // The frame that built the scene counts towards its start.
    if (sceneSeconds_ < kStartSeconds) {
        slowestStart_ = std::max(slowestStart_, seconds);
        ++startFrames_;
    } else {
        seconds_.push_back(seconds);
        triangles_.push_back(triangles);
    }
    // Added after the test, so the frame that crosses the limit still belongs to the start.
    sceneSeconds_ += seconds;
}

std::string FrameStats::summary() const {
    if (startFrames_ == 0) return {};
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.1f", median(seconds_) * 1000);
    return log::concat("render: the scene's start: ", startFrames_, " frames, the slowest ",
                       static_cast<int>(slowestStart_ * 1000 + 0.5), " ms; then ", seconds_.size(), " frames, median ", ms,
                       " ms, ", median(triangles_), " triangles");
}

} // namespace fl
