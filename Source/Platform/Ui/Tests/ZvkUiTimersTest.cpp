#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "ZvkUiTestWidgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace hv;
using namespace hv::test;

// Frames of a quarter second each, worked by hand: A every half second; B
// every quarter until it says stop on its second call; C every quarter
// until its owner goes after the third frame; D, registered by A's first
// call, every 0.75 s from then, so first at 1.25 s. A frame with none due
// runs none, and one registered while timers run waits for a later frame.
TEST(UiTimers, TimersRunAtTheirPeriodsUntilTheyStopOrTheirOwnerGoes)
{
    UiDriver Driver;
    UiApp& App = Driver.GetApp();
    const std::shared_ptr<Widget> Owner = Block("owner", 10, 10);
    std::shared_ptr<Widget> Passing = Block("passing", 10, 10);
    std::string Fired;
    int32_t BCalls = 0;
    App.RegisterActiveTimer(Owner, 0.5, [&](double) {
        Fired += "A";
        if (Fired == "BCA")
            App.RegisterActiveTimer(Owner, 0.75, [&](double) {
                Fired += "D";
                return true;
            });
        return true;
    });
    App.RegisterActiveTimer(Owner, 0.25, [&](double) {
        Fired += "B";
        return ++BCalls < 2;
    });
    App.RegisterActiveTimer(Passing, 0.25, [&](double) {
        Fired += "C";
        return true;
    });
    const char* const Expected[] = {"BC", "ABC", "C", "A", "D", "A", "", "AD"};
    for (int32_t Frame = 0; Frame < 8; ++Frame)
    {
        if (Frame == 3)
            Passing.reset();
        const size_t Before = Fired.size();
        Driver.Frame(0.25f);
        EXPECT_EQ(Fired.substr(Before), Expected[Frame]) << "frame " << Frame + 1;
    }
}
