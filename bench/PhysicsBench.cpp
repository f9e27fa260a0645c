// Costs of physics: nearest-hit ray casts through the engine against the
// same rays straight through Bullet's rayTest on the same world (target:
// within 1.2×), and one physics step of moving bodies through trigger volumes.
#include "BenchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLibrary.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Registry.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace fl;

using bench::quietOptions;

// The direction is kept at unit length, so a distance along the ray is in metres. The Bullet
// benchmark relies on that when it works out the end point.
struct Ray {
    Vec3 origin, direction;
};
// Longer than the field's diagonal (100 m × √2, about 141 m), so a level ray can cross the whole
// field from wherever it starts.
constexpr float kRayLength = 150.0f; // metres

// A 100 × 100 m field of boxes and capsules (a third of them soldiers: a
// capsule body with a head sphere under a rigid body), and rays across it.
struct RayField {
    Engine engine{quietOptions()};
    // Borrowed: the engine owns the subsystem, so the pointer holds as long as the field does.
    PhysicsWorld* physics = nullptr;
    std::vector<Ray> rays;

    explicit RayField(int objects) {
        registerPhysicsLibrary();
        auto w = std::make_unique<PhysicsWorld>();
        physics = w.get();
        engine.addSubsystem(std::move(w));
        // The fixed seed gives both ray benchmarks the same objects and rays. Everything draws
        // from this one generator in turn, so one more draw in the object loop would change all
        // later objects and the rays too.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(-50.0f, 50.0f), size(0.5f, 4.0f), unit(-1.0f, 1.0f);
        for (int i = 0; i < objects; ++i) {
            GameObject& o = engine.world().create("thing" + std::to_string(i));
            o.transform().setPosition(Vec3(at(rng), size(rng), at(rng)));
            // With 300 objects this makes 100 soldiers, 100 boxes and 100 lone capsules. A soldier
            // has two colliders, so the rays meet 400 in all.
            if (i % 3 == 0) {
                auto& rb = o.addComponent<Rigidbody>();
                // Kinematic, so the step at the end of the constructor does not let the soldiers
                // fall from where they were placed.
                rb.setKinematic(true);
                o.addComponent<CapsuleCollider>();
                GameObject& head = engine.world().create("head", &o.transform());
                head.transform().setLocalPosition(Vec3(0, 1.6f, 0));
                head.addComponent<CapsuleCollider>().setRadius(0.2f);
            } else if (i % 3 == 1) {
                o.addComponent<BoxCollider>().setSize(Vec3(size(rng), size(rng), size(rng)));
            } else {
                auto& c = o.addComponent<CapsuleCollider>();
                // Scaled down to between 0.15 and 1.2 m.
                c.setRadius(size(rng) * 0.3f);
                c.setHeight(size(rng));
            }
        }
        for (int i = 0; i < 256; ++i) {
            // The vertical part is cut to a fifth, which keeps most rays shallow, so they run
            // among the objects rather than straight into the sky.
            Vec3 d(unit(rng), unit(rng) * 0.2f, unit(rng));
            rays.push_back({Vec3(at(rng), 1.0f, at(rng)), glm::normalize(d)});
        }
        physics->fixedStep(0.02f); // everything placed in the Bullet world
    }
};

void BM_RaycastNearest(benchmark::State& state) {
    // Built before the timed loop, so setting up the world is not part of the measured cost.
    RayField field(static_cast<int>(state.range(0)));
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const Ray& r : field.rays) {
            RaycastHit hit;
            hits += Physics::raycast(r.origin, r.direction, kRayLength, hit);
            benchmark::DoNotOptimize(hit);
        }
    }
    // Hits per ray cast: 64 hits in a pass over the 256 rays would give 0.25. The Bullet benchmark
    // reports the same figure, so the two can be checked for doing like work.
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * field.rays.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * field.rays.size()));
}
// The fastest of the repetitions is the least disturbed by other work.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_RaycastNearest)->Arg(300)->Repetitions(5)->ComputeStatistics("min", fastest);

