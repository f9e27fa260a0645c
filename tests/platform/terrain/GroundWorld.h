#pragma once
// An engine for the ground and prop tests: the render, physics, navigation
// and terrain components known, and a physics world running.
#include "support/EngineFixture.h"

#include "platform/nav/NavLibrary.h"
#include "platform/physics/PhysicsLibrary.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderLibrary.h"
#include "platform/terrain/TerrainLibrary.h"

namespace fl::test {

class GroundWorld : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        registerRenderLibrary();
        registerPhysicsLibrary();
        registerNavLibrary();
        registerTerrainLibrary();
        engine().addSubsystem(std::make_unique<PhysicsWorld>(PhysicsSettings{}));
    }
};

} // namespace fl::test
