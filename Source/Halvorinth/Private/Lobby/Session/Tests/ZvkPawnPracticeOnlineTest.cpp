// The practice tools on a joined server through the pawn's own lobby
// client: the save point goes up and the server's answer comes back, and a
// slowed run shows the other racers the moment the tool was first used.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include "Game/Pawn/Public/ZvkPractice.h"

#include <gtest/gtest.h>

namespace
{
class PawnPracticeOnline : public FZvkPawnLobbyTest
{
protected:
    const hv::FZvkJson& Entry() const
    {
        return Pawn->Practice()->GetPracticeStore().GetRoot()[Pawn->Practice()->GetPracticeBoardKey()];
    }
};
}

TEST_F(PawnPracticeOnline, TheSavePointIsKeptByTheServerThroughThePawnsClient)
{
    StartGame();
    JoinStandIn(RacerOptions({"personal_sync"}));
    LeaveMenu();
    std::string Message;
    ASSERT_TRUE(Pawn->Practice()->SetSavePoint(Message)) << Message;
    // The frame's sync sends the point; the stand-in's answer is its first revision.
    ASSERT_TRUE(FramesUntil([&] { return Entry().is_object() && Entry().value("revision", 0) == 1 && !Entry().value("dirty", true); }))
        << Entry().dump();
    EXPECT_TRUE(Pawn->Practice()->GetPendingRequestId().empty()) << "the answer was taken";
}

TEST_F(PawnPracticeOnline, ASlowedRunShowsTheOthersWhereTheToolWasFirstUsed)
{
    StartGame();
    JoinStandIn(RacerOptions({"roster", "racers"}));
    JoinOther("Ben");
    ASSERT_TRUE(FramesUntil([&] { return Client()->HasRacerToFollow(); }));
    Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(ZvkFirstStepsScript, Pawn->View().Yaw()));
    LeaveMenu();
    for (int Index = 0; Index < 60; ++Index)
        Frame(0.008f);

    Pawn->Practice()->SetTimescale(0.5f);
    Pawn->Practice()->UpdateTasHold();
    const FZvkTasHold* Hold = Pawn->Practice()->GetTasHold();
    ASSERT_NE(Hold, nullptr) << "online, a slowed run holds its moment";
    const float Held[3] = {Hold->Origin[0], Hold->Origin[1], Hold->Origin[2]};
    const uint64_t TicksAtHold = Pawn->Run().GetSim().tick_count;
    ASSERT_TRUE(FramesUntil([&] { return Pawn->Run().GetSim().tick_count > TicksAtHold + 40; }));
    ASSERT_TRUE(FramesUntil([&] {
        const auto Found = Other->Client.RaceTracks.find(Client()->OwnId);
        return Found != Other->Client.RaceTracks.end() && !Found->second.Samples.empty() &&
               Found->second.Samples.back().SenderClock > hv::MonotonicSeconds() - 0.2;
    }));
    const FZvkRacerState& Seen = Other->Client.RaceTracks.at(Client()->OwnId).Samples.back();
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        EXPECT_NEAR(Seen.Position[Axis], Held[Axis], 0.05) << "axis " << Axis;
        EXPECT_EQ(Seen.Velocity[Axis], 0.0) << "axis " << Axis;
    }
    EXPECT_GT(std::abs(Pawn->Run().GetSim().current.origin[0] - Held[0]) + std::abs(Pawn->Run().GetSim().current.origin[1] - Held[1]), 1.0f)
        << "the run itself went on";
}
