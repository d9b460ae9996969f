/*
 * Exercises the task pool and the critical section with real threads. Tasks are launched on small
 * pools, and their handles, the pool's idle wait and its destructor are used in turn to learn when
 * the work is over. Atomics carry results out of the tasks, and a flag that a task spins on keeps
 * it running for as long as a test needs. One test forks the process to check the state in which a
 * new pool leaves its workers.
 */
#include "Platform/Public/Services/ZvkLocks.h"
#include "Platform/Public/Services/ZvkTaskPool.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

TEST(TaskPool, TasksRunAndReportCompletion)
{
    hv::FZvkTaskPool Pool(3);
    std::atomic<int> Sum{0};
    std::vector<hv::FZvkTask> Tasks;
    // Index is captured by value because the loop changes it while tasks run. The sum is 100 * 101
    // / 2 = 5050, so a task lost or run twice would show.
    for (int Index = 1; Index <= 100; ++Index)
        Tasks.push_back(Pool.Launch([&Sum, Index] { Sum += Index; }));
    for (const hv::FZvkTask& Task : Tasks)
        Task.Wait();
    EXPECT_EQ(Sum.load(), 5050);
    EXPECT_TRUE(Tasks.front().IsDone());
}

TEST(TaskPool, WaitingHasADeadline)
{
    hv::FZvkTaskPool Pool(1);
    std::atomic<bool> bRelease{false};
    // The task spins until it is released, so the short wait below must run out however fast the
    // machine is.
    const hv::FZvkTask Blocked = Pool.Launch([&] {
        while (!bRelease)
            std::this_thread::yield();
    });
    EXPECT_FALSE(Blocked.WaitFor(0.05));
    EXPECT_FALSE(Blocked.IsDone());
    bRelease = true;
    EXPECT_TRUE(Blocked.WaitFor(10.0));
}

TEST(TaskPool, ThrowingTaskEndsThereAndThePoolGoesOn)
{
    // With a single worker, the second task can run only if the exception did not take the pool's
    // one thread with it.
    hv::FZvkTaskPool Pool(1);
    const hv::FZvkTask Throwing = Pool.Launch([] { throw std::runtime_error("lost"); });
    Throwing.Wait();
    std::atomic<bool> bRan{false};
    Pool.Launch([&] { bRan = true; }).Wait();
    EXPECT_TRUE(bRan);
}

TEST(TaskPool, DestroyingThePoolRunsWhatIsQueued)
{
    std::atomic<int> Count{0};
    {
        // One worker and fifty tasks make it likely that some are still queued when the scope
        // closes; the destructor has to run those before it returns.
        hv::FZvkTaskPool Pool(1);
        for (int Index = 0; Index < 50; ++Index)
            Pool.Launch([&Count] { ++Count; });
    }
    EXPECT_EQ(Count.load(), 50);
    EXPECT_TRUE(hv::FZvkTask().IsDone()) << "an empty handle has nothing to wait for";
}

TEST(TaskPool, WaitingUntilIdleSeesEveryTaskOut)
{
    hv::FZvkTaskPool Pool(3);
    EXPECT_TRUE(Pool.WaitUntilIdle(0.0)) << "a new pool has nothing under way";
    std::atomic<int> Count{0};
    for (int Index = 0; Index < 30; ++Index)
        Pool.Launch([&Count] {
            // The sleep leaves tasks running after the queue has emptied, so a wait that looked at
            // the queue alone would return too early and miss counts.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++Count;
        });
    ASSERT_TRUE(Pool.WaitUntilIdle(10.0));
    EXPECT_EQ(Count.load(), 30) << "idle before the last task had finished";

    // A task still running holds it back until its deadline.
    std::atomic<bool> bRelease{false};
    Pool.Launch([&] {
        while (!bRelease)
            std::this_thread::yield();
    });
    EXPECT_FALSE(Pool.WaitUntilIdle(0.05));
    bRelease = true;
    EXPECT_TRUE(Pool.WaitUntilIdle(10.0));
}

// A pool is made with its workers waiting for work, so that a process
// forked at once copies none of them mid-start (holding, under some
// allocators, the allocator's lock): the child can allocate. Each child
// gets ten seconds before it counts as stuck and is killed.
TEST(TaskPool, AProcessForkedRightAfterAPoolIsMadeCanAllocate)
{
    for (int Round = 0; Round < 40; ++Round)
    {
        hv::FZvkTaskPool Pool(4);
        const pid_t Child = fork();
        ASSERT_GE(Child, 0);
        if (Child == 0)
        {
            // The sizes run from 16 to 4096 in steps of 40, 103 in number, to reach many of the
            // allocator's size classes.
            for (size_t Size = 16; Size <= 4096; Size += 40)
                std::free(std::malloc(Size));
            // Only the forking thread exists in the child. _exit skips the pool's destructor,
            // which would deal with workers that are not there, and the parent's exit handlers.
            _exit(0);
        }
        int Status = 0;
        pid_t Ended = 0;
        // With WNOHANG waitpid returns 0 while the child still runs, so Ended stays 0 exactly when
        // the tries run out.
        for (int Waited = 0; Waited < 10000 && (Ended = waitpid(Child, &Status, WNOHANG)) == 0; ++Waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (Ended == 0)
        {
            // The blocking wait reaps the killed child, and its result is not stored, so Ended is
            // still 0 and the assertion below reports the round.
            kill(Child, SIGKILL);
            waitpid(Child, &Status, 0);
        }
        ASSERT_EQ(Ended, Child) << "the child forked in round " << Round << " could not allocate";
        ASSERT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "round " << Round;
    }
}

TEST(CriticalSection, HeldSectionRefusesAnotherThread)
{
    hv::FZvkCriticalSection Section;
    hv::FZvkTaskPool Pool(1);
    auto TakenElsewhere = [&] {
        bool bTaken = false;
        // The try runs on the pool's worker, a different thread from the one that holds the guard.
        // Wait ends before bTaken is read, and a lock that was taken is given back by the thread
        // that took it.
        Pool.Launch([&] {
            bTaken = Section.TryLock();
            if (bTaken)
                Section.Unlock();
        }).Wait();
        return bTaken;
    };
    {
        hv::FZvkScopeLock Guard(Section);
        EXPECT_FALSE(TakenElsewhere());
    }
    EXPECT_TRUE(TakenElsewhere());
}
