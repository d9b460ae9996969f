/*
 * Drives the overlay through a fake host and checks what its panels show, by widget tag. Each test
 * changes host fields or hands the vote handlers a message, then lets the rig update or wait
 * before it reads text, colour or geometry. Tests that need votes use FOnlineRig, which points the
 * host at a scripted session's vote object; the others run without one.
 */
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/RaceOverlay/Public/Tests/ZvkOverlayFakeHost.h"
#include "Game/RaceOverlay/Readouts/ZvkOverlayColors.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

// The overlay's panels over a lobby client welcomed by a scripted peer on
// 127.0.0.1, whose vote handlers take the server's messages.
namespace
{
struct FOnlineRig
{
    // Declared before Rig so that it is destroyed after it: the host keeps a plain pointer to the
    // votes this session's client owns.
    FZvkScriptedLobbySession Session{ZvkTestWelcome(hv::FZvkJson::array({"callvote", "mapvote"}))};
    FZvkOverlayRig Rig;

    FOnlineRig() { Rig.Host->Votes = Session.Client().Votes.get(); }
    FZvkLobbyVotes& Votes() { return *Session.Client().Votes; }
};

hv::LinearColor TextColor(const FZvkOverlayRig& Rig, const std::string& Tag)
{
    // A missing tag or a widget of another type gives the default colour instead of a null
    // dereference.
    const auto Block = std::dynamic_pointer_cast<hv::TextBlock>(Rig.Driver.Find(Tag));
    return Block ? Block->ColorAndOpacity.Get() : hv::LinearColor{};
}
}

TEST(RaceOverlayPanels, ACalledVoteShowsInTheLeftColumnUntilTheConsoleOpens)
{
    FOnlineRig Online;
    ASSERT_TRUE(Online.Session.bReady);
    FZvkOverlayRig& Rig = Online.Rig;
    EXPECT_FALSE(Rig.Driver.IsShown("CallVotePanel"));
    ASSERT_TRUE(Online.Votes().HandleVoteStatus({{"type", "vote_status"},
                                                 {"id", 3},
                                                 {"course", "hv_first_steps"},
                                                 {"result", "pending"},
                                                 {"kind", "random"},
                                                 {"yes", 1},
                                                 {"required", 2},
                                                 {"seconds_left", 20}},
                                                Rig.Host->Time));
    // 20 - 4.5 leaves 15.5 s, which the timer rounds up to 16.
    Rig.Wait(4.5);
    EXPECT_TRUE(Rig.Driver.IsShown("CallVotePanel"));
    EXPECT_EQ(Rig.Driver.TextOf("CallVoteTimer"), "VOTE  16s");
    EXPECT_EQ(Rig.Driver.TextOf("CallVoteQuestion"), "Change to a random map");
    // The message carries no "no" count, and the tally shows it as 0.
    EXPECT_EQ(Rig.Driver.TextOf("CallVoteTally"), "YES 1   NO 0   NEED 2");
    EXPECT_EQ(Rig.Driver.TextOf("CallVoteHint"), "F1 Yes   F2 No");
    EXPECT_FALSE(Rig.Driver.IsShown("MapChangeCountdown"));

    // The console hides the column as a whole, not just the vote panel in it.
    Rig.Host->bConsole = true;
    Rig.Update();
    EXPECT_FALSE(Rig.Driver.IsShown("ServerPrintColumn"));
    EXPECT_FALSE(Rig.Driver.IsShown("CallVotePanel"));
    Rig.Host->bConsole = false;
    // Together with the 4.5 s before, this passes the vote's 20 s, so the panel stays away
    // although the console is closed again.
    Rig.Wait(16.0);
    EXPECT_FALSE(Rig.Driver.IsShown("CallVotePanel"));
}

TEST(RaceOverlayPanels, TheMapClockTakesTheCeilingForItsTextAndTheRealSecondsForItsColour)
{
    FOnlineRig Online;
    ASSERT_TRUE(Online.Session.bReady);
    FZvkOverlayRig& Rig = Online.Rig;
    // showFPS off and no time limit: nothing to show.
    EXPECT_FALSE(Rig.Driver.IsShown("RaceStatus"));
    // 59.2 s rounds up to 60 and reads 1:00, but the colour is judged on the 59.2 itself, already
    // under a minute.
    Online.Votes().HandleNextCourse({{"time_limit", 1800}, {"time_left", 59.2}}, Rig.Host->Time);
    Rig.Update();
    EXPECT_TRUE(Rig.Driver.IsShown("RaceStatus"));
    EXPECT_EQ(Rig.Driver.TextOf("MapClockTime"), "1:00");
    EXPECT_EQ(TextColor(Rig, "MapClockTime"), ZvkUiDisplayColor(ZvkFixedColor("#ff5c5c")));
    EXPECT_FALSE(Rig.Driver.IsShown("FPSCounter"));

    // This message leaves out time_limit, and the clock goes on with the limit sent before. 299.5
    // rounds up to 300, or 5:00, while the colour already is that of less than five minutes.
    Online.Votes().HandleNextCourse({{"time_left", 299.5}}, Rig.Host->Time);
    Rig.Update();
    EXPECT_EQ(Rig.Driver.TextOf("MapClockTime"), "5:00");
    EXPECT_EQ(TextColor(Rig, "MapClockTime"), ZvkUiDisplayColor(ZvkFixedColor("#ffb84d")));

    // Offline the clock goes, and with showFPS on the box shows the rate.
    Rig.Host->Votes = nullptr;
    Rig.Host->bFps = true;
    Rig.Update();
    EXPECT_FALSE(Rig.Driver.IsShown("MapClock"));
    EXPECT_TRUE(Rig.Driver.IsShown("FPSCounter"));
    EXPECT_EQ(Rig.Driver.TextOf("FPSCounter"), "60 FPS");
}

