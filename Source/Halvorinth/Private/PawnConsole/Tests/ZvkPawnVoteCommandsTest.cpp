// The yes and no commands answer the running server vote and keep the
// answer under the vote's id.
#include "PawnLobby/Tests/ZvkPawnLobbyFixture.h"

#include <gtest/gtest.h>

namespace
{
using ZvkPawnVoteCommands = FZvkPawnLobbyTest;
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
    EXPECT_FALSE(Pawn->GetVoteNotices().GetAnswer(Id).has_value());

    Pawn->ExecuteConsoleLine("no", EZvkCommandSource::Typed);
    EXPECT_EQ(Pawn->GetVoteNotices().GetAnswer(Id), std::optional<bool>(false));
    // The stand-in counts yes votes only: two pass the vote.
    Pawn->ExecuteConsoleLine("yes", EZvkCommandSource::Typed);
    EXPECT_EQ(Pawn->GetVoteNotices().GetAnswer(Id), std::optional<bool>(true)) << "a second answer replaces the first";
    ASSERT_TRUE(FramesUntil([&] { return Other->Client.Votes->VoteStatus.Result == "passed"; }));
    EXPECT_EQ(Other->Client.Votes->VoteStatus.Yes, 2u);
}
