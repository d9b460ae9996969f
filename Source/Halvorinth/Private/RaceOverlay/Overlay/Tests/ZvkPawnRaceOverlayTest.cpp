// The overlay over a real pawn joined to a scripted peer on 127.0.0.1: what
// the server says reaches the overlay through the pawn and its lobby client.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Game/Profile/Public/ZvkFinishedRun.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/RaceOverlay/Public/Slots/ZvkRaceOverlayLayer.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include <gtest/gtest.h>

namespace
{
class ZvkPawnRaceOverlay : public FZvkPawnLobbyTest
{
protected:
    void Build()
    {
        Overlay = ZvkMakeRaceOverlay(*Pawn);
        Driver.AddLayer(Overlay->GetWidget(), 40);
    }
    // Game frames, each followed by the overlay's step and a painted frame,
    // until Done or a few real seconds.
    bool ShownUntil(const std::function<bool()>& Done)
    {
        return FramesUntil([&] {
            Overlay->Step(hv::MonotonicSeconds(), 0.008f);
            Driver.Frame();
            return Done();
        });
    }

    hv::UiDriver Driver;
    std::shared_ptr<IZvkRaceOverlayLayer> Overlay;
};
}

TEST_F(ZvkPawnRaceOverlay, TheServersVoteAndChatReachTheOverlayUntilItLetsGoOfThePawn)
{
    StartGame();
    JoinWelcomingPeer(R"("callvote","roster")");
    Build();
    // In the race: the front end closed.
    Pawn->SetFrontEndOpen(false, false);
    Peer->Say(R"({"type":"vote_status","id":5,"course":"hv_first_steps","result":"pending","kind":"extend","minutes":10,)"
              R"("yes":1,"no":0,"required":2,"seconds_left":20})"
              "\n"
              R"({"type":"chat","id":"b","player":"Ben","text":"hi all","fingerprint":"0a1b2c"})"
              "\n");
    ASSERT_TRUE(ShownUntil([&] { return Driver.IsShown("CallVotePanel"); }));
    EXPECT_EQ(Driver.TextOf("CallVoteQuestion"), "Extend time by 10 minutes");
    EXPECT_EQ(Driver.TextOf("CallVoteTally"), "YES 1   NO 0   NEED 2");
    ASSERT_TRUE(ShownUntil([&] {
        const std::vector<FZvkChatLine>& Log = Pawn->Chat().GetChatLog();
        return !Log.empty() && Log.back().Text == "hi all" && Driver.IsShown("ChatNotice_" + std::to_string(Log.size() - 1));
    }));

    // The player answers: the hint says so.
    Pawn->Chat().GetVoteNotices().RecordAnswer(5, true);
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("CallVoteHint"), "You voted Yes");

    Overlay->Detach();
    Driver.Frame();
    EXPECT_FALSE(Driver.IsShown("CallVotePanel"));
    EXPECT_FALSE(Driver.IsShown("ChatBox"));
}

TEST_F(ZvkPawnRaceOverlay, OfflineTheRankingsListThisMachinesRunsOfTheRacedBoard)
{
    StartGame();
    Build();
    Pawn->SetFrontEndOpen(false, false);
    Overlay->SetBoardShown(true);
    ASSERT_TRUE(ShownUntil([&] { return Driver.IsShown("BoardEmpty"); }));
    EXPECT_EQ(Driver.TextOf("BoardServerLine"), "Offline");

    const FZvkBoardKey Key = Pawn->GetCurrentBoard();
    const auto Finish = [&](const char* Name, double Seconds, bool bOnline) {
        FZvkFinishedRun Run;
        Run.Course = Key.Course;
        Run.Mode = Key.Mode;
        Run.MapHash = Key.MapHash;
        Run.RulesHash = Key.RulesHash;
        Run.Loadout = Key.Loadout;
        Run.PlayerName = Name;
        Run.Seconds = Seconds;
        Run.bOnline = bOnline;
        ASSERT_TRUE(FZvkLocalProfile::Get().AddCompletedRun(Run)) << FZvkLocalProfile::Get().GetLastError();
    };
    Finish("Bo", 15.5, false);
    Finish("Ada", 12.345, false);
    Finish("Ada", 14.0, false);
    // A run the server took is not on the offline board.
    Finish("Web", 9.0, true);
    // The finishes reach the open board without reopening it.
    ASSERT_TRUE(ShownUntil([&] { return Driver.IsShown("RankPlace_2"); }));
    EXPECT_EQ(Driver.TextOf("RankName_1"), "Ada");
    EXPECT_EQ(Driver.TextOf("RankTime_1"), "12.345");
    EXPECT_EQ(Driver.TextOf("RankName_2"), "Bo");
    EXPECT_EQ(Driver.TextOf("RankTime_2"), "15.500");
    EXPECT_FALSE(Driver.IsShown("RankPlace_3"));
    EXPECT_FALSE(Driver.IsShown("BoardEmpty"));
}

TEST_F(ZvkPawnRaceOverlay, OfflineTheTasBoardListsThisMachinesSegmentedRunsOnly)
{
    StartGame();
    Build();
    Pawn->SetFrontEndOpen(false, false);
    Overlay->SetBoardShown(true);
    const FZvkBoardKey Key = Pawn->GetCurrentBoard();
    FZvkFinishedRun Run;
    Run.Course = Key.Course;
    Run.Mode = Key.Mode;
    Run.MapHash = Key.MapHash;
    Run.RulesHash = Key.RulesHash;
    Run.Loadout = Key.Loadout;
    Run.PlayerName = "Plain";
    Run.Seconds = 11.0;
    ASSERT_TRUE(FZvkLocalProfile::Get().AddCompletedRun(Run)) << FZvkLocalProfile::Get().GetLastError();
    ASSERT_TRUE(ShownUntil([&] { return Driver.IsShown("RankPlace_1"); }));

    // B on the raced board switches it to the TAS runs, of which there are none yet.
    Overlay->HandleBoardKey("B");
    ASSERT_TRUE(ShownUntil([&] { return Driver.IsShown("BoardEmpty"); }));
    EXPECT_TRUE(Pawn->IsSegmentedBoardShown());
    EXPECT_EQ(Driver.TextOf("BoardEmpty").rfind("No TAS finishes on ", 0), 0u) << Driver.TextOf("BoardEmpty");
    Run.PlayerName = "Saver";
    Run.Seconds = 9.5;
    Run.bSegmented = true;
    ASSERT_TRUE(FZvkLocalProfile::Get().AddCompletedRun(Run)) << FZvkLocalProfile::Get().GetLastError();
    ASSERT_TRUE(ShownUntil([&] { return Driver.IsShown("RankPlace_1"); }));
    EXPECT_EQ(Driver.TextOf("RankName_1"), "Saver");
    EXPECT_FALSE(Driver.IsShown("RankPlace_2"));
}
