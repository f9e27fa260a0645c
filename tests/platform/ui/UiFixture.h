/*
 * SetUp builds the engine, creates the three subsystems, keeps a raw pointer to each and hands
 * ownership to the engine. A scene goes from JSON text through load into a PreparedScene, which is
 * activated only once its objects have been built. The mouse and finger helpers fill a
 * PlatformEvent and pass it through send to the input subsystem, and a test then runs a frame to
 * see the effect. Tests can also press on ui_ directly and read what was drawn from render_.
 */
#pragma once
// A headless engine with the render, UI and input subsystems installed as
// the game installs them, a 1280 x 720 screen, and scenes built from JSON
// text. Shared by the render, UI and input tests.
#include "platform/input/InputLibrary.h"
#include "platform/input/InputSubsystem.h"
#include "platform/render/RenderLibrary.h"
#include "platform/render/RenderSubsystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"
#include "platform/ui/ScreenOverlay.h"
#include "platform/ui/UiLibrary.h"
#include "platform/ui/UiSubsystem.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>

namespace fl::test {

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        registerRenderLibrary();
        registerUiLibrary();
        registerInputLibrary();
        Screen::setSize(1280, 720);
        // The overlay is one instance for the whole process, so items and the callbacks they hold
        // would outlive the test that showed them. TearDown clears it again for the same reason.
        ScreenOverlay::instance().clear();
        RenderOptions ro;
        ro.headless = true;
        ro.buildQueueHeadless = true; // the render tests read it
        auto render = std::make_unique<RenderSubsystem>(engine(), ro);
        render_ = render.get();
        auto ui = std::make_unique<UiSubsystem>(engine());
        ui_ = ui.get();
        render->setUiPass(ui_);
        auto input = std::make_unique<InputSubsystem>(engine(), render_);
        input_ = input.get();
        engine().addSubsystem(std::move(input));
        engine().addSubsystem(std::move(ui));
        engine().addSubsystem(std::move(render));
    }

    void TearDown() override {
        ScreenOverlay::instance().clear();
        EngineFixture::TearDown();
    }

    // Builds `json` as the active scene; false with the reader's error.
    bool load(const std::string& json, std::string& error, const std::string& label = "Test.scene.json") {
        Json doc;
        if (!parseJson(json, doc, error)) return false;
        SceneReader reader(world(), engine().scenes().prefabs());
        PreparedScene scene;
        scene.name = "Test";
        if (doc.contains("settings")) scene.settings = doc["settings"];
        // A build that fails returns before activate, so a broken document does not replace the
        // active scene.
        if (!reader.buildScene(doc, label, scene.roots, error)) return false;
        engine().scenes().activate(std::move(scene));
        return true;
    }
    // ASSERT_TRUE returns from this helper only, so the test body carries on after a failed load.
    void loadOk(const std::string& json) {
        std::string error;
        ASSERT_TRUE(load(json, error)) << error;
    }

    void send(PlatformEvent e) { input_->handle(e); }
    void mouse(PlatformEvent::Type type, Vec2 at, int button = 0) {
        PlatformEvent e;
        e.type = type;
        e.position = at;
        e.button = button;
        send(e);
    }
    void finger(PlatformEvent::Type type, std::int64_t id, Vec2 at) {
        PlatformEvent e;
        e.type = type;
        e.finger = id;
        e.position = at;
        send(e);
    }

    // The engine owns these; they dangle once TearDown has reset it.
    RenderSubsystem* render_ = nullptr;
    UiSubsystem* ui_ = nullptr;
    InputSubsystem* input_ = nullptr;
};

} // namespace fl::test
