#pragma once
// Private to the render module: draws a RenderQueue and a DrawList2D with
// OpenGL 3.3 core into an off-screen frame (kept for screenshots), then
// shows it. Needs a current GL context for every call.
#include "platform/render/DrawList2D.h"
#include "platform/render/RenderQueue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fl {

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    bool init(std::string& error);
    void release();

    // Starts a frame of `width` x `height` pixels.
    void beginFrame(int width, int height);
    int drawScene(const RenderQueue& queue);
    int drawUi(const DrawList2D& list);
    // Copies the frame to the window's back buffer, when it was not drawn
    // there.
    void present();
    // Frames are drawn off-screen and kept, so readPixels can read the last
    // one after it went up; without this it reads nothing.
    void keepFrames();
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Mesa's software rasterisers: no multisampling, and no shadows unless
    // the player turns them on.
    bool software() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace fl
