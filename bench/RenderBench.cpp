// One frame of a 300-object scene under 200 UI elements, and the UI layout
// alone. Headless runs measure the CPU side (render queue, layout, text,
// onGUI); with a display the frame is also drawn and shown in a window.
// Target: the frame issues at most 60 draw calls (alike meshes are drawn
// instanced, interface panels share the glyph atlas's calls).
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderLibrary.h"
#include "platform/render/RenderSubsystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLibrary.h"
#include "platform/ui/UiSubsystem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {
using namespace fl;

// An engine with rendering and UI, filled with a test scene and played for one frame, so that
// benchmarks start from a settled state. The engine owns both subsystems; `render` and `ui` only
// point at them.
struct Stage {
    std::unique_ptr<Engine> engine;
    RenderSubsystem* render = nullptr;
    UiSubsystem* ui = nullptr;
    bool windowed = false;

    Stage(int sceneObjects, int uiElements, bool wantWindow) {
        registerRenderLibrary();
        registerUiLibrary();
        EngineOptions eo;
        eo.dataDir = FRONTLINE_SOURCE_DIR;
        engine = std::make_unique<Engine>(eo);
        RenderOptions ro;
        const char* display = std::getenv("DISPLAY");
        // A window needs both the caller's wish and a DISPLAY that is set and not empty; in every
        // other case the run is headless.
        ro.headless = !(wantWindow && display && *display);
        // With vsync on, a frame would wait for the display, and at 60 Hz the result would read
        // about 16.7 ms whatever the work cost.
        ro.vsync = false;
        ro.buildQueueHeadless = true;
        auto r = std::make_unique<RenderSubsystem>(*engine, ro);
        std::string error;
        // If the window cannot be had, a fresh headless subsystem takes the place of the failed
        // one and the benchmark still measures the CPU side.
        if (!r->start(error)) {
            ro.headless = true;
            r = std::make_unique<RenderSubsystem>(*engine, ro);
        }
        // Asked of the subsystem in use and not taken from the options, because the fallback above
        // may have changed the answer.
        windowed = r->windowed();
        // No window supplies a size here, so a fixed one is set; layout results then do not depend
        // on the machine.
        if (!windowed) Screen::setSize(1280, 720);
        auto u = std::make_unique<UiSubsystem>(*engine);
        ui = u.get();
        // The two are joined while both are still at hand; the moves below hand over ownership but
        // leave the objects in place.
        r->setUiPass(ui);
        render = r.get();
        engine->addSubsystem(std::move(u));
        engine->addSubsystem(std::move(r));

        World& w = engine->world();
        GameObject& cam = w.create("Camera");
        cam.addComponent<Camera>();
        cam.transform().setPosition({0, 5, -30});
        w.create("Sun").addComponent<Light>();
        const MeshShape shapes[] = {MeshShape::Cube, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder};
        for (int i = 0; i < sceneObjects; ++i) {
            GameObject& o = w.create("Prop" + std::to_string(i));
            auto& mr = o.addComponent<MeshRenderer>();
            // Shapes repeat every 4 props and colours every 7, while every tenth prop has an alpha
            // of 0.5: 30 of the 300.
            mr.mesh = shapes[i % 4];
            mr.material().color = {0.2f + (i % 7) * 0.1f, 0.5f, 0.3f, i % 10 == 0 ? 0.5f : 1.0f};
            // Rows of 20 props, 2 apart both ways. Prop 45 is in column 5 of row 2, at x = (5 -
            // 10) * 2 = -10 and z = 4.
            o.transform().setPosition({static_cast<float>(i % 20 - 10) * 2.0f, 0, static_cast<float>(i / 20) * 2.0f});
        }
        GameObject& canvas = w.create("Canvas");
        canvas.addComponent<Canvas>();
        for (int i = 0; i < uiElements; ++i) {
            GameObject& e = w.create("Element" + std::to_string(i), &canvas.transform());
            auto& rt = e.addComponent<RectTransform>();
            // Both anchors are the same point on a 10 by 10 grid, which repeats after 100
            // elements. Element 123 sits at 0.3, 0.2, right on top of element 23, so 200 elements
            // cover each point twice.
            rt.anchorMin = rt.anchorMax = {static_cast<float>(i % 10) / 10.0f, static_cast<float>(i / 10 % 10) / 10.0f};
            rt.sizeDelta = {110, 30};
            if (i % 2 == 0) {
                e.addComponent<Image>().color = {0.1f, 0.1f, 0.1f, 0.6f};
            } else {
                auto& t = e.addComponent<Text>();
                // The number makes every string different, so no two text elements ask for the
                // same line.
                t.text = "Kills " + std::to_string(i) + " / 16";
                t.fontSize = 18;
            }
        }
        engine->frame(1.0 / 60.0); // starts everything, fills the glyph atlas
    }
};

void BM_RenderFrame(benchmark::State& state) {
    Stage stage(300, 200, true);
    for (auto _ : state) stage.engine->frame(1.0 / 60.0);
    // Without a window only the CPU side of a frame is timed: culling, the
    // draw lists and the UI layout, not the GPU's work.
    state.SetLabel(stage.windowed ? "window" : "headless: CPU side only");
    // Drawn: the calls the GPU was given; headless: the calls the frame's
    // queue and interface would need in a window.
    state.counters["drawCalls"] = stage.windowed ? stage.render->drawCalls() : stage.render->plannedDrawCalls();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond);

void BM_UiLayout(benchmark::State& state) {
    // No props and no window: only the canvas and its elements matter to layout.
    Stage stage(0, static_cast<int>(state.range(0)), false);
    DrawList2D list;
    for (auto _ : state) {
        // Emptied before each layout, so the quads reported at the end are those of a single pass.
        list.clear();
        stage.ui->layout(list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["quads"] = static_cast<double>(list.size());
}
BENCHMARK(BM_UiLayout)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
