// The server's votes and admin controls reached from the pawn: the vote
// keys, /admin typed into the player console, and the end-of-race map vote.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class PawnServerCommands : public FZvkPawnLobbyTest
{
protected:
    void Type(const std::string& Line) { Pawn->ExecuteConsoleLine(Line, EZvkCommandSource::Typed); }

    bool Printed(const std::string& Line) const
    {
        const std::vector<std::string>& Lines = Pawn->GetConsoleLines();
        return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
    }

    bool Noticed(const std::string& Tag, const std::string& Text) const
    {
        const std::vector<std::string> Texts = NoticesTagged(Tag);
        return std::find(Texts.begin(), Texts.end(), Text) != Texts.end();
    }

    // A peer on loopback that welcomes the pawn to the bundled course.
    void JoinPeer(const std::string& Features = "")
    {
        Peer = std::make_unique<FZvkScriptedPeer>();
        ASSERT_TRUE(Peer->IsListening());
        Pawn->ConnectLobby("127.0.0.1", Peer->Port());
        ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"hello\""); }));
        Peer->Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"legacy","features":[)" + Features + R"(],"id":"p1"})"
                  "\n");
        ASSERT_TRUE(FramesUntil([&] { return Client()->bWelcomed; }));
    }

    // A few frames on the frame clock: the vote's 20 s must not run out
    // while the test waits.
    void Frames(int Count)
    {
        for (int Index = 0; Index < Count; ++Index)
            Frame(0.008f);
    }

    void SayMapVote(int Id, const char* Phase, const char* Extra = "")
    {
        Peer->Say(std::string(R"({"type":"mapvote","id":)") + std::to_string(Id) + R"(,"phase":")" + Phase +
                  R"(","options":["hv_first_steps","random"],"seconds_left":20)" + Extra + "}\n");
    }
};
}

TEST_F(PawnServerCommands, F1VotesYesOnTheRunningVoteAndNothingWithoutOne)
{
    StartGame();
    JoinStandIn(RacerOptions({"roster", "callvote"}));
    JoinOther("Ben");
    LeaveMenu();

    // Without a vote F1 sends nothing: the stand-in would count a yes.
    ASSERT_TRUE(Game->TapKey("F1"));
    Other->Client.Votes->CallVote("map", "hv_first_steps", 0);
    ASSERT_TRUE(FramesUntil([&] { return Pawn->HasRunningServerVote(); }));
    EXPECT_EQ(Client()->Votes->VoteStatus.Yes, 1u) << "the caller's own yes only";

    // Two yes votes pass it: the caller's and the pawn's.
    ASSERT_TRUE(Game->TapKey("F1"));
    ASSERT_TRUE(FramesUntil([&] { return Other->Client.Votes->VoteStatus.Result == "passed"; }));
    EXPECT_EQ(Other->Client.Votes->VoteStatus.Yes, 2u);
}

// An answer is kept under its vote's id and sent; a vote the player may
// not answer takes none, and without a known vote the server decides.
TEST_F(PawnServerCommands, AnAnswerIsKeptByVoteIdAndNoneGoesToAVoteThePlayerMayNotAnswer)
{
    StartGame();
    JoinPeer(R"("callvote")");
    const auto SayVote = [this](int Id, bool bEligible) {
        Peer->Say(std::string(R"({"type":"vote_status","id":)") + std::to_string(Id) +
                  R"(,"course":"hv_first_steps","result":"pending","yes":1,"required":2,"seconds_left":20,"eligible":)" +
                  (bEligible ? "true" : "false") + "}\n");
    };
    SayVote(41, false);
    ASSERT_TRUE(FramesUntil([&] { return Pawn->HasRunningServerVote(); }));
    Pawn->CastVote(true);
    Frames(20);
    EXPECT_FALSE(Peer->HeardLineWith("\"type\":\"vote\"")) << Peer->Received;
    EXPECT_FALSE(Pawn->Chat().GetVoteNotices().GetAnswer(41).has_value());

    SayVote(42, true);
    ASSERT_TRUE(FramesUntil([&] { return Client()->Votes->VoteStatus.Id == 42u; }));
    Pawn->CastVote(false);
    ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"yes\":false"); })) << Peer->Received;
    EXPECT_EQ(Pawn->Chat().GetVoteNotices().GetAnswer(42), std::optional<bool>(false));

    Peer->Say(R"({"type":"vote_status","id":42,"course":"hv_first_steps","result":"failed","yes":1,"required":2})"
              "\n");
    ASSERT_TRUE(FramesUntil([&] { return !Pawn->HasRunningServerVote(); }));
    Pawn->CastVote(true);
    ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"yes\":true"); })) << "no vote known: sent all the same";
}

TEST_F(PawnServerCommands, TheVoteKeysWaitWhileTheMenuIsOpen)
{
    StartGame();
    JoinStandIn(RacerOptions({"roster", "callvote"}));
    JoinOther("Ben");
    Other->Client.Votes->CallVote("map", "hv_first_steps", 0);
    ASSERT_TRUE(FramesUntil([&] { return Pawn->HasRunningServerVote(); }));
    ASSERT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    ASSERT_TRUE(Game->TapKey("F1"));
    FramesUntil([] { return false; }, 0.008f, 0.3);
    EXPECT_EQ(Other->Client.Votes->VoteStatus.Result, "pending");
    EXPECT_EQ(Other->Client.Votes->VoteStatus.Yes, 1u);
}

