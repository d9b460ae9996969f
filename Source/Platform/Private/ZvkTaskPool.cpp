#include "Platform/Public/Services/ZvkTaskPool.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace hv
{
bool FZvkTask::IsDone() const
{
    if (!State)
        return true;
    std::lock_guard Guard(State->Mutex);
    return State->bDone;
}

void FZvkTask::Wait() const
{
    if (!State)
        return;
    std::unique_lock Guard(State->Mutex);
    State->Finished.wait(Guard, [this] { return State->bDone; });
}

bool FZvkTask::WaitFor(double Seconds) const
{
    if (!State)
        return true;
    const auto Timeout = std::chrono::duration<double>(std::max(0.0, Seconds));
    std::unique_lock Guard(State->Mutex);
    return State->Finished.wait_for(Guard, Timeout, [this] { return State->bDone; });
}

FZvkTaskPool::FZvkTaskPool(int ThreadCount)
{
    for (int Index = 0; Index < std::max(1, ThreadCount); ++Index)
        Workers.emplace_back([this] { RunWorker(); });
    // Made once every worker waits for work: a thread still starting may
    // hold the allocator's lock, and a process forked then (the kill tests
    // fork right after the profile makes its pool) would copy it held.
    std::unique_lock Guard(Mutex);
    AllWaiting.wait(Guard, [this] { return WaitingWorkers == Workers.size(); });
}

FZvkTaskPool::~FZvkTaskPool()
{
    {
        std::lock_guard Guard(Mutex);
        bStopping = true;
    }
    Wake.notify_all();
    for (std::thread& Worker : Workers)
        Worker.join();
}

FZvkTaskPool& FZvkTaskPool::Get()
{
    static FZvkTaskPool Pool(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 8u)) - 1);
    return Pool;
}

FZvkTask FZvkTaskPool::Launch(std::function<void()> Work)
{
    FZvkTask Task;
    Task.State = std::make_shared<FZvkTask::FState>();
    {
        std::lock_guard Guard(Mutex);
        Queue.push_back(FQueued{std::move(Work), Task.State});
    }
    Wake.notify_one();
    return Task;
}

bool FZvkTaskPool::WaitUntilIdle(double Seconds)
{
    const auto Timeout = std::chrono::duration<double>(std::max(0.0, Seconds));
    std::unique_lock Guard(Mutex);
    return Idle.wait_for(Guard, Timeout, [this] { return Queue.empty() && Running == 0; });
}

void FZvkTaskPool::RunWorker()
{
    bool bCounted = false;
    for (;;)
    {
        FQueued Next;
        {
            std::unique_lock Guard(Mutex);
            // Counted under the lock the first wait lets go of, so that the
            // maker sees every worker inside its wait.
            if (!std::exchange(bCounted, true))
            {
                ++WaitingWorkers;
                AllWaiting.notify_all();
            }
            Wake.wait(Guard, [this] { return bStopping || !Queue.empty(); });
            if (Queue.empty())
                return;
            Next = std::move(Queue.front());
            Queue.pop_front();
            ++Running;
        }
        try
        {
            if (Next.Work)
                Next.Work();
        }
        catch (...)
        {
        }
        {
            std::lock_guard Guard(Next.State->Mutex);
            Next.State->bDone = true;
        }
        Next.State->Finished.notify_all();
        {
            std::lock_guard Guard(Mutex);
            if (--Running == 0 && Queue.empty())
                Idle.notify_all();
        }
    }
}
}  // namespace hv
