/*
 * Runs the frame from window events to the finished picture, and keeps the state that outlives a
 * frame: the scene's look, the render queue and the interface list. Call start() before the first
 * frame; in a windowed run it creates the backend, and nearly every method tests that pointer to
 * tell windowed from headless. Each frame, beginFrame() brings events in and settles the screen
 * size, then render() builds the queue, draws it, runs the interface pass and shows the result.
 * shutdown() reads the last picture back, so it must come before the destructor releases the GL
 * side.
 */
#include "platform/render/RenderSubsystem.h"

#include "platform/core/Engine.h"
#include "platform/core/ConfigProblems.h"
#include "platform/core/Log.h"
#include "platform/render/FrameStats.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace fl {

void RenderOptions::readConfig(const Json& config) {
    if (!config.is_object() || !config.contains("window")) return;
    const Json& w = config["window"];
    if (!w.is_object()) {
        configProblem("product settings /window: expected an object");
        return;
    }
    // A missing key, or a value that fails the check, leaves `out` as it was. The range is tested
    // at 64 bits before the cast, so 5000000000 is reported instead of being cut down to some
    // other int.
    auto whole = [&](const char* key, int& out) {
        if (!w.contains(key)) return;
        if (w[key].is_number_integer() && w[key].get<std::int64_t>() >= 64 && w[key].get<std::int64_t>() <= 16384)
            out = static_cast<int>(w[key].get<std::int64_t>());
        else configProblem(log::concat("product settings /window/", key, ": expected whole pixels 64..16384"));
    };
    auto flag = [&](const char* key, bool& out) {
        if (!w.contains(key)) return;
        if (w[key].is_boolean()) out = w[key].get<bool>();
        else configProblem(log::concat("product settings /window/", key, ": expected true or false"));
    };
    whole("width", width);
    whole("height", height);
    flag("fullscreen", fullscreen);
    flag("vsync", vsync);
}

namespace {
// Set while the program starts up, so the first frame can tell how long
// the player waited for a picture.
const auto processStart = std::chrono::steady_clock::now();
} // namespace

struct RenderSubsystem::Backend {
    SdlWindow window;
    GlRenderer gl;
    bool glReady = false;
    bool frameShown = false;
    // Set in the frame a scene is switched in (see render()).
    bool sceneJustSwitched = false;
    FrameStats stats;
    // Holds a real time only once frameShown is true.
    std::chrono::steady_clock::time_point lastShown;
};

RenderSubsystem::RenderSubsystem(Engine& engine, RenderOptions options) : engine_(engine), options_(std::move(options)) {
    // With no window to measure, layout still needs a screen size.
    if (options_.headless) Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

RenderSubsystem::~RenderSubsystem() {
    if (backend_) {
        // GL objects go first, while the window and its context are still there.
        if (backend_->glReady) backend_->gl.release();
        backend_->window.close();
    }
}

bool RenderSubsystem::start(std::string& error) {
    // The product settings' choice until the game asks for another.
    Screen::setFullscreen(options_.fullscreen);
    if (options_.headless) return true;
    // Built in a local and moved into backend_ only when every step has worked, so after a failed
    // start windowed() still answers false.
    auto b = std::make_unique<Backend>();
    if (!b->window.open(options_, error)) return false;
    if (!b->gl.init(error)) {
        b->window.close();
        return false;
    }
    b->glReady = true;
    // Asked for before any frame is drawn, because shutdown() reads the last one back.
    if (!options_.screenshotFile.empty()) b->gl.keepFrames();
    int w = 0, h = 0;
    b->window.drawableSize(w, h);
    Screen::setSize(w, h);
    backend_ = std::move(b);
    return true;
}

bool RenderSubsystem::windowed() const { return backend_ != nullptr; }

int RenderSubsystem::addEventListener(Listener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    return nextListener_++;
}

void RenderSubsystem::removeEventListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                     listeners_.end());
}

void RenderSubsystem::dispatch(const PlatformEvent& e) {
    // Walks listeners_ itself, so a listener must not add or remove listeners from inside its
    // call.
    for (auto& [id, l] : listeners_) l(e);
}

void RenderSubsystem::beginFrame() {
    if (!backend_) return;
    // Polling comes first because listeners may change what Screen asks for. The window is then
    // brought into line with Screen, and its size is read last, so the frame is drawn at the size
    // that results.
    const auto result = backend_->window.poll([this](const PlatformEvent& e) { dispatch(e); });
    if (result.toggleFullscreen) Screen::setFullscreen(!Screen::fullscreen());
    if (backend_->window.fullscreen() != Screen::fullscreen()) backend_->window.setFullscreen(Screen::fullscreen());
    if (result.quit) engine_.requestQuit();
    backend_->window.capturePointer(Screen::pointerCaptured());
    int w = 0, h = 0;
    backend_->window.drawableSize(w, h);
    Screen::setSize(w, h);
}

