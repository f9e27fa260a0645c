#pragma once
// Resumable routines as C++20 coroutines. A routine is a function returning
// Routine that awaits the engine's waits:
//
//     Routine GamePlayManager::fadeOut() {
//         co_await seconds(2.0f);      // game time: stands still at scale 0
//         co_await nextFrame();
//         co_await realSeconds(1.0f);  // real time
//         co_await endOfFrame();
//         co_await fixedStep();
//         co_await until([&] { return op->isDone(); });
//         co_await otherRoutine();     // runs a nested routine to its end
//     }
//
// Start one with Behaviour::startRoutine; it runs at once up to its first
// wait and ends when its object is deactivated or destroyed. Every wait
// resumes on a later frame, never the one it began in (endOfFrame and
// fixedStep excepted: they resume at this frame's end and next fixed step).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace fl {

struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine inside another runs it as a child.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    void reset() { if (handle_) { handle_.destroy(); handle_ = {}; } }
    Handle handle_;
};

// Identifies a started routine, for stopRoutine. 0 = none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

enum class WaitKind : std::uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, FixedStep, Until };

struct Wait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> predicate;
};

// The awaitable behind every wait; record it on the routine and suspend.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

WaitAwaiter nextFrame();
WaitAwaiter seconds(float s);
WaitAwaiter realSeconds(float s);
WaitAwaiter endOfFrame();
WaitAwaiter fixedStep();
// GCC 12 destroys the captures of a lambda written inside a co_await
// expression a second time when the routine resumes, so a captured
// shared_ptr loses a count it never had. Capture plain pointers or
// references there, or name the wait first:
//     auto ready = until([state] { return state->done; });
//     co_await ready;
WaitAwaiter until(std::function<bool()> predicate);

} // namespace fl
