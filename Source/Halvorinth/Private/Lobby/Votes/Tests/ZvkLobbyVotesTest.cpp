/*
 * Checks the lobby's votes from both ends: the exact lines the client sends, and the state it
 * builds from server messages. Most tests drive one client through a scripted session, where Say
 * queues a server message and Pump lets it through, or call the parser and handlers directly.
 * Times are passed in as numbers, so expiry and stale answers are tested without waiting. The last
 * test runs two clients against a test server to see a vote pass from call to result.
 */
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
// The three options come in three shapes on purpose: an object with title and votes, an object
// marked random, and a bare string. The first title holds a control character and a trailing space
// for the parser to tidy. You is the zero-based option the server says this player picked.
hv::FZvkJson ThreeOptions(uint32_t Id, int32_t You)
{
    return hv::FZvkJson{{"type", "mapvote"},
                    {"phase", "vote"},
                    {"id", Id},
                    {"seconds_left", 20},
                    {"options",
                     hv::FZvkJson::array({hv::FZvkJson{{"course", "hv_first_steps"}, {"title", "First\x01Steps "}, {"votes", 1}},
                                      hv::FZvkJson{{"random", true}}, "hv_second"})},
                    {"you", You}};
}
}

// Each case runs in a session of its own, so a vote called in one cannot hold back the next.
TEST(LobbyVotes, CalledVotesCarryOnlyWhatTheirKindAllows)
{
    struct FCase
    {
        const char* Name;
        bool bCallVote;
        std::function<void(FZvkLobbyVotes&)> Call;
        // The exact JSON text expected on the wire, key order included and without its newline.
        // Empty means that nothing may be sent at all.
        std::string Line;
    };
    // The same call depends on what the server's welcome offers: with callvote a map vote goes out
    // as callvote, without it as the older-shaped vote_map, and a random vote is not sent. Bad
    // courses, paths, unknown kinds and an extension of 20 minutes are stopped in the client. The
    // kind is matched without regard to case but sent as it was typed, as "Map" shows.
    const std::vector<FCase> Cases = {
        {"extend 20", true, [](FZvkLobbyVotes& V) { V.CallVote("extend", "", 20); }, ""},
        {"extend 30", true, [](FZvkLobbyVotes& V) { V.CallVote("extend", "", 30); }, R"({"type":"callvote","minutes":30,"kind":"extend"})"},
        {"map", true, [](FZvkLobbyVotes& V) { V.CallVote("Map", "hv_first_steps", 0); }, R"({"type":"callvote","course":"hv_first_steps","kind":"Map"})"},
        {"map of a course that does not exist", true, [](FZvkLobbyVotes& V) { V.CallVote("map", "hv_nowhere", 0); }, ""},
        {"map of a path", true, [](FZvkLobbyVotes& V) { V.CallVote("map", "../hv_first_steps", 0); }, ""},
        {"random", true, [](FZvkLobbyVotes& V) { V.CallVote("random", "", 0); }, R"({"type":"callvote","kind":"random"})"},
        {"another kind", true, [](FZvkLobbyVotes& V) { V.CallVote("kick", "", 0); }, ""},
        {"map without callvote", false, [](FZvkLobbyVotes& V) { V.CallVote("map", "hv_first_steps", 0); }, R"({"type":"vote_map","course":"hv_first_steps"})"},
        {"random without callvote", false, [](FZvkLobbyVotes& V) { V.CallVote("random", "", 0); }, ""},
        {"a vote for a course that does not exist", false, [](FZvkLobbyVotes& V) { V.VoteForCourse("hv_nowhere"); }, ""},
        {"yes", false, [](FZvkLobbyVotes& V) { V.SendVote(true); }, R"({"type":"vote","yes":true})"},
    };
    for (const FCase& Case : Cases)
    {
        FZvkScriptedLobbySession Session(ZvkTestWelcome(Case.bCallVote ? hv::FZvkJson::array({"callvote"}) : hv::FZvkJson::array()));
        ASSERT_TRUE(Session.bReady) << Case.Name;
        // The first pump lets the opening exchange finish and the clear throws it away, so the
        // comparison below sees only what the call itself sent.
        Session.Pump();
        Session.Peer.Received.clear();
        Case.Call(*Session.Client().Votes);
        Session.Pump();
        EXPECT_EQ(Session.Peer.Received, Case.Line.empty() ? std::string() : Case.Line + "\n") << Case.Name;
    }
}

