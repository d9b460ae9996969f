/*
 * Checks that the prototype switch counts as given only when one whole argument is a single dash
 * or slash followed by the exact word, in any letter case and at any place in the list.
 */
#include "Game/Figures/Body/ZvkRelayPrototypeSwitch.h"

#include <gtest/gtest.h>

TEST(ZvkRelayPrototypeSwitch, TakesADashOrASlashInAnyLetterCase)
{
    const struct
    {
        std::vector<std::string> Arguments;
        bool bGiven;
    } Cases[] = {
        {{"-RelayPrototype"}, true},
        {{"/RelayPrototype"}, true},
        {{"-relayprototype"}, true},
        {{"/RELAYPROTOTYPE"}, true},
        {{"-ZvkNoBoot", "-RelayPrototype", "-RelayGpu"}, true},
        {{}, false},
        {{"RelayPrototype"}, false},
        {{"--RelayPrototype"}, false},
        {{"//RelayPrototype"}, false},
        {{"-RelayPrototypes"}, false},
        {{"-RelayPrototype=1"}, false},
        {{"-"}, false},
        {{""}, false},
    };
    for (const auto& Case : Cases)
    {
        // Brackets keep the arguments apart in a failure message, as in
        // [-ZvkNoBoot][-RelayPrototype][-RelayGpu].
        std::string Shown;
        for (const std::string& Argument : Case.Arguments)
            Shown += "[" + Argument + "]";
        EXPECT_EQ(ZvkRelayPrototypeGiven(Case.Arguments), Case.bGiven) << Shown;
    }
}
