/*
 * Drives the timer manager with a hand-set clock and records which callbacks fire and in what
 * order. FTimerWorld keeps the manager, the time and the log together: Note makes callbacks that
 * write to the log, and Advance moves the clock and runs one pass. The tests cover ordering, loops
 * that catch up, owners that vanish, and callbacks that change the timers while a pass is running.
 */
#include "Platform/Public/World/ZvkTimers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
struct FTimerWorld
{
    hv::TimerManager Timers;
    double Now = 0.0;
    std::vector<std::string> Fired;

    // Rates are floats; steps of the same floats meet them exactly.
    void Advance(float Seconds)
    {
        Now += Seconds;
        Timers.SetCurrentTime(Now);
        Timers.Tick(Now);
    }
    // The callback keeps a copy of the name but a pointer to this object, so the FTimerWorld must
    // outlive the timers it sets.
    std::function<void()> Note(std::string Name)
    {
        return [this, Name] { Fired.push_back(Name); };
    }
};

TEST(Timers, DueTimersFireInDueOrderThenSettingOrder)
{
    FTimerWorld W;
    W.Timers.SetTimer(nullptr, W.Note("c 0.3"), 0.3f, false);
    W.Timers.SetTimer(nullptr, W.Note("a 0.1"), 0.1f, false);
    W.Timers.SetTimer(nullptr, W.Note("b 0.1"), 0.1f, false);
    // The last argument replaces the first wait, so this timer is due at 0.05 although its rate is
    // 0.2. That puts it ahead of the two due at 0.1, which keep the order they were set in.
    W.Timers.SetTimer(nullptr, W.Note("d 0.2 after 0.05"), 0.2f, false, 0.05f);
    W.Advance(0.04f);
    EXPECT_TRUE(W.Fired.empty());
    W.Advance(0.5f);
    EXPECT_EQ(W.Fired, (std::vector<std::string>{"d 0.2 after 0.05", "a 0.1", "b 0.1", "c 0.3"}));
    EXPECT_EQ(W.Timers.GetTimerCount(), 0u) << "one-shot timers are gone once fired";
}

TEST(Timers, ALoopingTimerFiresOnceForEveryWholeIntervalPassed)
{
    FTimerWorld W;
    hv::TimerHandle Loop;
    W.Timers.SetTimer(Loop, nullptr, W.Note("tick"), 0.25f, true);
    // 0.125, 0.25 and 0.75 are exact in binary, so the clock meets the due times without rounding.
    W.Advance(0.125f);
    EXPECT_EQ(W.Fired.size(), 0u);
    W.Advance(0.125f);
    EXPECT_EQ(W.Fired.size(), 1u);
    W.Advance(0.75f);
    EXPECT_EQ(W.Fired.size(), 4u) << "due at 0.5, 0.75 and 1.0";
    // The last firing was due at 1.0 and the clock stands there, so the next is a full 0.25 away.
    EXPECT_NEAR(W.Timers.GetTimerRemaining(Loop), 0.25, 1e-9);
    W.Timers.ClearTimer(Loop);
    EXPECT_FALSE(Loop.IsValid());
    W.Advance(1.0f);
    EXPECT_EQ(W.Fired.size(), 4u);
}

TEST(Timers, TimersOfAGoneOwnerNeverFire)
{
    FTimerWorld W;
    auto Owner = std::make_unique<hv::Object>();
    auto Other = std::make_unique<hv::Object>();
    const hv::TimerHandle Owned = W.Timers.SetTimer(Owner.get(), W.Note("owned"), 0.1f, false);
    W.Timers.SetTimer(Other.get(), W.Note("other"), 0.1f, true);
    EXPECT_TRUE(W.Timers.IsTimerActive(Owned));
    Owner.reset();
    EXPECT_FALSE(W.Timers.IsTimerActive(Owned));
    W.Advance(0.1f);
    EXPECT_EQ(W.Fired, (std::vector<std::string>{"other"}));

    // The owner goes in an earlier callback of the same pass: the loop,
    // due later in that pass and nine times over, never fires.
    W.Fired.clear();
    // The clock stands at about 0.1, so this fires at 0.15 and the loop would be next at 0.2, both
    // within the one pass that follows.
    W.Timers.SetTimer(nullptr, [&] { Other.reset(); }, 0.05f, false);
    W.Advance(1.0f);
    EXPECT_TRUE(W.Fired.empty());
    EXPECT_EQ(W.Timers.GetTimerCount(), 0u);
}

TEST(Timers, CallbacksThatSetTimersOrClearOthersTakeEffectSafely)
{
    FTimerWorld W;
    hv::TimerHandle Second;
    // Second is captured by reference because its timer is set only after this one. Both are due
    // at 0.1, and this one, set first, clears the other before its turn in the same pass.
    W.Timers.SetTimer(nullptr, [&] {
        W.Fired.push_back("first");
        W.Timers.ClearTimer(Second);
        // The rate is small but above 0, since a rate of 0 would set no timer; the first delay of
        // 0 makes it due at once.
        W.Timers.SetTimer(nullptr, W.Note("zero delay"), 0.001f, false, 0.0f);
        W.Timers.SetTimerForNextTick(nullptr, W.Note("next tick"));
    }, 0.1f, false);
    W.Timers.SetTimer(Second, nullptr, W.Note("second"), 0.1f, false);
    W.Advance(0.1f);
    EXPECT_EQ(W.Fired, (std::vector<std::string>{"first"})) << "timers set by a callback wait for the next pass";
    // No time passes, which shows that the two new timers needed another pass and not a later
    // clock.
    W.Advance(0.0f);
    EXPECT_EQ(W.Fired, (std::vector<std::string>{"first", "zero delay", "next tick"}));

    hv::TimerHandle Replaced;
    W.Timers.SetTimer(Replaced, nullptr, W.Note("old"), 0.1f, false);
    // Setting a timer through a handle in use replaces the old timer, so "old" must not fire in
    // the long step below.
    W.Timers.SetTimer(Replaced, nullptr, W.Note("new"), 0.2f, false);
    W.Timers.SetTimer(Replaced, nullptr, W.Note("never"), 0.0f, false);
    EXPECT_FALSE(Replaced.IsValid()) << "a rate of 0 only clears";
    W.Advance(1.0f);
    EXPECT_EQ(W.Fired.size(), 3u);
}
}