bool RenderSubsystem::injectEvent(const PlatformEvent& e) { return backend_ && backend_->window.inject(e); }

void RenderSubsystem::toggleFullscreen() { Screen::setFullscreen(!Screen::fullscreen()); }

void RenderSubsystem::sceneLoaded(const Json& settings) {
    settings_ = RenderSettings::fromScene(settings);
    if (!shadowsAllowed()) settings_.shadows = false;
    if (backend_) {
        backend_->stats.sceneStarted();
        // Waiting a frame makes sense only if a picture is already up; the first scene of a run is
        // drawn at once.
        backend_->sceneJustSwitched = backend_->frameShown;
    }
}

void RenderSubsystem::setSettings(const RenderSettings& s) {
    settings_ = s;
    if (!shadowsAllowed()) settings_.shadows = false;
}

bool RenderSubsystem::softwareRenderer() const { return backend_ && backend_->gl.software(); }

bool RenderSubsystem::shadowsAllowed() const {
    // An unset switch and a switch without an answer both fall through to the renderer's default.
    // An explicit true allows shadows even on a software renderer.
    const std::optional<bool> choice = shadowSwitch_ ? shadowSwitch_() : std::nullopt;
    return choice ? *choice : !softwareRenderer();
}

int RenderSubsystem::plannedDrawCalls() const {
    // Counts the queue as last built, so a headless run that never builds it reports only the
    // interface's runs.
    return queue_.drawCalls() + static_cast<int>(uiList_.runStarts().size());
}

bool RenderSubsystem::render() {
    if (backend_ && backend_->sceneJustSwitched) {
        // The frame a scene is switched in has built and started it; its
        // first picture, with the uploads and programs it needs first, waits
        // for the next frame, so the player's wait is cut in two. Until
        // then the last picture (the loading screen) stays up.
        backend_->sceneJustSwitched = false;
        backend_->gl.present();
        backend_->window.swap();
        // Counts the frame's time with no triangles. The early return also skips the queue build,
        // the interface pass and onGUI for this frame.
        shown(0);
        return true;
    }
    if (backend_ || options_.buildQueueHeadless) queue_.build(settings_);
    drawCalls_ = 0;
    if (backend_) {
        backend_->gl.beginFrame(Screen::width(), Screen::height());
        drawCalls_ += backend_->gl.drawScene(queue_);
    }
    // onGUI runs between the 3D frame and the interface drawn over it.
    uiList_.clear();
    // Runs headless too. Without a pass, or when the pass reports that it did not dispatch onGUI,
    // the next line does so, and the hooks are not run twice.
    const bool guiDone = uiPass_ ? uiPass_->drawUi(uiList_) : false;
    if (!guiDone) engine_.world().dispatch(HookList::OnGUI);
    if (backend_) {
        drawCalls_ += backend_->gl.drawUi(uiList_);
        backend_->gl.present();
        backend_->window.swap();
        shown(queue_.triangles());
    }
    return true;
}

void RenderSubsystem::shown(std::size_t triangles) {
    const auto now = std::chrono::steady_clock::now();
    // The first picture has no earlier one to measure from, so it is logged against the program's
    // start; later ones feed the statistics with the seconds since the last.
    if (!backend_->frameShown) {
        // The wall clock lets the start-up benchmark count from the exec.
        const auto wall = std::chrono::system_clock::now().time_since_epoch();
        log::info("render: first frame shown ",
                  std::chrono::duration_cast<std::chrono::milliseconds>(now - processStart).count(),
                  " ms after start, at ", std::chrono::duration_cast<std::chrono::microseconds>(wall).count(), " us");
    } else {
        backend_->stats.frame(std::chrono::duration<double>(now - backend_->lastShown).count(), triangles);
    }
    backend_->lastShown = now;
    backend_->frameShown = true;
}

bool RenderSubsystem::capture(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!backend_ || !backend_->frameShown) return false;
    return backend_->gl.readPixels(rgba, width, height);
}

bool RenderSubsystem::writeScreenshot(const std::string& path, std::string& error) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!capture(rgba, w, h)) {
        error = "no frame was drawn in a window";
        return false;
    }
    return writePng(path, w, h, rgba, error);
}

void RenderSubsystem::shutdown() {
    // A second call must not log the summary or write the screenshot again.
    if (shutDown_) return;
    shutDown_ = true;
    if (backend_)
        if (const std::string line = backend_->stats.summary(); !line.empty()) log::info(line);
    // A headless run given a screenshot file ends up in the error branch, since capture() has no
    // frame to read.
    if (!options_.screenshotFile.empty()) {
        std::string error;
        if (writeScreenshot(options_.screenshotFile, error)) log::info("render: screenshot written to ", options_.screenshotFile);
        else log::error("render: screenshot ", options_.screenshotFile, ": ", error);
    }
}

} // namespace fl