// A bad required field ends the connection, while a bad optional one is merely dropped.
TEST(LobbyVotes, AVoteStatusWithoutItsRequiredFieldsFailsTheConnection)
{
    // One fault in each message: a course that does not exist, a yes tally of 257, a required
    // count of 0, and no result.
    const std::vector<hv::FZvkJson> Refused = {
        {{"type", "vote_status"}, {"course", "hv_nowhere"}, {"result", "pending"}, {"yes", 1}, {"required", 2}},
        {{"type", "vote_status"}, {"course", "hv_first_steps"}, {"result", "pending"}, {"yes", 257}, {"required", 2}},
        {{"type", "vote_status"}, {"course", "hv_first_steps"}, {"result", "pending"}, {"yes", 1}, {"required", 0}},
        {{"type", "vote_status"}, {"course", "hv_first_steps"}, {"yes", 1}, {"required", 2}},
    };
    for (const hv::FZvkJson& Message : Refused)
    {
        FZvkScriptedLobbySession Session(ZvkTestWelcome(hv::FZvkJson::array({"callvote"})));
        ASSERT_TRUE(Session.bReady);
        Session.Say(Message);
        Session.Pump();
        EXPECT_EQ(Session.Recorder.Errors, std::vector<std::string>{"Invalid lobby protocol message"}) << Message.dump();
        EXPECT_FALSE(Session.Client().bConnected);
    }
    FZvkScriptedLobbySession Session(ZvkTestWelcome(hv::FZvkJson::array({"callvote"})));
    ASSERT_TRUE(Session.bReady);
    // The required fields are good here and the optional ones are mixed: the kind is in capitals
    // and comes out in lower case, and the no tally of 999 is too large and reads as 0 without
    // failing the message.
    Session.Say({{"type", "vote_status"}, {"course", "hv_first_steps"}, {"result", "pending"}, {"yes", 1}, {"required", 2},
                 {"kind", "EXTEND"}, {"caller", "^2Caller"}, {"seconds_left", 15}, {"no", 999}});
    Session.Pump();
    const FZvkLobbyVotes& Votes = *Session.Client().Votes;
    const double Now = hv::MonotonicSeconds();
    const FZvkVoteStatus* Status = Votes.GetVoteStatus(Now);
    ASSERT_NE(Status, nullptr);
    EXPECT_EQ(Status->Kind, "extend");
    EXPECT_EQ(Status->Caller, "^2Caller") << "the canonical coded name";
    EXPECT_EQ(Status->No, 0u) << "a tally past 256 is not taken";
    // The end itself is already over: with 15 seconds left on receipt, the status is gone at
    // exactly ReceivedAt plus 15. Counting from ReceivedAt keeps the check independent of how long
    // the session took.
    EXPECT_EQ(Votes.GetVoteStatus(Status->ReceivedAt + 15.0), nullptr) << "it expires with its seconds";
}

