#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace hv
{
// A handle on one launched task. Copies share the task.
class FZvkTask
{
public:
    FZvkTask() = default;

    bool IsValid() const { return State != nullptr; }
    bool IsDone() const;
    void Wait() const;
    // True when the task finished within the given seconds.
    bool WaitFor(double Seconds) const;

private:
    friend class FZvkTaskPool;
    struct FState
    {
        mutable std::mutex Mutex;
        mutable std::condition_variable Finished;
        bool bDone = false;
    };
    std::shared_ptr<FState> State;
};

// Worker threads running tasks in launch order. A task that throws is ended
// there; nothing escapes into the pool. Destroying the pool runs what is
// still queued, then joins the workers.
class FZvkTaskPool
{
public:
    explicit FZvkTaskPool(int ThreadCount);
    ~FZvkTaskPool();
    FZvkTaskPool(const FZvkTaskPool&) = delete;
    FZvkTaskPool& operator=(const FZvkTaskPool&) = delete;

    // The process-wide pool, created on first use.
    static FZvkTaskPool& Get();

    FZvkTask Launch(std::function<void()> Work);

    // Waits until no task is queued or running, for at most the given
    // seconds; false when work was still under way then. Not for a task of
    // this pool, which would wait for itself.
    bool WaitUntilIdle(double Seconds);

private:
    struct FQueued
    {
        std::function<void()> Work;
        std::shared_ptr<FZvkTask::FState> State;
    };
    void RunWorker();

    std::mutex Mutex;
    std::condition_variable Wake;
    std::deque<FQueued> Queue;
    bool bStopping = false;
    std::vector<std::thread> Workers;
    // Workers that have come to wait for work at least once.
    std::condition_variable AllWaiting;
    size_t WaitingWorkers = 0;
    // Tasks taken from the queue and not yet finished.
    size_t Running = 0;
    std::condition_variable Idle;
};
}  // namespace hv
