/*
 * Keeps timers in a flat list and runs the due ones from Tick, in order of due time. Handles carry
 * only an id, which is looked up on each use, so a stale handle finds nothing. Callbacks may arm
 * or clear timers while Tick runs; it therefore works from a list of ids and never holds an entry
 * across a call. Timers whose owner is gone are dropped without being called.
 */
#include "Platform/Public/World/ZvkTimers.h"

#include <algorithm>

namespace hv
{
TimerManager::Timer* TimerManager::Find(uint64_t Id)
{
    for (Timer& Entry : Timers)
        if (Entry.Id == Id)
            return &Entry;
    return nullptr;
}

const TimerManager::Timer* TimerManager::Find(uint64_t Id) const
{
    return const_cast<TimerManager*>(this)->Find(Id);
}

uint64_t TimerManager::Arm(Object* Owner, std::function<void()> Callback, double Rate, bool bLoop, double FirstDelay, bool bNextTick)
{
    Timer Entry;
    Entry.Id = ++LastId;
    Entry.Owner = Owner;
    Entry.OwnerAddress = Owner;
    // Tells a timer that never had an owner from one whose Owner reads null because the owner is
    // gone.
    Entry.bHasOwner = Owner != nullptr;
    Entry.Callback = std::move(Callback);
    Entry.Rate = Rate;
    // A negative FirstDelay means one full Rate: at time 10 with Rate 2, the first call is due at
    // 12.
    Entry.DueTime = CurrentTime + (FirstDelay < 0.0 ? Rate : FirstDelay);
    Entry.bLoop = bLoop;
    Entry.bNextTick = bNextTick;
    Entry.ArmedInPass = Pass;
    Timers.push_back(std::move(Entry));
    return LastId;
}

void TimerManager::SetTimer(TimerHandle& InOutHandle, Object* Owner, std::function<void()> Callback, float Rate, bool bLoop, float FirstDelay)
{
    // The old timer goes even when the new one is refused, so a Rate of 0 or an empty callback
    // just clears the handle.
    ClearTimer(InOutHandle);
    if (Rate <= 0.0f || !Callback)
        return;
    InOutHandle.Id = Arm(Owner, std::move(Callback), Rate, bLoop, FirstDelay, false);
}

TimerHandle TimerManager::SetTimer(Object* Owner, std::function<void()> Callback, float Rate, bool bLoop, float FirstDelay)
{
    TimerHandle Result;
    SetTimer(Result, Owner, std::move(Callback), Rate, bLoop, FirstDelay);
    return Result;
}

TimerHandle TimerManager::SetTimerForNextTick(Object* Owner, std::function<void()> Callback)
{
    TimerHandle Result;
    if (Callback)
        Result.Id = Arm(Owner, std::move(Callback), 0.0, false, 0.0, true);
    return Result;
}

void TimerManager::ClearTimer(TimerHandle& InOutHandle)
{
    const uint64_t Id = InOutHandle.Id;
    std::erase_if(Timers, [Id](const Timer& Entry) { return Entry.Id == Id; });
    InOutHandle.Invalidate();
}

void TimerManager::ClearAllTimersForObject(const Object* Owner)
{
    if (!Owner)
        return;
    std::erase_if(Timers, [Owner](const Timer& Entry) { return Entry.bHasOwner && Entry.OwnerAddress == Owner; });
}

bool TimerManager::IsTimerActive(const TimerHandle& Handle) const
{
    const Timer* Entry = Find(Handle.Id);
    return Entry && !(Entry->bHasOwner && !Entry->Owner);
}

double TimerManager::GetTimerRemaining(const TimerHandle& Handle) const
{
    const Timer* Entry = Find(Handle.Id);
    return Entry ? std::max(0.0, Entry->DueTime - CurrentTime) : -1.0;
}

void TimerManager::SetCurrentTime(double Now)
{
    CurrentTime = Now;
}

void TimerManager::Tick(double Now)
{
    CurrentTime = Now;
    // Timers armed by a callback below get the raised Pass and so wait for the next Tick, even
    // with no delay.
    const uint64_t ThisPass = Pass++;
    std::erase_if(Timers, [](const Timer& Entry) { return Entry.bHasOwner && !Entry.Owner; });

    struct Due
    {
        uint64_t Id;
        double DueTime;
    };
    std::vector<Due> Ready;
    for (const Timer& Entry : Timers)
        if (Entry.ArmedInPass <= ThisPass && (Entry.bNextTick || Entry.DueTime <= Now))
            Ready.push_back({Entry.Id, Entry.bNextTick ? Now : Entry.DueTime});
    std::stable_sort(Ready.begin(), Ready.end(), [](const Due& A, const Due& B) { return A.DueTime != B.DueTime ? A.DueTime < B.DueTime : A.Id < B.Id; });

    for (const Due& Next : Ready)
    {
        // Looked up afresh, since an earlier callback may have erased this timer or moved the
        // entries by adding one.
        Timer* Entry = Find(Next.Id);
        if (!Entry)
            continue;
        if (Entry->bHasOwner && !Entry->Owner)
        {
            const uint64_t Id = Entry->Id;
            std::erase_if(Timers, [Id](const Timer& T) { return T.Id == Id; });
            continue;
        }
        int Calls = 1;
        // A copy, because the entry may be erased before or during the call.
        std::function<void()> Callback = Entry->Callback;
        if (Entry->bLoop)
        {
            const double Passed = Now - Entry->DueTime;
            // Catches up on missed periods. Due at 1.0 with Rate 0.5 and Now 2.2, 1.2 / 0.5 cuts
            // to 2, so there are 3 calls and the next is due at 2.5. SetTimer refuses a Rate of 0
            // or less, which keeps the division sound.
            Calls = 1 + static_cast<int>(Passed / Entry->Rate);
            Entry->DueTime += Entry->Rate * Calls;
        }
        else
        {
            const uint64_t Id = Entry->Id;
            std::erase_if(Timers, [Id](const Timer& T) { return T.Id == Id; });
        }
        for (int Call = 0; Call < Calls; ++Call)
        {
            // A callback may clear its own timer or destroy its owner.
            if (Call > 0)
            {
                const Timer* Still = Find(Next.Id);
                if (!Still || (Still->bHasOwner && !Still->Owner))
                    break;
            }
            Callback();
        }
    }
}
}