TEST(LobbyVotes, MapVotesPastTheirLimitsAreRefusedAndRepeatsKeepTheirOptions)
{
    // An empty earlier state, so a message parsed against it has no options to inherit and must
    // bring its own.
    FZvkMapVoteState None;
    FZvkMapVoteState State;
    hv::FZvkJson Seventeen = ThreeOptions(7, 0);
    Seventeen["options"] = hv::FZvkJson::array();
    for (int Index = 0; Index < 17; ++Index)
        Seventeen["options"].push_back("random");
    hv::FZvkJson NoOptions = ThreeOptions(7, 0);
    NoOptions["options"] = hv::FZvkJson::array();
    hv::FZvkJson PathOption = ThreeOptions(7, 0);
    PathOption["options"].push_back("hv_../../etc");
    hv::FZvkJson NullOption = ThreeOptions(7, 0);
    NullOption["options"].push_back(nullptr);
    hv::FZvkJson UnknownPhase = ThreeOptions(7, 0);
    // The phase is matched by exact case, unlike the kind of a vote status.
    UnknownPhase["phase"] = "VOTE";
    for (const hv::FZvkJson& Refused : {Seventeen, NoOptions, PathOption, NullOption, UnknownPhase})
        EXPECT_FALSE(ZvkParseMapVote(Refused, None, 10.0, State)) << Refused.dump();

    ASSERT_TRUE(ZvkParseMapVote(ThreeOptions(7, 0), None, 10.0, State));
    // The three lists run in parallel by option index. The bare string and the random option have
    // no title or tally, so they get an empty title and 0 votes instead of shortening the lists.
    EXPECT_EQ(State.Options, (std::vector<std::string>{"hv_first_steps", "random", "hv_second"}));
    EXPECT_EQ(State.Titles, (std::vector<std::string>{"First Steps", "", ""}));
    EXPECT_EQ(State.Votes, (std::vector<int32_t>{1, 0, 0}));
    // Carries no options. It is accepted because the state passed as the earlier one has the same
    // id, 7, and supplies options, titles and tallies.
    hv::FZvkJson Repeat = {{"type", "mapvote"}, {"phase", "vote"}, {"id", 7}, {"seconds_left", 10}};
    FZvkMapVoteState Repeated;
    ASSERT_TRUE(ZvkParseMapVote(Repeat, State, 20.0, Repeated));
    EXPECT_EQ(Repeated.Options, State.Options);
    EXPECT_EQ(Repeated.Titles, State.Titles);
    EXPECT_EQ(Repeated.Votes, State.Votes);
    EXPECT_EQ(Repeated.MyPick, 0) << "no \"you\": the same vote keeps the pick";

    // The winner is a zero-based index into the options kept from the earlier state: 2 names the
    // third, hv_second. The text is trimmed at both ends.
    hv::FZvkJson Result = {{"type", "mapvote"}, {"phase", "result"}, {"id", 7}, {"winner", 2}, {"text", " Next up "}};
    ASSERT_TRUE(ZvkParseMapVote(Result, State, 30.0, Repeated));
    EXPECT_EQ(Repeated.Next, "hv_second");
    EXPECT_EQ(Repeated.Text, "Next up");
}

// Shows the pick being counted at once, held while the server's answer may predate it, and given
// up once that excuse has run out.
TEST(LobbyVotes, APickIsHeldAgainstAStaleAnswerThenTheServerWins)
{
    FZvkScriptedLobbySession Session(ZvkTestWelcome(hv::FZvkJson::array({"callvote", "mapvote"})));
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    FZvkLobbyVotes& Votes = *Client.Votes;
    // Set by hand because the time a pick is held depends on the round trip, and a measured one
    // would vary from run to run.
    Client.RoundTripMs = 100;
    const double Now = hv::MonotonicSeconds();
    Votes.HandleMapVote(ThreeOptions(7, 0), Now);
    ASSERT_NE(Votes.GetMapVote(Now), nullptr);
    EXPECT_EQ(Votes.MapVote.MyPick, 0);
    ASSERT_TRUE(Votes.VoteMapOption(2, Now));
    EXPECT_FALSE(Votes.VoteMapOption(3, Now)) << "no fourth option";
    // The client moves its own vote before the server answers: the tallies 1, 0, 0 lose one at
    // option 0 and gain one at option 2.
    EXPECT_EQ(Votes.MapVote.Votes, (std::vector<int32_t>{0, 0, 1}));
    Session.Pump();
    const auto Sent = Session.Heard("mapvote");
    // Exactly one message also proves that the refused option 3 sent nothing.
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0].dump(), R"({"type":"mapvote","id":7,"option":2})");

    // 0.1 s later the server still counts the old pick: the client keeps its own.
    Votes.HandleMapVote(ThreeOptions(7, 0), Now + 0.1);
    // The stale message says pick 0 with tallies 1, 0, 0. The client takes it but moves its vote
    // over again, so the player does not see the pick jump back.
    EXPECT_EQ(Votes.MapVote.MyPick, 2);
    EXPECT_EQ(Votes.MapVote.Votes, (std::vector<int32_t>{0, 0, 1}));
    // 3 s later, past a 100 ms round trip and the margin, the server wins.
    Votes.HandleMapVote(ThreeOptions(7, 0), Now + 3.0);
    EXPECT_EQ(Votes.MapVote.MyPick, 0);
    // With the server's answer accepted, no pick is pending any more; -1 marks that, since 0 is a
    // real option.
    EXPECT_EQ(Votes.PendingPick, -1);

    // A course change bars the vote that was current.
    Session.Say({{"type", "course"}, {"course", "hv_first_steps"}, {"mode", "cpm"}});
    Session.Pump();
    EXPECT_EQ(Votes.LastCourseMapVoteId, 7);
    // A late repeat of vote 7 arrives after the course change. Its id equals the barred one, so it
    // must not bring the finished vote back on screen.
    Votes.HandleMapVote(ThreeOptions(7, 1), Now + 4.0);
    EXPECT_EQ(Votes.GetMapVote(Now + 4.0), nullptr);
}

