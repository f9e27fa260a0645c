/*
 * Steps the engine frame by frame and checks what its clock, delayed calls, routines and seeded
 * random draws do with the time that passes. A test sets dt, the real length of a frame, and then
 * compares counts with the time those frames add up to. The clock behind clock() is the one the
 * Time functions read, so a scale written to it directly skips the setters' checks. Probes record
 * their calls in a shared list that countOf reads, which is why tests clear it between phases;
 * Waiter logs frame numbers from inside its routines.
 */
#include "Probes.h"
#include "support/EngineFixture.h"

#include "platform/core/Clock.h"
#include "platform/core/Random.h"

#include <limits>

namespace fl::test {
namespace {

class Timing : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        registerProbes();
        calls().clear();
    }
    // The object's name doubles as the probe's label, the prefix of its recorded calls, so countOf
    // looks for "p.fixedUpdate" by default.
    Probe& probe(const char* name = "p") {
        auto& p = world().create(name).addComponent<Probe>();
        p.label = name;
        return p;
    }
};

TEST_F(Timing, FixedStepsFollowTheAccumulatorAndTheTimeScale) {
    Probe& p = probe();
    dt = 0.1;
    frame(); // start
    // Drops what the starting frame recorded, so the count below belongs to one frame: 0.1 / 0.02
    // = 5 steps.
    calls().clear();
    frame();
    EXPECT_EQ(countOf("p.fixedUpdate"), 5) << "0.1 s of 0.02 s steps";
    clock().timeScale = 0.0f;
    calls().clear();
    frames(10);
    EXPECT_EQ(countOf("p.fixedUpdate"), 0) << "time scale 0 runs no fixed step";
    EXPECT_EQ(countOf("p.update"), 10) << "frames still run";
    clock().timeScale = 0.5f;
    Time::setFixedDeltaTime(0.01f);
    calls().clear();
    frame();
    EXPECT_EQ(countOf("p.fixedUpdate"), 5) << "0.05 s of game time in 0.01 s steps";
    // The scale reaches deltaTime but not unscaledDeltaTime: 0.1 * 0.5 = 0.05 against the full
    // 0.1.
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6f);
    (void)p;
}

TEST_F(Timing, ClocksAndFrameCounter) {
    dt = 0.25;
    clock().timeScale = 2.0f;
    // Four frames of 0.25 s make 1 s of real time and, at scale 2, 2 s of game time.
    frames(4);
    EXPECT_EQ(Time::frameCount(), 4u);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 1.0);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
    EXPECT_DOUBLE_EQ(Time::time(), 2.0);
    Time::setTargetFrameRate(30);
    EXPECT_EQ(Time::targetFrameRate(), 30);
    Time::setTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 2.0f) << "a negative scale is refused";
}

TEST_F(Timing, TheClockRefusesScalesAndStepsItCouldNotRunAndAFrameStaysBounded) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float scale : {inf, 3e38f, 101.0f, nan, -1.0f}) {
        // A known good value goes in first, so a refusal shows as 0.5 still standing. 101 lies
        // just past the upper limit of 100.
        Time::setTimeScale(0.5f);
        Time::setTimeScale(scale);
        EXPECT_EQ(Time::timeScale(), 0.5f) << scale << " is refused";
    }
    // Both ends of the accepted range are themselves accepted.
    for (float scale : {0.0f, 100.0f}) {
        Time::setTimeScale(scale);
        EXPECT_EQ(Time::timeScale(), scale);
    }
    for (float step : {0.0f, -0.02f, 1e-30f, inf, nan}) {
        Time::setFixedDeltaTime(step);
        EXPECT_EQ(Time::fixedDeltaTime(), 0.02f) << step << " is refused";
    }
    // Five refused scales and five refused steps; the accepted values in between log nothing.
    EXPECT_EQ(logged(LogLevel::Error).size(), 10u) << "one message for each";
    // The clock set directly, past the setters: a frame still runs a
    // bounded number of steps.
    clock().timeScale = 3e38f;
    const auto before = clock().fixedStepCount;
    // That this call returns at all shows the step loop ends; the count then shows that the frame
    // did not skip its fixed steps altogether.
    frame();
    EXPECT_GE(clock().fixedStepCount - before, 1u);
}

TEST_F(Timing, InvokeRunsAfterItsDelayInGameTime) {
    Probe& p = probe();
    dt = 0.1;
    frame();
    p.invoke("tick", 0.5f);
    EXPECT_TRUE(p.isInvoking("tick"));
    // Four frames reach 0.4 s, short of the 0.5 s delay; the fifth frame reaches it.
    frames(4);
    EXPECT_EQ(p.counter, 0);
    frame();
    EXPECT_EQ(p.counter, 1);
    EXPECT_FALSE(p.isInvoking("tick"));
}

TEST_F(Timing, InvokeStandsStillWhilePausedAndSurvivesDeactivation) {
    Probe& p = probe();
    dt = 0.1;
    p.invoke("tick", 0.3f);
    // The object goes inactive with the call already waiting. The 20 paused frames must use up
    // none of the 0.3 s, so three frames at scale 1 are still needed.
    p.gameObject().setActive(false);
    clock().timeScale = 0.0f;
    frames(20);
    EXPECT_EQ(p.counter, 0);
    clock().timeScale = 1.0f;
    frames(3);
    EXPECT_EQ(p.counter, 1) << "runs on an inactive object";
}

