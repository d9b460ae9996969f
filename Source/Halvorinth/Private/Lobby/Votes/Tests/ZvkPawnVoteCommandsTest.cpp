// The yes and no commands answer the running server vote and keep the
// answer under the vote's id.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"

#include <gtest/gtest.h>

namespace
{
using ZvkPawnVoteCommands = FZvkPawnLobbyTest;

// A desktop that only counts the modifier legend's openings.
struct FLegendDesktop final : IZvkFrontEnd, IZvkWindowManager
{
    // The do-nothing overrides let the pawn drive a front end without windows, so Legends is the
    // one thing a test can see change.
    void Build() override {}
    void TearDown() override {}
    void Tick(float) override {}
    // The object is its own window manager, so the pointer a test holds also reaches the
    // OpenModifierLegend count.
    IZvkWindowManager& GetWindowManager() override { return *this; }
    IZvkRaceOverlay& GetRaceOverlay() override { return Overlay; }
    IZvkMenus& GetMenus() override { return Menus; }

    // These answers stay the same throughout a test: present, no modal window, no focused window,
    // start menu closed. A change in Legends between two F1 taps therefore comes from the pawn's
    // side.
    bool IsPresent() const override { return true; }
    bool HasModalWindow() const override { return false; }
    std::string GetFocusedOpenWindow() const override { return {}; }
    void CloseWindow(std::string_view) override {}
    void MinimizeWindow(std::string_view) override {}
    bool IsStartMenuOpen() const override { return false; }
    void OpenModifierLegend() override { ++Legends; }

    FZvkNullRaceOverlay Overlay;
    FZvkNullMenus Menus;
    int Legends = 0;
};
}

TEST_F(ZvkPawnVoteCommands, TheAnswerIsKeptUnderTheVotesIdAndSent)
{
    StartGame();
    JoinStandIn(RacerOptions({"roster", "callvote"}));
    JoinOther("Ben");
    LeaveMenu();
    Other->Client.Votes->CallVote("map", "hv_first_steps", 0);
    ASSERT_TRUE(FramesUntil([&] { return Pawn->HasRunningServerVote(); }));
    const uint32_t Id = Client()->Votes->VoteStatus.Id;
    // Empty before any command, which proves the answers checked below come from the console lines
    // and not from the vote's arrival.
    EXPECT_FALSE(Pawn->Chat().GetVoteNotices().GetAnswer(Id).has_value());

    // The no goes first because the yes completes the vote; in the other order no vote would be
    // left running for the second answer.
    Pawn->ExecuteConsoleLine("no", EZvkCommandSource::Typed);
    EXPECT_EQ(Pawn->Chat().GetVoteNotices().GetAnswer(Id), std::optional<bool>(false));
    // The stand-in counts yes votes only: two pass the vote.
    Pawn->ExecuteConsoleLine("yes", EZvkCommandSource::Typed);
    EXPECT_EQ(Pawn->Chat().GetVoteNotices().GetAnswer(Id), std::optional<bool>(true)) << "a second answer replaces the first";
    // Read on Ben's client, so the yes must have travelled through the server and not just been
    // noted locally.
    ASSERT_TRUE(FramesUntil([&] { return Other->Client.Votes->VoteStatus.Result == "passed"; }));
    EXPECT_EQ(Other->Client.Votes->VoteStatus.Yes, 2u);
}

TEST_F(ZvkPawnVoteCommands, F1InTheMenuLeavesTheLegendShutWhileAVoteRuns)
{
    StartGame();
    // Shared so the test can still read Legends after handing the desktop to the pawn.
    const auto Desktop = std::make_shared<FLegendDesktop>();
    Pawn->FrontEnd.Set(Desktop);
    JoinStandIn(RacerOptions({"roster", "callvote"}));
    JoinOther("Ben");
    ASSERT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the game starts in its menu";
    Other->Client.Votes->CallVote("map", "hv_first_steps", 0);
    ASSERT_TRUE(FramesUntil([&] { return Pawn->HasRunningServerVote(); }));
    const uint32_t Id = Client()->Votes->VoteStatus.Id;

    ASSERT_TRUE(Game->TapKey("F1"));
    // One frame gives the pawn a chance to act on the tap before the count is read.
    Frame(0.008f);
    EXPECT_EQ(Desktop->Legends, 0);
    EXPECT_FALSE(Pawn->Chat().GetVoteNotices().GetAnswer(Id).has_value()) << "under the menu F1 casts no vote either";

    // Once the vote has passed F1 is the legend's again.
    Pawn->ExecuteConsoleLine("yes", EZvkCommandSource::Typed);
    ASSERT_TRUE(FramesUntil([&] { return !Pawn->HasRunningServerVote(); }));
    ASSERT_TRUE(Game->TapKey("F1"));
    Frame(0.008f);
    EXPECT_EQ(Desktop->Legends, 1);
}

TEST_F(ZvkPawnVoteCommands, TheMapVoteKeepsF1FromTheLegendUntilItShowsItsResult)
{
    StartGame();
    FZvkMapVoteOverlay& MapVote = Pawn->PawnLobby->MapVote;
    // Picks are taken in just one combination: shown, no menu up beforehand, and phase 2. Each of
    // the other rows breaks one or more of those conditions.
    const struct
    {
        const char* What;
        bool bShown;
        bool bMenuWasUp;
        int32_t Phase;
        bool bVoteShowing;
    } Cases[] = {
        {"no map vote", false, false, 2, false},
        {"the map vote open for picks", true, false, 2, true},
        {"the map vote showing its result", true, false, 3, false},
        {"the map vote kept under the menu", true, true, 2, false},
    };
    for (const auto& Case : Cases)
    {
        // Names the failing row, since the expectation below is shared by the four cases.
        SCOPED_TRACE(Case.What);
        // All three inputs are written on each pass, so no row depends on what the one before it
        // left behind.
        MapVote.bMapVoteShown = Case.bShown;
        Pawn->PawnLobby->bFrontEndOpenBeforeVote = Case.bMenuWasUp;
        MapVote.MapVoteLastPhase = Case.Phase;
        EXPECT_EQ(Pawn->IsMapVoteTakingPicks(), Case.bVoteShowing);
    }
    // Hides the overlay again, as the last row leaves it shown.
    MapVote.bMapVoteShown = false;
}