TEST_F(PawnServerCommands, AdminRepliesOfflineAndOnAServerWithoutAdminControls)
{
    StartGame();
    struct FCase
    {
        const char* Line;
        const char* Reply;
    };
    const FCase Offline[] = {
        {"/admin kick Ben", "SYSTEM: Admin commands work on a server: join one first."},
        {"/admin", "SYSTEM: Use /admin login <password>, /admin map <course>, /admin kick <name>, /admin claim <name> <player>, "
                   "/admin release|hide|unhide|ban|unban <name> or /admin logout."},
    };
    for (const FCase& Case : Offline)
    {
        Type(Case.Line);
        EXPECT_TRUE(Printed(Case.Reply)) << Case.Line;
    }
    JoinStandIn(RacerOptions({"roster"}));
    Type("/admin login secret");
    EXPECT_TRUE(Printed("SYSTEM: This server has no admin controls."));
}

TEST_F(PawnServerCommands, AdminLogsInOnlyWithTheRightPasswordAndThenActs)
{
    StartGame();
    FZvkStandInOptions Options = RacerOptions({"roster", "admin"});
    Options.AdminPassword = "open sesame";
    JoinStandIn(Options);

    // Refused here, nothing sent: each gets the usage.
    struct FCase
    {
        const char* Line;
        const char* Reply;
    };
    const FCase Refused[] = {
        {"/admin time 181", "SYSTEM: Use /admin time <minutes>, 1 to 180."},
        {"/admin time 0", "SYSTEM: Use /admin time <minutes>, 1 to 180."},
        {"/admin logout now", "SYSTEM: Use /admin logout."},
        {"/admin login", "SYSTEM: Use /admin login <password>."},
        {"/admin kick", "SYSTEM: Use /admin kick <name>."},
    };
    const size_t SentBefore = Client()->AdminCommandsSent;
    for (const FCase& Case : Refused)
    {
        Type(Case.Line);
        EXPECT_TRUE(Printed(Case.Reply)) << Case.Line;
    }
    EXPECT_EQ(static_cast<size_t>(Client()->AdminCommandsSent), SentBefore);

    // Without rights the server refuses; the wrong password gives none.
    // Refusals print as the system's, answers that went through as the admin's.
    Type("/admin kick Ben");
    ASSERT_TRUE(FramesUntil([&] { return Printed("SYSTEM: Not logged in"); }));
    Type("/admin login open");
    ASSERT_TRUE(FramesUntil([&] { return Printed("SYSTEM: Wrong password"); }));
    EXPECT_FALSE(Client()->bAdminLoggedIn);

    // The keyword ignores letter case; the password is the rest as typed.
    Type("/admin LOGIN open sesame");
    ASSERT_TRUE(FramesUntil([&] { return Printed("ADMIN: Logged in"); }));
    EXPECT_TRUE(Client()->bAdminLoggedIn);
    Type("/admin kick Ben");
    ASSERT_TRUE(FramesUntil([&] { return Printed("ADMIN: Done: kick"); }));
    Type("/admin time 180");
    ASSERT_TRUE(FramesUntil([&] { return Printed("ADMIN: Done: time"); }));
    for (const std::string& Line : Pawn->GetConsoleLines())
        EXPECT_EQ(Line.find("sesame"), std::string::npos) << "the password is never shown: " << Line;
}

TEST_F(PawnServerCommands, TheMapVoteShowsPicksByCardAndClosesForGood)
{
    StartGame();
    LeaveMenu();
    JoinPeer();
    SayMapVote(7, "prepare");
    ASSERT_TRUE(FramesUntil([&] { return Client()->Votes->MapVote.Phase == 1; }));
    EXPECT_FALSE(Pawn->IsMapVoteVisible()) << "prepare shows nothing yet";

    SayMapVote(7, "vote");
    ASSERT_TRUE(FramesUntil([&] { return Pawn->IsMapVoteVisible(); }));
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the vote holds the pawn like a menu";

    // Cards count from 1: card 0 is option -1, which the lobby refuses.
    Game->Console("mapvotepick 0");
    Frames(25);
    EXPECT_FALSE(Peer->HeardLineWith("\"option\""));
    EXPECT_TRUE(Game->Console("mapvotepick 2").bHandled);
    EXPECT_EQ(Client()->Votes->MapVote.MyPick, 1);
    ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"option\":1"); })) << Peer->Received;

    SayMapVote(7, "result", R"(,"winner":1,"text":"Random wins.")");
    ASSERT_TRUE(FramesUntil([&] { return !Pawn->IsMapVoteVisible(); }));
    EXPECT_TRUE(Noticed("SERVER", "Random wins."));
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the front end closes again";

    // The closed vote never reopens; a new one does.
    SayMapVote(7, "vote");
    FramesUntil([&] { return Client()->Votes->MapVote.Phase == 2; });
    Frames(25);
    EXPECT_FALSE(Pawn->IsMapVoteVisible());
    SayMapVote(8, "vote");
    ASSERT_TRUE(FramesUntil([&] { return Pawn->IsMapVoteVisible(); }));
}