TEST_F(Timing, RepeatingInvokeAndCancel) {
    Probe& p = probe();
    dt = 0.1;
    // The first delay is 0.2 s and the interval 0.5 s, so at 0.1 s a frame the calls fall on
    // frames 2, 7 and 12.
    p.invokeRepeating("tick", 0.2f, 0.5f);
    frames(2);
    EXPECT_EQ(p.counter, 1); // at 0.2
    frames(5);
    EXPECT_EQ(p.counter, 2); // at 0.7
    frames(5);
    EXPECT_EQ(p.counter, 3); // at 1.2
    p.cancelInvoke("tick");
    EXPECT_FALSE(p.isInvoking());
    frames(20);
    EXPECT_EQ(p.counter, 3);
}

TEST_F(Timing, InvokeDiesWithItsComponentAndUnknownNamesAreReported) {
    Probe& p = probe();
    p.invoke("tick", 0.1f);
    p.invoke("noSuchOperation", 0.1f);
    // The unknown name is reported by invoke itself, before a frame has run, and the valid call
    // beside it logs nothing.
    EXPECT_EQ(logged(LogLevel::Error).size(), 1u);
    world().destroy(p);
    frames(30);
    EXPECT_EQ(countOf("p.tick"), 0);
}

// Its routines write the frame number after a wait, so the log shows on which frame each one
// resumed.
class Waiter : public Behaviour {
public:
    std::vector<std::string> log;
    Routine waits() {
        log.push_back("begin");
        co_await nextFrame();
        log.push_back("frame " + std::to_string(Time::frameCount()));
        co_await seconds(1.0f);
        log.push_back("game " + std::to_string(Time::frameCount()));
        co_await realSeconds(0.5f);
        log.push_back("real " + std::to_string(Time::frameCount()));
        // Awaiting another routine holds this one until the child has finished, so "child" comes
        // before "end".
        co_await child();
        log.push_back("end");
    }
    Routine child() {
        co_await nextFrame();
        log.push_back("child");
    }
    Routine atOnce() {
        log.push_back("at once");
        co_return;
    }
    Routine forever() {
        // This loop has no exit, so the routine ends only when something outside stops it.
        for (;;) {
            co_await nextFrame();
            log.push_back("tick");
        }
    }
};

TEST_F(Timing, RoutinesResumeAfterEachWait) {
    auto& w = world().create("w").addComponent<Waiter>();
    dt = 0.1;
    frame(); // frame 1
    w.startRoutine(w.waits());
    EXPECT_EQ(w.log, std::vector<std::string>{"begin"}) << "runs at once up to its first wait";
    frame(); // 2
    EXPECT_EQ(w.log.back(), "frame 2");
    frames(10); // 1 s of game time from frame 2 ends at frame 12
    EXPECT_EQ(w.log.back(), "game 12");
    // With game time stopped, the 0.5 s real wait must still run out: five frames of 0.1 s take it
    // from frame 12 to 17.
    clock().timeScale = 0.0f;
    frames(5); // real time still runs
    EXPECT_EQ(w.log.back(), "real 17");
    frames(2);
    EXPECT_EQ(w.log, (std::vector<std::string>{"begin", "frame 2", "game 12", "real 17", "child", "end"}));
}

// A routine that never waits runs whole when started; its record goes at
// once, and the handle it gave stays safe to stop.
TEST_F(Timing, ARoutineThatNeverWaitsEndsAsItStarts) {
    auto& w = world().create("w").addComponent<Waiter>();
    const RoutineHandle handle = w.startRoutine(w.atOnce());
    // The handle is valid even though the routine has already finished and the engine's count is
    // back to 0.
    EXPECT_TRUE(handle);
    EXPECT_EQ(w.log, std::vector<std::string>{"at once"});
    EXPECT_EQ(engine().routines().count(), 0u);
    w.stopRoutine(handle);
    frame();
    EXPECT_EQ(w.log.size(), 1u);
}

TEST_F(Timing, GameSecondsStandStillAtTimeScaleZero) {
    auto& w = world().create("w").addComponent<Waiter>();
    dt = 0.1;
    w.startRoutine(w.waits());
    frame();
    clock().timeScale = 0.0f;
    // The first frame got the routine past nextFrame and into its one-second game wait. These 50
    // frames are 5 s of real time but add no game time, so the log keeps its two entries.
    frames(50);
    EXPECT_EQ(w.log.size(), 2u);
}

TEST_F(Timing, RoutinesEndWhenTheirObjectIsDeactivated) {
    auto& w = world().create("w").addComponent<Waiter>();
    w.startRoutine(w.forever());
    frames(3);
    EXPECT_EQ(w.log.size(), 3u);
    // Switched off and on again with no frame between, so the deactivation itself has to end the
    // routine; a check made on the next frame would find the object active.
    w.gameObject().setActive(false);
    w.gameObject().setActive(true);
    frames(3);
    EXPECT_EQ(w.log.size(), 3u) << "the routine does not come back with the object";
    EXPECT_EQ(engine().routines().count(), 0u);
}

TEST_F(Timing, RandomRangesMatchTheirContracts) {
    Random r(42);
    bool sawMin = false;
    // The integers can be 3 to 8, so 2000 draws leave no real chance of missing the minimum, and
    // the fixed seed repeats the same draws on each run. The float range may reach its maximum,
    // unlike the integer one.
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(3, 9);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 9) << "the maximum is excluded";
        sawMin = sawMin || v == 3;
        const float f = r.range(-7.0f, 6.0f);
        ASSERT_GE(f, -7.0f);
        ASSERT_LE(f, 6.0f);
    }
    EXPECT_TRUE(sawMin);
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.next(), b.next()) << "same seed, same draws";
    // Equal ends leave no integer below the maximum; the result is then the minimum.
    EXPECT_EQ(r.range(5, 5), 5);
}

} // namespace
} // namespace fl::test
