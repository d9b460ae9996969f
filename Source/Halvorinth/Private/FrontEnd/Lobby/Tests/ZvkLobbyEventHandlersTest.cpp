// What the server says reaches the player through the front end's lobby
// handlers: a peer on loopback says it, and the pawn's log shows it.
#include "Game/FrontEnd/Lobby/ZvkLobbyEventHandlers.h"
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Lets the loopback peer speak raw protocol lines and then looks in the pawn's notices and chat
// log. The handlers under test are the ones the front end binds at its build, except where a test
// calls them directly.
class ZvkLobbyEventHandlers : public FZvkPawnLobbyTest
{
protected:
    bool Noticed(const std::string& Tag, const std::string& Text) const
    {
        const std::vector<std::string> Texts = NoticesTagged(Tag);
        return std::find(Texts.begin(), Texts.end(), Text) != Texts.end();
    }

    // The peer's line, and frames until Done or the time runs out.
    bool SayUntil(const std::string& Json, const std::function<bool()>& Done)
    {
        // The protocol is one JSON object per line, so the newline added here is what completes
        // the message. Json may itself hold a newline, which sends two messages in one go.
        Peer->Say(Json + "\n");
        return FramesUntil(Done);
    }

    // Returns the oldest line of that kind, or null if there is none. The pointer leads into the
    // log itself, so use it before anything more is posted.
    const FZvkChatLine* FindLine(EZvkChatLineKind Kind) const
    {
        for (const FZvkChatLine& Line : Pawn->Chat().GetChatLog())
            if (Line.Kind == Kind)
                return &Line;
        return nullptr;
    }
};
}