void BM_RaycastNearestBullet(benchmark::State& state) {
    RayField field(static_cast<int>(state.range(0)));
    // Reaches past the engine's own ray cast to the Bullet world it wraps; the reference is good
    // only while the field lives.
    btDiscreteDynamicsWorld& world = *field.physics->impl().world;
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const Ray& r : field.rays) {
            const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
            // Bullet takes two end points instead of a direction and a length. This conversion is
            // timed along with the cast.
            const Vec3 end = r.origin + r.direction * kRayLength;
            const btVector3 to(end.x, end.y, end.z);
            // Made anew for each ray, because the callback remembers the closest hit so far and
            // would carry it over to the next one.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            hits += cb.hasHit();
            benchmark::DoNotOptimize(cb);
        }
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * field.rays.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * field.rays.size()));
}
// Object count, repetitions and statistic must match those of BM_RaycastNearest, or the two times
// cannot be compared.
BENCHMARK(BM_RaycastNearestBullet)->Arg(300)->Repetitions(5)->ComputeStatistics("min", fastest);

long contacts = 0;

// Entering and leaving both count, so one pass through a volume adds two.
class ContactCounter : public Behaviour {
public:
    void onTriggerEnter(Collider&) override { ++contacts; }
    void onTriggerExit(Collider&) override { ++contacts; }
};

// Bodies circling through a grid of trigger volumes, one step per iteration.
void BM_TriggerContacts(benchmark::State& state) {
    registerPhysicsLibrary();
    Registry::global().add<ContactCounter>("ContactCounter");
    Engine engine(quietOptions());
    auto w = std::make_unique<PhysicsWorld>();
    // Taken before the pointer is moved into the engine; the object itself stays where it is, so
    // the reference remains good.
    PhysicsWorld& physics = *w;
    engine.addSubsystem(std::move(w));
    const int n = static_cast<int>(state.range(0));
    // The smallest square grid that holds them all: for 200, √200 is about 14.1, so 15 columns,
    // with 5 volumes in the 14th and last row.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
        GameObject& t = engine.world().create("volume");
        // Volume 17 of 200 stands in column 2, row 1, at (8, 0, 4). Boxes 2 m wide set 4 m apart
        // leave gaps of 2 m between them.
        t.transform().setPosition(Vec3(static_cast<float>(i % side) * 4.0f, 0, static_cast<float>(i / side) * 4.0f));
        auto& c = t.addComponent<BoxCollider>();
        c.setSize(Vec3(2.0f));
        c.setTrigger(true);
        t.addComponent<ContactCounter>();
    }
    std::vector<Rigidbody*> bodies;
    std::vector<Vec3> centres;
    for (int i = 0; i < n; ++i) {
        GameObject& b = engine.world().create("body");
        // Midway between neighbouring volumes: for body 0 this is (2, 0, 2), amid those at 0 and 4
        // on both axes.
        const Vec3 centre(static_cast<float>(i % side) * 4.0f + 2.0f, 0, static_cast<float>(i / side) * 4.0f + 2.0f);
        b.transform().setPosition(centre + Vec3(3.0f, 0, 0));
        auto& rb = b.addComponent<Rigidbody>();
        // Keeps the bodies level with the volumes.
        rb.setUseGravity(false);
        b.addComponent<BoxCollider>().setSize(Vec3(0.5f));
        bodies.push_back(&rb);
        centres.push_back(centre);
    }
    // The loop below never calls the engine's frame, so the pending starts are run by hand here.
    engine.world().runPendingStarts();
    float t = 0.0f;
    constexpr float dt = 0.02f, omega = 2.0f, radius = 3.0f;
    for (auto _ : state) {
        // Steer each body round its own circle, through four volumes a lap.
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const float a = omega * t + static_cast<float>(i);
            // A velocity turning at 2 rad/s with a speed of 2 × 3 = 6 m/s, or 0.12 m a step; a
            // full turn takes about 157 steps. Adding the index to the angle gives the bodies
            // different headings.
            bodies[i]->setVelocity(Vec3(-std::sin(a), 0, std::cos(a)) * (omega * radius));
        }
        physics.fixedStep(dt);
        // Called by hand after each step, since the physics subsystem is driven directly here and
        // not by the engine.
        physics.afterFixedStep();
        t += dt;
    }
    state.counters["callbacksPerStep"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TriggerContacts)->Arg(200);

} // namespace