TEST(RaceOverlayPanels, TheLagometerShowsWithStatisticsAndItsReadoutRefreshesFourTimesASecond)
{
    FZvkOverlayRig Rig;
    EXPECT_FALSE(Rig.Driver.IsShown("Lagometer"));
    Rig.Host->Stats = FZvkLagometerSamples{};
    Rig.Host->Stats->Margins = {0.02f, 0.03f};
    Rig.Host->Readout = "first";
    // Longer than one refresh interval of 0.25 s, so the first readout is sure to have been taken.
    Rig.Wait(0.3);
    EXPECT_TRUE(Rig.Driver.IsShown("Lagometer"));
    EXPECT_EQ(Rig.Driver.TextOf("LagometerText"), "first");
    Rig.Host->Readout = "second";
    // After 0.1 s the old text still stands; after 0.3 s in all, more than a full interval has
    // passed and the new one must show.
    Rig.Wait(0.1);
    EXPECT_EQ(Rig.Driver.TextOf("LagometerText"), "first");
    Rig.Wait(0.2);
    EXPECT_EQ(Rig.Driver.TextOf("LagometerText"), "second");
    // The graph's 160 canvas units are scaled by 1.2, giving 192 pixels.
    EXPECT_FLOAT_EQ(Rig.Driver.GeometryOf("LagometerGraph").W, 160.0f * 1.2f);
    // The front end over the race hides it.
    Rig.Host->bFrontEnd = true;
    Rig.Update();
    EXPECT_FALSE(Rig.Driver.IsShown("Lagometer"));
}

TEST(RaceOverlayPanels, TheDownloadPanelStaysUnderTheConsoleAndItsBarFollowsTheProgress)
{
    FZvkOverlayRig Rig;
    EXPECT_FALSE(Rig.Driver.IsShown("MapDownloadPanel"));
    Rig.Host->Download = 0.25;
    // The console is opened on purpose: it hides the vote column, but this panel has to remain.
    Rig.Host->bConsole = true;
    Rig.Update();
    EXPECT_TRUE(Rig.Driver.IsShown("MapDownloadPanel"));
    // The line says 40% while Download is 0.25, so the width check below shows that the bar
    // follows Download and not the text.
    EXPECT_EQ(Rig.Driver.TextOf("MapDownloadLine"), "hv_vector 40%");
    // 528 canvas units at full, scaled by 1.2.
    EXPECT_NEAR(Rig.Driver.GeometryOf("MapDownloadFill").W, 0.25f * 528.0f * 1.2f, 0.01f);
    // A progress above 1 is held at the full width, 528 x 1.2 = 633.6, instead of running out of
    // the panel.
    Rig.Host->Download = 7.0;
    Rig.Update();
    EXPECT_NEAR(Rig.Driver.GeometryOf("MapDownloadFill").W, 528.0f * 1.2f, 0.01f);
    Rig.Host->bFrontEnd = true;
    Rig.Update();
    EXPECT_FALSE(Rig.Driver.IsShown("MapDownloadPanel"));
}

TEST(RaceOverlayPanels, TheChatLinesStandAboveTheBottomMarginOfTheView)
{
    // On 1920 x 1080, k = min(1080 / 1080, 1920 / 480) = 1: the margin is
    // 118 + 16 = 134, 170 with the quick field open; the lines may be
    // 1080 - 134 - 24 = 922 high, 886 with the field.
    FZvkOverlayRig Rig;
    Rig.Host->Say("Racer", "hello", 0.0);
    Rig.Update();
    Rig.Update();
    EXPECT_FLOAT_EQ(Rig.Overlay->ChatLinesHeight(), 922.0f);
    const hv::UiRect Line = Rig.Driver.GeometryOf("ChatNotice_0");
    // The line's lower edge rests on the margin, at 1080 - 134 = 946.
    EXPECT_FLOAT_EQ(Line.Y + Line.H, 1080.0f - 134.0f);
    EXPECT_FLOAT_EQ(Line.X, 24.0f);
    // The quick field needs both flags here and raises the margin by 36, so the same line's lower
    // edge moves up to 910.
    Rig.Host->bChat = Rig.Host->bQuick = true;
    Rig.Update();
    Rig.Update();
    EXPECT_FLOAT_EQ(Rig.Overlay->ChatLinesHeight(), 886.0f);
    const hv::UiRect Raised = Rig.Driver.GeometryOf("ChatNotice_0");
    EXPECT_FLOAT_EQ(Raised.Y + Raised.H, 1080.0f - 170.0f);
    // Under the map vote the lines start below its panel: s = 1.2, top = 696.
    Rig.Host->bChat = false;
    Rig.Host->bMapVote = true;
    Rig.Update();
    // bQuick is still set, yet the margin is back at 134 because the chat is closed. What remains
    // below the vote panel is 1080 - 134 - 696 = 250.
    EXPECT_FLOAT_EQ(Rig.Overlay->ChatLinesHeight(), 1080.0f - 134.0f - 696.0f);
}