// The pawn asks the clock only for a vote held: none is shown at any time
// while none is held, and one held may still end by the clock alone.
TEST(LobbyVotes, AMapVoteIsHeldWhileSomeTimeMayShowIt)
{
    FZvkScriptedLobbySession Session(ZvkTestWelcome(hv::FZvkJson::array({"callvote", "mapvote"})));
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyVotes& Votes = *Session.Client().Votes;
    const double Now = hv::MonotonicSeconds();
    // Samples before, at, shortly after and long after the vote's start, so that not being shown
    // is checked across the clock and not at one moment only.
    const double Times[] = {Now - 100.0, Now, Now + 4.0, Now + 1000.0};
    const auto ShownAtNoTime = [&] { return std::all_of(std::begin(Times), std::end(Times), [&](double At) { return !Votes.GetMapVote(At); }); };
    EXPECT_FALSE(Votes.HoldsMapVote()) << "no vote yet";
    EXPECT_TRUE(ShownAtNoTime());

    Votes.HandleMapVote(ThreeOptions(7, 0), Now);
    EXPECT_TRUE(Votes.HoldsMapVote());
    EXPECT_NE(Votes.GetMapVote(Now), nullptr);
    // GetMapVote obeys the clock, but HoldsMapVote may stay true after the end. Holding a vote
    // therefore does not mean that there is one to show.
    EXPECT_EQ(Votes.GetMapVote(Now + 1000.0), nullptr) << "held, but over by the clock";

    Session.Say({{"type", "course"}, {"course", "hv_first_steps"}, {"mode", "cpm"}});
    Session.Pump();
    EXPECT_FALSE(Votes.HoldsMapVote()) << "a course change ends the vote";
    EXPECT_TRUE(ShownAtNoTime());
    Votes.HandleMapVote(ThreeOptions(7, 1), Now + 4.0);
    EXPECT_FALSE(Votes.HoldsMapVote()) << "the vote of the course change stays barred";
    EXPECT_TRUE(ShownAtNoTime());
}

