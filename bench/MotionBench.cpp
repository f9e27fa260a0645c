// Per-frame costs of the motion modules with a mission's worth of actors:
// soldiers posed by their Animators while patrolling on splines, head-shot
// label tweens, and sounding sources on the null device. Each benchmark
// runs one engine frame of 1/60 s per iteration.
#include "BenchOptions.h"
#include "game/soldiers/SoldierRig.h"
#include "platform/anim/AnimLibrary.h"
#include "platform/anim/AnimSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/spline/SplineLibrary.h"
#include "platform/spline/SplineMover.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenLibrary.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace fl;

using bench::quietOptions;

// Soldiers that patrol and switch between running and aiming every 30 frames.
void BM_PatrollingSoldiers(benchmark::State& state) {
    registerAnimLibrary();
    registerSplineLibrary();
    Engine engine(quietOptions());
    // The engine takes ownership of the system, and it is in place before the first frame, so
    // every frame the benchmark runs includes it.
    engine.addSubsystem(std::make_unique<AnimSystem>());
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        auto& o = engine.world().create("Soldier" + std::to_string(i));
        o.addComponent<game::SoldierRig>();
        auto& a = o.addComponent<Animator>();
        a.parameters = {{"playerDetected"}, {"isClose"}};
        a.states = {{"aiming", "aiming", {{"isClose"}}}, {"running", "running", {{"playerDetected"}}}, {"standing", "standing", {}}};
        auto& m = o.addComponent<SplineMover>();
        // Starts lie 3 m apart along x while each closed square is 10 m a side, so neighbouring
        // routes overlap: soldier 0 walks x 0 to 10, soldier 1 x 3 to 13.
        const float x = static_cast<float>(i) * 3.0f;
        m.points = {{x, 0, 0}, {x + 10, 0, 0}, {x + 10, 0, 10}, {x, 0, 10}};
        m.closed = true;
        // The addresses are kept while more soldiers are created, so this relies on a component
        // staying where it is once added.
        animators.push_back(&a);
    }
    // One frame runs before timing starts, so first-frame work is left out of the measurement.
    engine.frame(1.0 / 60);
    long frame = 0;
    for (auto _ : state) {
        // Counted from 1, so the first switch comes in frame 30: 30 / 30 is odd, isClose is false
        // and the soldiers run. In frame 60 the quotient is 2 and they aim. playerDetected stays
        // true from frame 30 on, so only isClose alternates. The switching itself is part of the
        // timed work.
        if (++frame % 30 == 0)
            for (Animator* a : animators) {
                a->setBool("playerDetected", true);
                a->setBool("isClose", (frame / 30) % 2 == 0);
            }
        engine.frame(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PatrollingSoldiers)->Arg(16)->Arg(128);

// Three tweens at once on each label, started again as they finish.
void BM_LabelTweens(benchmark::State& state) {
    registerTweenLibrary();
    Engine engine(quietOptions());
    std::vector<GameObject*> labels;
    for (int i = 0; i < state.range(0); ++i) labels.push_back(&engine.world().create("Label" + std::to_string(i)));
    // All three tweens last 0.7 s, about 42 frames of 1/60 s, so those of one label end together.
    // The arguments are built once, outside the timed loop.
    const Json scale{{"x", 1}, {"y", 1}, {"z", 1}, {"time", 0.7}, {"islocal", true}, {"easetype", "easeInCirc"}};
    const Json move{{"x", 0}, {"time", 0.7}, {"islocal", true}, {"easetype", "easeInCubic"}};
    const Json turn{{"z", 360}, {"time", 0.7}, {"islocal", true}, {"easetype", "easeInElastic"}};
    for (auto _ : state) {
        for (GameObject* l : labels) {
            // A label is left alone while even one of its tweens is running, so a new set never
            // piles onto an old one.
            if (Tween::countOn(*l) > 0) continue;
            // The move ends at x = 0; without going back to 700 first, every later round would
            // have no distance to cover.
            l->transform().setLocalPosition({700, 0, 0});
            Tween::scaleTo(*l, scale);
            Tween::moveTo(*l, move);
            Tween::rotateTo(*l, turn);
        }
        engine.frame(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_LabelTweens)->Arg(16)->Arg(128);

// Spatial sources sounding on the null device, one-shots piling on.
void BM_SoundingSources(benchmark::State& state) {
    registerAudioLibrary();
    Engine engine(quietOptions());
    engine.addSubsystem(std::make_unique<AudioSystem>());
    std::vector<std::int16_t> samples(22050);
    // A sine with a peak of 8000 stays well inside the 16-bit range, so the cast cannot overflow.
    // At 0.05 radians a sample, one cycle takes about 126 samples.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.05));
    // The samples are moved into one clip that every source and one-shot shares, so `samples` must
    // not be read after this.
    auto clip = std::make_shared<const AudioClip>("tone", 22050, 1, std::move(samples));
    std::vector<AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto& o = engine.world().create("Source" + std::to_string(i));
        auto& s = o.addComponent<AudioSource>();
        s.clip = clip;
        // Looping keeps each source sounding however many iterations the run takes.
        s.loop = true;
        s.spatial = true;
        s.play();
        sources.push_back(&s);
    }
    long frame = 0;
    for (auto _ : state) {
        // Every tenth frame, six times per simulated second, each source gets a one-shot on top of
        // its loop.
        if (++frame % 10 == 0)
            for (AudioSource* s : sources) s->playOneShot(clip, 0.5f);
        engine.frame(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SoundingSources)->Arg(16)->Arg(128);

} // namespace
