#include "ZvkConsoleTestFixture.h"

namespace
{
// A host whose Quake III weapons sit on keys of its own.
class FQuakeKeysHost : public FRecordingHost
{
public:
    std::string QuakeArsenalKeysText() const override { return "Livewire on Q, Machinegun on E."; }
};

class FZvkGunConsoleCommandTest : public testing::Test
{
protected:
    FZvkGunConsoleCommandTest() { Profile.Load(); }

    hv::FakeClock Clock;
    hv::ScopedClockSource ClockInstalled{Clock};
    FZvkTestFolder Folder;
    FZvkLocalProfile Profile{Folder.Path};
    FQuakeKeysHost Host;
    FZvkConsole Console{Host, Profile};
};
}

// The build carries the Quake III weapons in place of the guns: whatever gun
// is asked for, the word tells their keys and changes nothing.
TEST_F(FZvkGunConsoleCommandTest, TheGunWordTellsTheQuakeWeaponsKeys)
{
    for (const char* Line : {"gun", "gun 3", "gun none", "GUN frobnicate"})
    {
        Console.ExecuteConsoleLine(Line, S::Typed);
        EXPECT_EQ(std::exchange(Host.Printed, {}), (Lines{"Livewire on Q, Machinegun on E."})) << Line;
    }
    EXPECT_EQ(Host.Applied, 0);
}
