#include "platform/core/Tasks.h"

#include "platform/core/Log.h"

#include <chrono>

namespace fl {

Tasks::Tasks(int workers) {
    for (int i = 0; i < (workers < 1 ? 1 : workers); ++i) workers_.emplace_back([this] { workerLoop(); });
}

Tasks::~Tasks() {
    cancelAll();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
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
    if (complete) t->complete = [complete = std::move(complete)](bool) { complete(); };
    add(std::move(t), currentFrame, latencyFrames);
}

void Tasks::submitCancellable(std::function<void()> work, std::function<void(bool finished)> complete,
                              std::function<void()> cancel, double longestWaitSeconds, std::uint64_t currentFrame,
                              int latencyFrames) {
    auto t = std::make_shared<Task>();
    t->work = std::move(work);
    t->complete = std::move(complete);
    t->cancel = std::move(cancel);
    t->longestWaitSeconds = longestWaitSeconds > 0 ? longestWaitSeconds : 0;
    add(std::move(t), currentFrame, latencyFrames);
}

void Tasks::cancelAll() {
    for (auto& t : tasks_)
        if (t->cancel) t->cancel();
}

void Tasks::add(std::shared_ptr<Task> t, std::uint64_t currentFrame, int latencyFrames) {
    t->dueFrame = currentFrame + static_cast<std::uint64_t>(latencyFrames < 0 ? 0 : latencyFrames);
    tasks_.push_back(t);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(t);
    }
    wake_.notify_one();
}

void Tasks::poll(std::uint64_t currentFrame) {
    std::vector<std::pair<std::shared_ptr<Task>, bool>> ready; // task, finished
    // Waits are counted from the start of the poll, so requests due on the
    // same frame share one wait instead of adding theirs up.
    const auto start = std::chrono::steady_clock::now();
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        auto& t = *it;
        if (t->dueFrame > currentFrame) { ++it; continue; }
        bool done;
        bool givenUp = false;
        {
            std::unique_lock lock(mutex_);
            if (deterministic_ && t->cancel) {
                const auto longest = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(t->longestWaitSeconds));
                givenUp = !finished_.wait_until(lock, start + longest, [&] { return t->done; });
            } else if (deterministic_) {
                finished_.wait(lock, [&] { return t->done; });
            }
            done = t->done;
        }
        if (givenUp) {
            // Completed now, at the frame its start fixed; the worker drops
            // what the work still produces.
            t->cancel();
            ready.emplace_back(t, false);
            it = tasks_.erase(it);
            continue;
        }
        if (!done) { ++it; continue; }
        ready.emplace_back(t, true);
        it = tasks_.erase(it);
    }
    // Completions may submit new tasks; run them after the scan. One that
    // throws is reported like a behaviour's hook, and the rest still run.
    for (auto& [t, finished] : ready) {
        if (!t->complete) continue;
        try {
            t->complete(finished);
        } catch (const std::exception& e) {
            log::error("a background task's completion failed: ", e.what());
        }
    }
}

} // namespace fl
