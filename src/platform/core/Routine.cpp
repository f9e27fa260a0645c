/*
 * Passes control between nested routines and records their waits on the state they share. Awaiting
 * a child links it to its parent and makes it the leaf. When the child ends, the parent becomes
 * the leaf again and runs on.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"
#include "platform/core/Routines.h"

namespace fl {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // Set before the parent runs on, or its next wait would end by resuming the finished
        // child.
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    // A root has no continuation, so control goes back to whoever called resume().
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->leaf = handle_;
    return handle_;
}

void Routine::await_resume() {
    // An exception that escaped the child surfaces in the parent, at its co_await.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineState* s = h.promise().state;
    if (s && Engine::has()) Engine::current().routines().beginWait(*s, std::move(wait));
}

WaitAwaiter nextFrame() { return {Wait{WaitKind::NextFrame, 0, {}}}; }
WaitAwaiter seconds(float s) { return {Wait{WaitKind::GameSeconds, s, {}}}; }
WaitAwaiter realSeconds(float s) { return {Wait{WaitKind::RealSeconds, s, {}}}; }
WaitAwaiter endOfFrame() { return {Wait{WaitKind::EndOfFrame, 0, {}}}; }
WaitAwaiter fixedStep() { return {Wait{WaitKind::FixedStep, 0, {}}}; }
WaitAwaiter until(std::function<bool()> predicate) { return {Wait{WaitKind::Until, 0, std::move(predicate)}}; }

} // namespace fl
