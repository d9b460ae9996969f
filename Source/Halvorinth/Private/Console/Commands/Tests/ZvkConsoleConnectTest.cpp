/*
 * Runs connect lines through the fixture's console and compares the one line each prints: the
 * address with its port spelled out, or a refusal shared by all the bad forms.
 */
#include "ZvkConsoleTestFixture.h"

namespace
{
using FZvkConsoleConnectTest = FZvkConsoleFixture;

constexpr const char* NotAnAddress = "That is not a server address: a host name or IP, with :port when it is not 27961.";
}

// The address splits at its last colon; an empty port is the default one.
TEST_F(FZvkConsoleConnectTest, AddressesJoinOrAreRefusedAsTheServerListReadsThem)
{
    // Ports from 1 to 65535 pass. a:b:27960 splits into a:b and 27960, and the colon left in the
    // host refuses it; 000080 is refused although its value would be 80.
    const struct
    {
        const char* Line;
        const char* Answer;
    } Cases[] = {
        {"connect host_name:27960", "Joining host_name:27960..."},
        {"connect  _.- ", "Joining _.-:27961..."},
        {"connect host:", "Joining host:27961..."},
        {"connect 10.0.0.2:1", "Joining 10.0.0.2:1..."},
        {"connect 10.0.0.2:65535", "Joining 10.0.0.2:65535..."},
        {"connect [::1]:27960", NotAnAddress},
        {"connect a:b:c", NotAnAddress},
        {"connect a:b:27960", NotAnAddress},
        {"connect host:0", NotAnAddress},
        {"connect host:65536", NotAnAddress},
        {"connect host:000080", NotAnAddress},
        {"connect host: 80", NotAnAddress},
        {"connect host:80x", NotAnAddress},
        {"connect ho st", NotAnAddress},
    };
    for (const auto& Case : Cases)
    {
        Run(Case.Line);
        EXPECT_EQ(TakePrinted(), (Lines{Case.Answer})) << Case.Line;
    }
}
