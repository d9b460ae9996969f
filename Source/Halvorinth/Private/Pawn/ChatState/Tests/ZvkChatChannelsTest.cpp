// The player's public channel as TAB steps it: Global goes back to the
// server; the server goes to the map's where the server offers map chat,
// else to Global where it offers network chat.
#include "Game/Pawn/Public/ZvkChatRecords.h"

#include <gtest/gtest.h>

// A row sets both flags, takes one step with the two offers and compares the channel GetCurrent
// then reports. With both flags off and network chat alone offered, Cycle falls through to its
// last branch, sets bGlobal and gives Global.
TEST(ZvkChatChannelsCycle, StepsByWhatTheServerOffers)
{
    struct FCase
    {
        const char* Name;
        bool bGlobal;
        bool bMap;
        bool bNetworkChat;
        bool bMapChat;
        int32_t Expected;
    };
    const FCase Cases[] = {
        {"global goes back to the server", true, false, true, true, FZvkChatChannels::Server},
        {"global goes back even when nothing is offered", true, false, false, false, FZvkChatChannels::Server},
        {"server goes to the map's where offered", false, false, true, true, FZvkChatChannels::Map},
        {"server goes to global without map chat", false, false, true, false, FZvkChatChannels::Global},
        {"server stays with neither", false, false, false, false, FZvkChatChannels::Server},
        {"map goes to global", false, true, true, true, FZvkChatChannels::Global},
        {"map goes to the server without network chat", false, true, false, true, FZvkChatChannels::Server},
    };
    for (const FCase& Case : Cases)
    {
        // The rows share one EXPECT, so the trace tells which of them failed.
        SCOPED_TRACE(Case.Name);
        FZvkChatChannels Channels;
        Channels.bGlobal = Case.bGlobal;
        Channels.bMap = Case.bMap;
        Channels.Cycle(Case.bNetworkChat, Case.bMapChat);
        EXPECT_EQ(Channels.GetCurrent(), Case.Expected);
    }
}

TEST(ZvkChatChannelsCycle, ThreeStepsWithEverythingOfferedComeBackToTheStart)
{
    FZvkChatChannels Channels;
    // Cleared by hand so that the walk starts at the server: with bGlobal set, the first step
    // would give Server in place of Map.
    Channels.bGlobal = false;
    std::vector<int32_t> Seen;
    for (int Step = 0; Step < 3; ++Step)
    {
        Channels.Cycle(true, true);
        Seen.push_back(Channels.GetCurrent());
    }
    // The last entry is the channel the walk began on, which closes the circle.
    EXPECT_EQ(Seen, (std::vector<int32_t>{FZvkChatChannels::Map, FZvkChatChannels::Global, FZvkChatChannels::Server}));
}
