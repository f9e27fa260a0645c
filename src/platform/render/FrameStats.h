#pragma once
// How long a window's frames take and how many triangles they draw, since
// the scene became active: the slowest frame of the scene's start (its
// building, first draws and uploads) and, after that, the median frame.
// A windowed run prints them as one log line when it ends, which the
// drawing benchmark reads.
#include <cstddef>
#include <string>
#include <vector>

namespace fl {

class FrameStats {
public:
    // Frames of the scene's first this many seconds count as its start.
    static constexpr double kStartSeconds = 2.0;

    void sceneStarted();
    // One frame shown: `seconds` since the last one, `triangles` drawn.
    void frame(double seconds, std::size_t triangles);
    // "render: ... " or "" when no frame was shown.
    std::string summary() const;

private:
    double sceneSeconds_ = 0;
    double slowestStart_ = 0;
    int startFrames_ = 0;
    std::vector<double> seconds_;      // after the start
    std::vector<std::size_t> triangles_;
};

} // namespace fl
