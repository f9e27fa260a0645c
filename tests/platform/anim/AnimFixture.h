/*
 * Gives animation tests a world whose frames also step an AnimSystem. Setup comes first; a test
 * then loads scene text, looks its objects up in the world and advances in frames of 0.05 s,
 * comparing bones through the two tolerance checks.
 */
#pragma once
// An engine with the animation module installed, 20 frames a second.
#include "support/EngineFixture.h"

#include "platform/anim/AnimLibrary.h"
#include "platform/anim/AnimSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"

namespace fl::test {

class AnimFixture : public EngineFixture {
protected:
    void SetUp() override {
        registerAnimLibrary();
        EngineFixture::SetUp();
        engine().addSubsystem(std::make_unique<AnimSystem>());
        dt = 0.05;
    }
    EngineOptions options() override {
        EngineOptions o = EngineFixture::options();
        o.scenesDir = std::string(FRONTLINE_TEST_DATA) + "/anim";
        return o;
    }
    // Builds scene text; "" when it loads, else the error.
    std::string load(const std::string& text) {
        Json doc;
        std::string error;
        if (!parseJson(text, doc, error)) return error;
        SceneReader reader(world(), engine().scenes().prefabs());
        std::vector<std::unique_ptr<GameObject>> roots;
        if (!reader.buildScene(doc, "Anim.scene.json", roots, error)) return error;
        // The world receives the roots only once the whole scene is built; after an error they die
        // with the local vector.
        world().adopt(std::move(roots));
        return "";
    }
    static void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
    static void expectNear(const Quat& a, const Quat& b, float tolerance = 1e-3f) {
        // q and -q are the same rotation, hence the absolute value. The dot is the cosine of half
        // the angle between them, so 1e-3 allows about 5 degrees.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, tolerance);
    }
};

} // namespace fl::test
