#include "Platform/App/ZvkFrameTicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Owners move in the order they came, each with the frame's seconds; one
// that answers false has moved for the last time.
TEST(FrameTicker, TicksItsOwnersInOrderWithTheFramesSecondsWhileTheyAskForMore)
{
    hv::FrameTicker Ticker;
    std::vector<std::string> Heard;
    int32_t Left = 2;
    Ticker.Add([&](float Seconds) {
        Heard.push_back("a " + std::to_string(Seconds).substr(0, 4));
        return true;
    });
    Ticker.Add([&](float Seconds) {
        Heard.push_back("b " + std::to_string(Seconds).substr(0, 4));
        return --Left > 0;
    });
    Ticker.Tick(0.25f);
    Ticker.Tick(0.5f);
    Ticker.Tick(0.125f);
    EXPECT_EQ(Heard, (std::vector<std::string>{"a 0.25", "b 0.25", "a 0.50", "b 0.50", "a 0.12"}));
    EXPECT_EQ(Ticker.GetCount(), 1u);
}

// Inside a tick: an owner that removes itself and one that removes an owner
// still to come stop at once; removing one already called leaves this
// tick as it was; an owner added waits for the next tick; a tick asked for
// from inside is refused.
TEST(FrameTicker, OwnersComeAndGoSafelyWhileItTicks)
{
    hv::FrameTicker Ticker;
    std::vector<std::string> Heard;
    hv::FrameTicker::Handle First = 0;
    hv::FrameTicker::Handle Self = 0;
    hv::FrameTicker::Handle Later = 0;
    First = Ticker.Add([&](float) {
        Heard.push_back("first");
        return true;
    });
    Self = Ticker.Add([&](float) {
        Heard.push_back("self");
        Ticker.Remove(Self);
        Ticker.Remove(Later);
        Ticker.Remove(First);
        Ticker.Tick(1.0f);
        Ticker.Add([&](float) {
            Heard.push_back("added");
            return true;
        });
        return true;
    });
    Later = Ticker.Add([&](float) {
        Heard.push_back("later");
        return true;
    });
    Ticker.Tick(0.1f);
    EXPECT_EQ(Heard, (std::vector<std::string>{"first", "self"}));
    EXPECT_FALSE(Ticker.IsRegistered(First));
    EXPECT_FALSE(Ticker.IsRegistered(Self));
    EXPECT_EQ(Ticker.GetCount(), 1u);
    Ticker.Tick(0.1f);
    EXPECT_EQ(Heard, (std::vector<std::string>{"first", "self", "added"}));
    Ticker.Remove(Self);
    EXPECT_EQ(Ticker.GetCount(), 1u) << "a handle removed already changes nothing";
}
