#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

namespace
{
using FZvkPawnNoticesTest = FZvkGameTest;
using FZvkPawnLobbyNoticesTest = FZvkPawnLobbyTest;

TEST_F(FZvkPawnNoticesTest, TheLogKeeps512LinesAndKeepsCounting)
{
    StartGame();
    // Sequence numbers go on from whatever StartGame logged, so the expected values are counted
    // from here.
    const uint64_t Before = Pawn->Chat().GetChatLog().empty() ? 0 : Pawn->Chat().GetChatLog().back().Sequence;
    for (int Index = 0; Index < 600; ++Index)
        Pawn->PostNotice("RUN", "line " + std::to_string(Index));
    const std::vector<FZvkChatLine>& Log = Pawn->Chat().GetChatLog();
    ASSERT_EQ(Log.size(), 512u);
    EXPECT_EQ(Log.back().Sequence, Before + 600);
    EXPECT_EQ(Log.back().Text, "line 599");
    EXPECT_EQ(Log.front().Text, "line 88") << "the oldest went first";
    EXPECT_EQ(Log.front().Sequence, Before + 89);
}

TEST_F(FZvkPawnNoticesTest, NoticesConsoleOutputAndChatShareTheLog)
{
    StartGame();
    Pawn->PostNotice("SYSTEM", "Saved.");
    Pawn->ConsolePrint("CONSOLE", "bind w +forward");
    Pawn->PostNotice("Ann", "hello", false, false);
    const std::vector<FZvkChatLine>& Log = Pawn->Chat().GetChatLog();
    ASSERT_GE(Log.size(), 3u);
    EXPECT_EQ(Log[Log.size() - 3].Kind, EZvkChatLineKind::Notice);
    EXPECT_EQ(Log[Log.size() - 2].bConsoleOnly, 1);
    EXPECT_EQ(Log.back().Kind, EZvkChatLineKind::Chat);
    // GetNotices and GetConsoleLines are filtered views of this one log, so the newest entry of
    // each is not the newest log line.
    EXPECT_EQ(Pawn->GetNotices().back().Text, "Saved.") << "neither console output nor chat is a notice";
    EXPECT_EQ(Pawn->GetConsoleLines().back(), "CONSOLE: bind w +forward");
}

TEST_F(FZvkPawnNoticesTest, AnnouncementsReachTheLogAndTheFinishFeed)
{
    StartGame();
    Pawn->PostPresenceNotice("Ann", "left", "Lighthouse");
    EXPECT_EQ(Pawn->Chat().GetChatLog().back().Name, "Ann");
    EXPECT_EQ(Pawn->Chat().GetChatLog().back().Text, " left the server.");
    EXPECT_EQ(Pawn->Chat().GetChatLog().back().Prefix, "^3[LH] ");
    const size_t Lines = Pawn->Chat().GetChatLog().size();
    Pawn->PostPresenceNotice("Ann", "waved", "");
    EXPECT_EQ(Pawn->Chat().GetChatLog().size(), Lines) << "an event outside the table";

    FZvkRecordMessage Finish;
    Finish.Player = "Ben";
    Finish.Course = "speedway";
    Finish.Mode = "CPM";
    Finish.Seconds = 70.25;
    Finish.bPersonalBest = 1;
    Finish.Rank = 4;
    Pawn->PostPersonalBestNotice(Finish);
    EXPECT_EQ(Pawn->Chat().GetChatLog().size(), Lines) << "rank 4 is no podium line";
    // The feed takes the finish before the podium check, so rank 4 gives a row without a chat
    // line.
    ASSERT_EQ(Pawn->GetFinishFeed().size(), 1u);
    EXPECT_EQ(Pawn->GetFinishFeed().back().Name, "Ben");
}

TEST_F(FZvkPawnLobbyNoticesTest, AServerVoteIsAnnouncedOnceAndThenItsResult)
{
    StartGame();
    JoinStandIn(RacerOptions({"roster", "callvote"}));
    JoinOther("Ben");
    LeaveMenu();
    Client()->Votes->CallVote("extend", "", 10);
    // Presence lines also come from the server but are of kind Room, so this filter leaves them
    // out. Result lines have an empty name, so joining name and text works for both vote lines.
    auto Texts = [&] {
        std::vector<std::string> Found;
        for (const FZvkChatLine& Line : Pawn->Chat().GetChatLog())
            if (Line.bFromServer && Line.Kind == EZvkChatLineKind::Notice)
                Found.push_back(Line.Name + Line.Text);
        return Found;
    };
    // The call must be logged before the other player answers; otherwise the texts could not be
    // checked in this order.
    ASSERT_TRUE(FramesUntil([&] { return !Texts().empty(); }));
    Other->Client.Votes->SendVote(true);
    ASSERT_TRUE(FramesUntil([&] { return Texts().size() == 2; }));
    EXPECT_EQ(Texts()[0], "Someone called a vote") << "the stand-in names no caller";
    // One yes is sent by the other player; the second is the caller's own.
    EXPECT_EQ(Texts()[1], "Vote passed: extend time by 0 minutes (2 yes, 0 no)");
}
}
