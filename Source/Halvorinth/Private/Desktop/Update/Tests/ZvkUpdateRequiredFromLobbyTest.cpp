// A game server on this machine that turns this version away: the lobby
// client's fatal error reaches the game's update state, and the update layer
// over it shows "Update required" until the player closes it.
#include "Game/Desktop/Public/ZvkUpdateLayer.h"
#include "Game/Lobby/Public/Tests/ZvkLobbyPeerHarness.h"
#include "Game/Online/Public/ZvkUpdateNotices.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include <gtest/gtest.h>

TEST(UpdateRequiredFromLobby, OnlyAFatalRefusalInTheExactWordsShowsTheRequiredWindow)
{
    // A refusal counts only if it is fatal and its wording matches: the phrase alone, or followed
    // by a full stop and more. A small first letter or an exclamation mark in place of the full
    // stop isn't accepted, and an unrelated fatal error leaves the flag alone.
    const struct
    {
        const char* Message;
        bool bFatal;
        bool bRequired;
    } Cases[] = {
        {"Update required. This server runs Halvorinth 1.4.0.", true, true},
        {"Update required", true, true},
        {"update required. This server runs Halvorinth 1.4.0.", true, false},
        {"Update required!", true, false},
        {"Update required. This server runs Halvorinth 1.4.0.", false, false},
        {"Server full", true, false},
    };
    IZvkUpdateSource& Game = ZvkGameUpdateSource();
    // This source is shared by the whole process, so a flag left by earlier code would spoil the
    // first case. Later cases start clear too: a case that sets the flag clears it by closing the
    // window.
    Game.ClearUpdateRequired();
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(std::string(Case.Message) + (Case.bFatal ? " (fatal)" : ""));
        FZvkScriptedPeer Peer;
        ASSERT_TRUE(Peer.IsListening());
        FZvkRecordingClient Recorder;
        Recorder.Connect(Peer.Port());
        // The refusal comes in place of the welcome.
        ASSERT_TRUE(ZvkTickUntil(Recorder.Client, [&] { Peer.Step(); }, [&] { return Peer.HeardLineWith("\"hello\""); }));
        // The protocol is one JSON document per line; the newline ends the message for the client.
        Peer.Say(hv::FZvkJson{{"type", "error"}, {"message", Case.Message}, {"fatal", Case.bFatal}}.dump() + "\n");
        ZvkTickUntilSettled(Recorder.Client, Peer, 0.1);
        if (Case.bFatal)
        {
            EXPECT_EQ(Recorder.Errors, std::vector<std::string>{Case.Message});
            EXPECT_FALSE(Recorder.Client.IsConnected());
        }
        EXPECT_EQ(Game.IsUpdateRequired(), Case.bRequired);

        hv::UiDriver Driver;
        // No source is given, so the layer falls back to the game's own one, the same object the
        // client's error has to reach.
        SZvkUpdateLayer::FArguments Arguments;
        Arguments.GetServerName = [] { return std::string("Loopback Arena"); };
        Driver.AddLayer(SZvkUpdateLayer::Make(std::move(Arguments)), 60);
        Driver.Frame();
        EXPECT_EQ(Driver.IsShown("UpdateRequired"), Case.bRequired);
        if (!Case.bRequired)
            continue;
        // Searching backwards from position 0 can match only at the start, so this tests how the
        // note begins and leaves the rest open.
        EXPECT_EQ(Driver.TextOf("UpdateRequiredNote").rfind("Loopback Arena needs ", 0), 0u) << Driver.TextOf("UpdateRequiredNote");
        ASSERT_TRUE(Driver.Click("UpdateRequiredClose"));
        Driver.Frame();
        EXPECT_FALSE(Driver.IsShown("UpdateRequired"));
        EXPECT_FALSE(Game.IsUpdateRequired()) << "closing the window clears the flag";
    }
    // Leaves the shared state clear for whatever runs next in this process.
    Game.ClearUpdateRequired();
}
