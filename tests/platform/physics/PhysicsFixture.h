/*
 * Gives physics tests a world to fill, a clock to drive and a record of callbacks to check. SetUp
 * starts the engine, registers the component types and then adds the PhysicsWorld made from
 * settings(). The helpers create objects in that world, steps advances it, and a ContactProbe on
 * an object keeps what it heard in order of arrival.
 */
#pragma once
// A fresh engine with a physics world, and helpers to put colliders and
// bodies into it.
#include "support/EngineFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLibrary.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <string>
#include <vector>

namespace fl::test {

// Writes down every trigger and joint callback its object receives.
class ContactProbe : public Behaviour {
public:
    std::vector<std::string> events; // "enter:other", "exit:other", "break:force"
    float lastBreakForce = 0;
    void onTriggerEnter(Collider& other) override { events.push_back("enter:" + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { events.push_back("exit:" + other.gameObject().name()); }
    void onJointBreak(float force) override {
        lastBreakForce = force;
        // The force is kept apart in lastBreakForce, so this text stays fixed and count can match
        // it.
        events.push_back("break");
    }
    int count(const std::string& e) const {
        int n = 0;
        // Each comparison adds 0 or 1; the whole text must match, so "enter:a" does not count
        // "enter:ab".
        for (const auto& x : events) n += x == e;
        return n;
    }
};

class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        registerPhysicsLibrary();
        Registry::global().add<ContactProbe>("ContactProbe");
        engine().addSubsystem(std::make_unique<PhysicsWorld>(settings()));
    }
    // Called from SetUp, so an override must not rely on anything a derived SetUp prepares after
    // calling this one.
    virtual PhysicsSettings settings() { return PhysicsSettings{}; }

    GameObject& object(const std::string& name, const Vec3& position, GameObject* parent = nullptr) {
        GameObject& o = world().create(name, parent ? &parent->transform() : nullptr);
        // Set after parenting and in world space: a child put at (3, 1.6, 10) under a parent at
        // (0, 0, 10) gets the local position (3, 1.6, 0).
        o.transform().setPosition(position);
        return o;
    }
    BoxCollider& box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1),
                     GameObject* parent = nullptr) {
        auto& c = object(name, position, parent).addComponent<BoxCollider>();
        c.setSize(size);
        return c;
    }
    // One fixed step of 0.02 s per frame.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine().frame(clock().fixedDeltaTime);
    }
};

} // namespace fl::test