// Checks the wording alone, with no pawn or server. 59.49 and 59.5 sit on either side of the
// rounding edge: adding a half and flooring gives 59 and 60, shown as 0:59 and 1:00. An unknown
// allowance or a hide that is off ignores the seconds altogether.
TEST(ZvkLiveHideNotice, SaysTheStateAndTheAllowanceLeftInWholeSeconds)
{
    struct FCase
    {
        bool bOn;
        bool bKnown;
        double Seconds;
        const char* Text;
    };
    // Seconds round half up: 125.5 s is 126 s, two minutes and six seconds.
    const FCase Cases[] = {
        {true, true, 125.5, "Hide on \xC2\xB7 2:06 left"},   {true, true, 59.49, "Hide on \xC2\xB7 0:59 left"},
        {true, true, 59.5, "Hide on \xC2\xB7 1:00 left"},    {true, true, 0.0, "Hide on \xC2\xB7 0:00 left"},
        {true, false, 125.5, "Hide on \xC2\xB7 your route is hidden"}, {false, true, 125.5, "Hide off \xC2\xB7 your route is visible"},
        {false, false, 0.0, "Hide off \xC2\xB7 your route is visible"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkLiveHideNotice(Case.bOn, Case.bKnown, Case.Seconds), Case.Text) << Case.bOn << Case.bKnown << " " << Case.Seconds;
}

TEST_F(ZvkLobbyEventHandlers, LiveHideFromTheServerPostsItsNotice)
{
    StartGame();
    // The welcome offers hide_quota beside live_hide, and the message below marks its allowance as
    // known, so the notice shows a time instead of the plain sentence.
    JoinWelcomingPeer(R"("roster","live_hide","hide_quota")");
    // An allowance that is not counting down stays at what the server said.
    ASSERT_TRUE(SayUntil(R"({"type":"live_hide","on":true,"remaining":125.5,"refill":0,"counting":false,"known":true})",
                         [&] { return !NoticesTagged("SYSTEM").empty(); }));
    EXPECT_EQ(NoticesTagged("SYSTEM").back(), "Hide on \xC2\xB7 2:06 left");
}

TEST_F(ZvkLobbyEventHandlers, LiveHideWithoutAnAllowanceSaysOnAndOff)
{
    StartGame();
    JoinWelcomingPeer(R"("roster","live_hide")");
    // No allowance comes with this message, so bLiveHideKnown stays false and the notice falls
    // back to the sentence about the route.
    ASSERT_TRUE(SayUntil(R"({"type":"live_hide","on":true})", [&] { return Noticed("SYSTEM", "Hide on \xC2\xB7 your route is hidden"); }));
    ASSERT_TRUE(SayUntil(R"({"type":"live_hide","on":false})", [&] { return Noticed("SYSTEM", "Hide off \xC2\xB7 your route is visible"); }));
}

TEST_F(ZvkLobbyEventHandlers, AdminRepliesPrintUnlessTheServerSaidTheSameJustBefore)
{
    StartGame();
    JoinWelcomingPeer(R"("roster","admin")");
    // Nothing from the server precedes these replies in the log, so both are printed: an accepted
    // one under ADMIN, a refused one under SYSTEM.
    ASSERT_TRUE(SayUntil(R"({"type":"admin","ok":true,"message":"Logged in"})", [&] { return PrintedLine("ADMIN: Logged in"); }));
    ASSERT_TRUE(SayUntil(R"({"type":"admin","ok":false,"message":"Not logged in"})", [&] { return PrintedLine("SYSTEM: Not logged in"); }));

    // The server announced the change itself: the reply that went through says nothing more.
    ASSERT_TRUE(SayUntil(R"({"type":"chat","id":"server","player":"Server","text":"Time extended"})",
                         [&] { return !Pawn->Chat().GetChatLog().empty() && Pawn->Chat().GetChatLog().back().Text == "Time extended"; }));
    // The echo check counts only lines with this flag, so without it the rest of the test would
    // prove nothing.
    ASSERT_TRUE(Pawn->Chat().GetChatLog().back().bFromServer);
    // Counted after the server's own line is in, so any growth comes from the two replies below.
    const size_t LinesBefore = Pawn->Chat().GetChatLog().size();
    // Both replies go out in one send, the accepted one first. Once the refusal is printed, the
    // accepted reply has been handled too, and its absence can be checked without waiting.
    ASSERT_TRUE(SayUntil(R"({"type":"admin","ok":true,"message":"TIME EXTENDED"})" "\n" R"({"type":"admin","ok":false,"message":"Time extended"})",
                         [&] { return PrintedLine("SYSTEM: Time extended"); }));
    EXPECT_FALSE(PrintedLine("ADMIN: TIME EXTENDED")) << "the echo of the server's own line, in any case";
    EXPECT_EQ(Pawn->Chat().GetChatLog().size(), LinesBefore + 1) << "only the refusal is printed";
}

TEST_F(ZvkLobbyEventHandlers, AServerRecordInTheChatIsAnnouncedAsARecordLine)
{
    StartGame();
    JoinWelcomingPeer(R"("roster")");
    // The chat line carries a record object beside its text, and that object turns it into an
    // announcement. No earlier time is given, which leads to the "first server record" wording and
    // the empty suffix.
    ASSERT_TRUE(SayUntil(R"({"type":"chat","id":"server","player":"Server","text":"record",)"
                         R"("record":{"player":"^2Ana","course":"hv_first_steps","mode":"cpm","seconds":83.456}})",
                         [&] { return FindLine(EZvkChatLineKind::Record) != nullptr; }));
    const FZvkChatLine& Line = *FindLine(EZvkChatLineKind::Record);
    EXPECT_EQ(Line.Name, "^2Ana") << "names keep their colours";
    // 83.456 s is one minute, 23 seconds and 456 ms; nobody held it before.
    EXPECT_TRUE(Line.Text.starts_with(" set the first server record for ")) << Line.Text;
    EXPECT_TRUE(Line.Text.ends_with("! (1:23.456)")) << Line.Text;
    // An announcement carries no place of its own into the message; RecordMessageOf sets Rank to
    // 1.
    EXPECT_EQ(Line.Place, 1);
    EXPECT_TRUE(Line.Suffix.empty()) << "no earlier time, no gain";
    for (const FZvkChatLine& Each : Pawn->Chat().GetChatLog())
        EXPECT_NE(Each.Text, "record") << "the record is not also posted as a chat line";
}

TEST_F(ZvkLobbyEventHandlers, LeavingTheServerClearsItsRecordsAndLogsOffline)
{
    StartGame();
    JoinWelcomingPeer(R"("roster")");
    // The board is built from the pawn's present course, style, hashes and loadout, so the row
    // planted below belongs to the board the pawn is on.
    const FZvkBoard Board{Pawn->GetCourseId(), Pawn->Run().GetStyleName(), Pawn->GetMapHash(), Pawn->Run().GetRulesHash(),
                          Pawn->Run().GetLoadoutName()};
    FZvkRunRecord Row;
    Row.player = "Ana";
    Row.seconds = 20.0;
    Pawn->Run().SetBoardRecords(Board, {Row});
    ASSERT_TRUE(Pawn->Run().HasBoardRecords());

    // No frames run between this call and the checks, so the clearing and the Offline line must
    // both happen within the call. The status handler finds the client no longer connected and
    // drops the records.
    Pawn->DisconnectLobby();
    EXPECT_FALSE(Pawn->Run().HasBoardRecords());
    ASSERT_FALSE(Pawn->Chat().GetChatLog().empty());
    const FZvkChatLine& Status = Pawn->Chat().GetChatLog().back();
    EXPECT_EQ(Status.Name, "SERVER");
    EXPECT_EQ(Status.Text, "Offline");
    EXPECT_EQ(Status.Kind, EZvkChatLineKind::System);
}

TEST_F(ZvkLobbyEventHandlers, AnErrorRepeatingTheStatusTurnsThatLineIntoANotice)
{
    StartGame();
    JoinWelcomingPeer(R"("roster")");
    FZvkLobbyClient& Lobby = *Client();
    // Setting the status posts a System line through OnStatus, which the error below then repeats
    // in another case.
    Lobby.SetStatusText("Server full");
    const size_t Lines = Pawn->Chat().GetChatLog().size();
    ASSERT_EQ(Pawn->Chat().GetChatLog().back().Kind, EZvkChatLineKind::System);
    // The match ignores case, so the existing line changes its kind to Notice and the log keeps
    // its length.
    Lobby.OnError("server full");
    EXPECT_EQ(Pawn->Chat().GetChatLog().size(), Lines) << "nothing new is posted";
    EXPECT_EQ(Pawn->Chat().GetChatLog().back().Kind, EZvkChatLineKind::Notice);
    // This text repeats no status line, so it is posted as a notice of its own.
    Lobby.OnError("Kicked by an admin");
    EXPECT_TRUE(Noticed("SYSTEM", "Kicked by an admin"));
}

TEST_F(ZvkLobbyEventHandlers, HandlersOfAGonePawnDoNothing)
{
    StartGame();
    FZvkLobbyClient& Lobby = *Client();
    // The client outlives the pawn's end here, as a handler held elsewhere may.
    const std::shared_ptr<FZvkPawnLobby> Keep = Pawn->PawnLobby;
    // The handlers are copied out of the client, so the calls further down do not depend on what
    // Destroy leaves in its slots. An empty std::function would throw when called, which is why
    // all fifteen are checked first.
    const auto Chat = Lobby.OnChat;
    const auto GlobalChat = Lobby.OnGlobalChat;
    const auto MapChat = Lobby.OnMapChat;
    const auto Presence = Lobby.OnPresence;
    const auto Record = Lobby.OnRecordAnnounced;
    const auto Finish = Lobby.OnFinish;
    const auto Vote = Lobby.Votes->OnVoteStatus;
    const auto MapVote = Lobby.Votes->OnMapVoteChanged;
    const auto Admin = Lobby.OnServerNotice;
    const auto Records = Lobby.OnRecordsComplete;
    const auto Error = Lobby.OnError;
    const auto Named = Lobby.OnNameRejected;
    const auto Status = Lobby.OnStatus;
    const auto Hide = Lobby.OnLiveHide;
    const auto Roster = Lobby.OnSessionChanged;
    for (bool bBound : {bool(Chat), bool(GlobalChat), bool(MapChat), bool(Presence), bool(Record), bool(Finish), bool(Vote), bool(MapVote),
                        bool(Admin), bool(Records), bool(Error), bool(Named), bool(Status), bool(Hide), bool(Roster)})
        ASSERT_TRUE(bBound) << "every handler is bound at the front end's build";

    Pawn->Destroy();
    // Counted after Destroy, so lines posted while the pawn goes down do not matter, only those
    // the handlers would add.
    const size_t Lines = Pawn->Chat().GetChatLog().size();
    Chat("Ben", "hi", false);
    GlobalChat("Ben", "hi", "Elsewhere");
    MapChat("Ben", "hi");
    Presence("Ben", "entered", "");
    // The previous time of -1.0 stands for no earlier record; the values matter little here, as
    // the handler should return before it reads them.
    Record(FZvkRecordAnnouncement{"Ben", "hv_first_steps", "CPM", 10.0, -1.0, "", "", ""});
    Finish(FZvkFinishInfo{});
    FZvkVoteStatus Pending;
    Pending.Result = "pending";
    Vote(Pending);
    MapVote(FZvkMapVoteState{});
    Admin(false, "Not logged in");
    Records({});
    Error("Lost");
    Named("default_name", "");
    Status("Offline");
    Hide(true);
    Roster();
    EXPECT_EQ(Pawn->Chat().GetChatLog().size(), Lines) << "nothing reaches the log of a pawn that is gone";
}

TEST_F(ZvkLobbyEventHandlers, ALostConnectionUnderTheMenuTurnsTheRunToPracticeAfterTenSeconds)
{
    StartGame();
    LeaveMenu();
    JoinWelcomingPeer(R"("roster")");
    // The menu must be open over the race before the connection drops. The next test reverses this
    // order and expects no countdown.
    Pawn->SetFrontEndOpen(true, false);
    ASSERT_TRUE(Pawn->IsMenuOverRace());
    Peer->Hangup();
    // The zero frame time lets the loss be noticed without game time passing, so the steps below
    // are counted from the loss itself.
    ASSERT_TRUE(FramesUntil([&] { return !Client()->IsConnected() && !Client()->IsConnecting(); }, 0.0f));
    // 39 steps of 0.25 s make 9.75 s, just short of the ten seconds.
    for (int Frame = 0; Frame < 39; ++Frame)
        Game->Step(1, 0.25f);
    EXPECT_FALSE(Pawn->Run().IsRunTurnedToPractice()) << "9.75 s after the loss";
    // Two more steps bring the total to 10.25 s, past the limit.
    Game->Step(2, 0.25f);
    EXPECT_TRUE(Pawn->Run().IsRunTurnedToPractice()) << "10 s after the loss";
}

TEST_F(ZvkLobbyEventHandlers, AConnectionLostDuringPlayStartsNoCountdown)
{
    StartGame();
    LeaveMenu();
    JoinWelcomingPeer(R"("roster")");
    // The peer hangs up while no menu is open, and the loss is seen before the front end opens.
    Peer->Hangup();
    ASSERT_TRUE(FramesUntil([&] { return !Client()->IsConnected() && !Client()->IsConnecting(); }, 0.0f));
    Pawn->SetFrontEndOpen(true, false);
    // 80 steps of 0.25 s make 20 s, twice the time that would turn the run to practice had a
    // countdown begun.
    for (int Frame = 0; Frame < 80; ++Frame)
        Game->Step(1, 0.25f);
    EXPECT_FALSE(Pawn->Run().IsRunTurnedToPractice()) << "20 s under the menu, the loss seen before it opened";
}
