/*
 * Runs work on one worker thread, in submit order, and hands the results back through poll(). A
 * task sits in queue_ until the worker takes it and in tasks_ until it is completed. The mutex
 * guards queue_, stopping_ and each done flag, while tasks_ belongs to the main thread and needs
 * no lock.
 */
#include "platform/core/Tasks.h"

#include "platform/core/Log.h"

namespace fl {

// worker_ is declared last, so the mutex, conditions and queue exist before the thread starts
// using them.
Tasks::Tasks() : worker_([this] { workerLoop(); }) {}

Tasks::~Tasks() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for the work in progress; tasks still queued are dropped without running.
    worker_.join();
}

void Tasks::workerLoop() {
    for (;;) {
        std::shared_ptr<Task> t;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            t = queue_.front();
            queue_.pop_front();
        }
        try {
            if (t->work) t->work();
        } catch (const std::exception& e) {
            // Work functions report their own failures through their result;
            // an escaped exception is a bug, but must not kill the worker.
            log::error("background task failed: ", e.what());
        }
        {
            std::lock_guard lock(mutex_);
            // Set even after a caught exception, or a deterministic poll() would wait for this
            // task for ever.
            t->done = true;
        }
        finished_.notify_all();
    }
}

void Tasks::submit(std::function<void()> work, std::function<void()> complete, std::uint64_t currentFrame,
                   int latencyFrames) {
    auto t = std::make_shared<Task>();
    t->work = std::move(work);
    t->complete = std::move(complete);
    // Submitted on frame 10 with latency 2, a task is due on frame 12; a negative latency counts
    // as 0.
    t->dueFrame = currentFrame + static_cast<std::uint64_t>(latencyFrames < 0 ? 0 : latencyFrames);
    tasks_.push_back(t);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(t);
    }
    wake_.notify_one();
}

void Tasks::poll(std::uint64_t currentFrame) {
    std::vector<std::shared_ptr<Task>> ready;
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        auto& t = *it;
        if (t->dueFrame > currentFrame) { ++it; continue; }
        bool done;
        {
            std::unique_lock lock(mutex_);
            if (deterministic_) finished_.wait(lock, [&] { return t->done; });
            done = t->done;
        }
        if (!done) { ++it; continue; }
        // t refers to an element of tasks_, so the pointer is copied out before the erase.
        ready.push_back(t);
        it = tasks_.erase(it);
    }
    // Completions may submit new tasks; run them after the scan.
    for (auto& t : ready)
        if (t->complete) t->complete();
}

} // namespace fl
