#pragma once
// Background work whose result the game sees on the main thread.
//
// `work` runs on a worker thread; `complete` runs on the main thread in
// the frame's polling pass. In deterministic (headless) runs a task
// completes exactly `latencyFrames` frames after it was submitted, waiting
// for the worker there if need be, so a run never depends on thread timing.
// Otherwise it completes on the first poll after the work is done and the
// latency has passed.
//
// Work that waits on the outside world (a web request) is submitted with a
// cancel function and a longest wait: a deterministic frame waits for it at
// most that long in real time from the start of its poll, then cancels it and completes it at once as
// not finished, so a headless run's length does not hang on the network;
// whatever the work produces later is nobody's. Destroying the tasks
// cancels whatever is in flight, so closing the game never waits on a slow
// server.
//
// Each Tasks has its own worker threads: work on one never queues behind
// work on another (a scene load never waits for a web request).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace fl {

class Tasks {
public:
    explicit Tasks(int workers = 1);
    ~Tasks();
    Tasks(const Tasks&) = delete;
    Tasks& operator=(const Tasks&) = delete;

    void setDeterministic(bool on) { deterministic_ = on; }
    bool deterministic() const { return deterministic_; }

    void submit(std::function<void()> work, std::function<void()> complete, std::uint64_t currentFrame,
                int latencyFrames = 1);
    // As submit(), for work that `cancel` (called on the main thread) makes
    // return soon. A deterministic poll waits `longestWaitSeconds` at most;
    // `complete` is told whether the work finished (false: it was given up).
    void submitCancellable(std::function<void()> work, std::function<void(bool finished)> complete,
                           std::function<void()> cancel, double longestWaitSeconds, std::uint64_t currentFrame,
                           int latencyFrames = 1);
    // Asks every task in flight or waiting to stop.
    void cancelAll();
    // Main thread, once per frame.
    void poll(std::uint64_t currentFrame);
    std::size_t pending() const { return tasks_.size(); }

private:
    struct Task {
        std::function<void()> work;
        std::function<void(bool finished)> complete;
        std::function<void()> cancel; // empty: the work always runs to its end
        double longestWaitSeconds = 0;
        std::uint64_t dueFrame = 0;
        bool done = false; // guarded by mutex_
    };
    void workerLoop();
    void add(std::shared_ptr<Task> t, std::uint64_t currentFrame, int latencyFrames);

    bool deterministic_ = true;
    std::vector<std::shared_ptr<Task>> tasks_; // main thread's view, in submit order
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Task>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace fl