// Countdowns are stored as end times: a message received at 100 with 10 seconds to go ends at 110,
// so at 105 there are 5 left.
TEST(LobbyVotes, CourseChangeAndTimeLimitCountDownFromTheirMessages)
{
    FZvkScriptedLobbySession Session(ZvkTestWelcome(hv::FZvkJson::array({"callvote"})));
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyVotes& Votes = *Session.Client().Votes;
    Votes.HandleNextCourse({{"next_course", "hv_first_steps"}, {"change_seconds", 10}, {"change_reason", "vote\x01passed"},
                            {"time_limit", 1800}, {"time_left", 600}},
                           100.0);
    EXPECT_EQ(Votes.ChangeReason, "vote passed");
    EXPECT_DOUBLE_EQ(Votes.GetCourseChangeSecondsLeft(105.0), 5.0);
    // At 130, twenty seconds past the due time of 110, the countdown still reads 0 as a change
    // about to happen. Just after that it reads -1, which means no change is announced.
    EXPECT_DOUBLE_EQ(Votes.GetCourseChangeSecondsLeft(130.0), 0.0);
    EXPECT_DOUBLE_EQ(Votes.GetCourseChangeSecondsLeft(130.5), -1.0);
    EXPECT_EQ(Votes.TimeLimit, 1800);
    // 600 seconds left at time 100 puts the end at 700, which leaves 300 at time 400.
    EXPECT_DOUBLE_EQ(Votes.GetTimeLimitSecondsLeft(400.0), 300.0);
    Votes.HandleNextCourse({{"time_limit", 20}}, 200.0);
    EXPECT_DOUBLE_EQ(Votes.GetTimeLimitSecondsLeft(400.0), 300.0) << "no time_left keeps the end";
    // An explicit null clears the end, whereas leaving time_left out, as in the message before,
    // keeps it.
    Votes.HandleNextCourse({{"time_left", nullptr}}, 200.0);
    EXPECT_DOUBLE_EQ(Votes.GetTimeLimitSecondsLeft(400.0), -1.0);
    Votes.HandleNextCourse({{"next_course", "hv_nowhere"}, {"change_seconds", 10}}, 200.0);
    EXPECT_TRUE(Votes.NextCourseId.empty()) << "a course that does not exist is no change";
    EXPECT_DOUBLE_EQ(Votes.GetCourseChangeSecondsLeft(200.0), -1.0);
}

// Covers the path the scripted tests cannot: one client's call reaches another through a server,
// and the second vote decides it.
TEST(LobbyVotes, TwoClientsPassAVoteOnTheStandIn)
{
    FZvkStandInOptions Options;
    Options.Features = {"callvote"};
    FZvkStandInServer Server(Options);
    std::string Error;
    ASSERT_TRUE(Server.Listen(Error)) << Error;
    FZvkRecordingClient First;
    FZvkRecordingClient Second;
    std::vector<std::string> Heard;
    // Records result and yes count of each status the second client hears, so the order of the
    // server's answers can be checked as plain text.
    Second.Client.Votes->OnVoteStatus = [&](FZvkVoteStatus Status) { Heard.push_back(Status.Result + " " + std::to_string(Status.Yes)); };
    First.Connect(Server.Port());
    Second.Connect(Server.Port());
    // Moves the server and the second client only; the first is handed to ZvkTickUntil itself.
    // Without the tick here the second client would never take in its messages.
    const auto Step = [&] {
        Server.Step(1);
        Second.Client.Tick();
    };
    ASSERT_TRUE(ZvkTickUntil(First.Client, Step, [&] { return First.Client.bWelcomed && Second.Client.bWelcomed; }));
    First.Client.Votes->CallVote("map", "hv_first_steps", 0);
    ASSERT_TRUE(ZvkTickUntil(First.Client, Step, [&] { return !Heard.empty(); }));
    // The caller counts as a yes without voting, so the tally starts at 1 and the second client's
    // yes brings it to the 2 that pass it.
    EXPECT_EQ(Heard, std::vector<std::string>{"pending 1"});
    ASSERT_NE(Second.Client.Votes->GetVoteStatus(hv::MonotonicSeconds()), nullptr);
    Second.Client.Votes->SendVote(true);
    ASSERT_TRUE(ZvkTickUntil(First.Client, Step, [&] { return Heard.size() == 2; }));
    EXPECT_EQ(Heard[1], "passed 2");
    EXPECT_EQ(Second.Client.Votes->GetVoteStatus(hv::MonotonicSeconds()), nullptr) << "a passed vote is not running";
}
