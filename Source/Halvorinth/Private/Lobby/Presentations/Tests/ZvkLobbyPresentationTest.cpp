/*
 * Tests how the lobby client presents a demo to others and watches one presented by someone else.
 * Most tests drive a scripted session: Say queues a server message, Pump lets the client handle
 * it, and Heard returns what the client sent. State is then read from the client's Presentation.
 * The first two tests call the parsers directly, and the last joins two real clients through a
 * server stepped in the same loop. Time-outs are tested by handing SendPresentChunks a later clock
 * value, so no test waits for them.
 */
#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"
#include "Game/Lobby/Public/ZvkLobbyPresentation.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

#include <cctype>

namespace
{
// Ids are 32 lower-case hex digits. Upper(ShowId) and ids with other characters serve as the
// refused forms below.
const std::string ShowId = "0123456789abcdef0123456789abcdef";
const std::string HostId = "fedcba9876543210fedcba9876543210";

// One field set to a value, and whether the whole is accepted.
struct FFieldCase
{
    const char* Name;
    const char* Key;
    hv::FZvkJson Value;
    bool bAccepted;
};

// Each default lies inside its accepted range, so a test that changes one field knows which one
// caused a refusal. The duration of 12.5 is also the upper bound for "t" in the control tests.
hv::FZvkJson ShowJson(const std::string& Id = ShowId, double Duration = 12.5)
{
    return hv::FZvkJson{{"id", Id}, {"host", HostId}, {"name", "^2Pres"}, {"board", ZvkTestBoardJson()}, {"seconds", 9.75}, {"duration", Duration}};
}

// Show messages carry the show's fields beside "type", not in a nested object. The type is written
// first, and the body's keys follow in their own order.
hv::FZvkJson Typed(const char* Type, hv::FZvkJson Body)
{
    hv::FZvkJson Message = {{"type", Type}};
    for (const auto& Item : Body.items())
        Message[Item.key()] = Item.value();
    return Message;
}

// There is no "age" in here: it belongs beside "ctl" in the message, and the parser refuses a
// control that carries it inside. Callers choose Seq because a lower one than the last taken is
// dropped.
hv::FZvkJson Control(int Seq, double T = 1.0, bool bPaused = false)
{
    return hv::FZvkJson{{"t", T}, {"rate", 1.5}, {"cur", 1.25}, {"seq", Seq}, {"seeks", 2}, {"cam", 3}, {"paused", bPaused}};
}

// These values come back in the board of the expected "present_put" message. An empty Loadout is
// sent as null there, and a named one is refused by a server that offers no loadout boards.
FZvkDemoMeta TestMeta(const std::string& Loadout = "")
{
    FZvkDemoMeta Meta;
    Meta.Id = ShowId;
    Meta.Course = "hv_first_steps";
    Meta.Mode = "CPM";
    Meta.MapHash = 5;
    Meta.RulesHash = 6;
    Meta.Loadout = Loadout;
    Meta.Seconds = 9.75;
    return Meta;
}

std::string Upper(std::string Text)
{
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF, which a plain char may hold.
    for (char& Letter : Text)
        Letter = static_cast<char>(std::toupper(static_cast<unsigned char>(Letter)));
    return Text;
}

// Welcomed, identity active, on a scripted server that offers presenting.
struct FPresentSession : FZvkScriptedLobbySession
{
    // Passing a shorter feature list gives a server without presenting, which is how the refusals
    // for a missing feature are tested.
    explicit FPresentSession(hv::FZvkJson Features = hv::FZvkJson::array({"identity", "presenting"}))
        : FZvkScriptedLobbySession(ZvkTestWelcome(Features), true)
    {
    }
    FZvkLobbyPresentation& Show() { return Client().Presentation; }
    void ListOneShow()
    {
        Say({{"type", "present_list"}, {"shows", hv::FZvkJson::array({ShowJson()})}});
        Pump();
    }
    // Watching the listed show, described as Size bytes.
    void Describe(const std::vector<uint8_t>& Demo)
    {
        // The list has to arrive first, since WatchPresentation refuses a show that is not listed.
        ListOneShow();
        Client().WatchPresentation(ShowId);
        hv::FZvkJson Meta = Typed("present_meta", ShowJson());
        Meta["size"] = Demo.size();
        Meta["sha256"] = ZvkTestOpenSslSha256(Demo.data(), Demo.size());
        // Seq 0 already beats the initial -1, so this control is taken, and the seq 1 that SayDone
        // sends by default still counts as newer.
        Meta["ctl"] = Control(0);
        Meta["age"] = 0.05;
        Meta["ready_ack"] = true;
        Say(Meta);
        Pump();
    }
    void SayBytes(const std::vector<uint8_t>& Demo, size_t Offset, size_t Size)
    {
        // One Offset serves both as the claimed position and as the start of the slice, so the two
        // agree here. Tests that need them to differ write the message out themselves. The caller
        // keeps Offset + Size within Demo.
        Say({{"type", "present_bytes"}, {"id", ShowId}, {"offset", Offset}, {"data", ZvkTestOpenSslBase64(Demo.data() + Offset, Size)}});
    }
    void SayDone(const std::string& Digest, int Seq = 1)
    {
        Say({{"type", "present_bytes_done"}, {"id", ShowId}, {"sha256", Digest}, {"ctl", Control(Seq)}, {"age", 0.0}});
    }
};
}

TEST(LobbyPresentation, ShowsOutsideTheirRangesAreRefused)
{
    // Limits are tested from both sides where possible: a name of 192 characters passes and 193
    // fails, a duration of 36000 s passes and 36000.5 fails. The last case shows that a number
    // sent as text is accepted for the duration, unlike the "offset" of a byte message further
    // down.
    const std::vector<FFieldCase> Cases = {
        {"as listed", "name", "^2Pres", true},
        {"upper-case id", "id", Upper(ShowId), false},
        {"host with a path", "host", "../../fedcba9876543210fedcba98765", false},
        {"name of 192 characters", "name", std::string(192, 'n'), true},
        {"name of 193 characters", "name", std::string(193, 'n'), false},
        {"board without a course", "board", hv::FZvkJson{{"mode", "CPM"}, {"map_hash", 5}, {"rules_hash", 6}}, false},
        {"seconds of a millisecond", "seconds", 0.001, true},
        {"seconds of nothing", "seconds", 0.0, false},
        {"seconds past a day", "seconds", 86400.5, false},
        {"duration of ten hours", "duration", 36000.0, true},
        {"duration past ten hours", "duration", 36000.5, false},
        {"duration as text", "duration", "12.5", true},
    };
    for (const FFieldCase& Case : Cases)
    {
        // Built anew for each case, so that a bad field from one case cannot cause the refusal in
        // the next.
        hv::FZvkJson Object = ShowJson();
        Object[Case.Key] = Case.Value;
        FZvkLobbyShow Show;
        EXPECT_EQ(ZvkParseShow(Object, Show), Case.bAccepted) << Case.Name;
    }
    FZvkLobbyShow Show;
    ASSERT_TRUE(ZvkParseShow(ShowJson(), Show));
    EXPECT_EQ(Show.Host, HostId);
    EXPECT_EQ(Show.Board.Course, "hv_first_steps");
    EXPECT_DOUBLE_EQ(Show.Seconds, 9.75);
    EXPECT_DOUBLE_EQ(Show.Duration, 12.5);
}

TEST(LobbyPresentation, ControlsAreCheckedFieldByFieldAndLateOnesDropped)
{
    // The duration handed to the parser is 12.5, so a "t" of 12.5 is the last one accepted and
    // 12.6 is refused. Whole numbers, the allowed cams and a real boolean for "paused" are checked
    // just as strictly.
    const std::vector<FFieldCase> Cases = {
        {"as sent", "seq", 4, true},
        {"cam 2", "cam", 2, false},
        {"seq 1.5", "seq", 1.5, false},
        {"t past the duration", "t", 12.6, false},
        {"t at the duration", "t", 12.5, true},
        {"rate below 0.1", "rate", 0.05, false},
        {"cur above 4", "cur", 4.5, false},
        {"paused as text", "paused", "true", false},
        {"negative seeks", "seeks", -1, false},
    };
    for (const FFieldCase& Case : Cases)
    {
        hv::FZvkJson Message = {{"ctl", Control(4)}, {"age", 0.25}};
        Message["ctl"][Case.Key] = Case.Value;
        // A fresh target starts with Seq -1. A refused message must leave it there, which shows
        // that nothing is written before all fields have passed.
        FZvkPresentControl Target;
        EXPECT_EQ(ZvkParsePresentControl(Message, Target, 12.5, 100.0), Case.bAccepted) << Case.Name;
        EXPECT_EQ(Target.Seq, Case.bAccepted ? 4 : -1) << Case.Name;
    }
    FZvkPresentControl Target;
    hv::FZvkJson AgeInside = {{"ctl", Control(4)}};
    AgeInside["ctl"]["age"] = 0.25;
    EXPECT_FALSE(ZvkParsePresentControl(AgeInside, Target, 12.5, 100.0)) << "age belongs beside ctl";
    // An age of 901 is refused although the control itself is valid and "age" stands in its right
    // place.
    EXPECT_FALSE(ZvkParsePresentControl({{"ctl", Control(4)}, {"age", 901}}, Target, 12.5, 100.0));

    // Target is reused on purpose from here on. Both refusals above left its Seq at -1, so seq 4
    // is taken, and the next messages are measured against that 4.
    ASSERT_TRUE(ZvkParsePresentControl({{"ctl", Control(4, 3.0)}, {"age", 0.25}}, Target, 12.5, 100.0));
    EXPECT_DOUBLE_EQ(Target.T, 3.0);
    // ReceivedAt is the clock value handed in, and Age is kept beside it rather than subtracted
    // from it.
    EXPECT_DOUBLE_EQ(Target.ReceivedAt, 100.0);
    EXPECT_DOUBLE_EQ(Target.Age, 0.25);
    EXPECT_FLOAT_EQ(Target.Rate, 1.5f);
    EXPECT_FLOAT_EQ(Target.Cur, 1.25f);
    EXPECT_EQ(Target.Seeks, 2);
    EXPECT_EQ(Target.Cam, 3);
    EXPECT_FALSE(Target.bPaused);
    // The return value only says that the message was well formed, not that it was taken. Seq 3 is
    // below 4, so T stays at 3.0 and ReceivedAt at 100.0.
    EXPECT_TRUE(ZvkParsePresentControl({{"ctl", Control(3, 5.0)}, {"age", 0.0}}, Target, 12.5, 101.0)) << "late, yet well formed";
    EXPECT_DOUBLE_EQ(Target.T, 3.0);
    EXPECT_DOUBLE_EQ(Target.ReceivedAt, 100.0);
    EXPECT_TRUE(ZvkParsePresentControl({{"ctl", Control(4, 6.0, true)}, {"age", 0.0}}, Target, 12.5, 102.0));
    EXPECT_DOUBLE_EQ(Target.T, 6.0) << "an equal seq replaces";
    EXPECT_TRUE(Target.bPaused);
}

TEST(LobbyPresentation, TheListHoldsAtMostFourShows)
{
    FPresentSession Session;
    ASSERT_TRUE(Session.bReady);
    ASSERT_TRUE(Session.Client().ArePresentationsAvailable());
    const auto Id = [](int Number) { return ZvkTestDemoId(Number); };
    hv::FZvkJson Five = hv::FZvkJson::array();
    for (int Number = 1; Number <= 5; ++Number)
        Five.push_back(ShowJson(Id(Number)));
    // This list has exactly four entries, the most allowed, and the limit counts raw entries
    // before the bad ones are skipped. Id(8) falls out for its negative duration and the 7 for not
    // being an object, which leaves Id(9) and Id(7).
    Session.Say({{"type", "present_list"}, {"shows", hv::FZvkJson::array({ShowJson(Id(9)), 7, ShowJson(Id(8), -1.0), ShowJson(Id(7))})}});
    Session.Say({{"type", "present_list"}, {"shows", Five}});
    Session.Pump();
    ASSERT_EQ(Session.Show().Shows.size(), 2u) << "the five are ignored whole; a number and a bad show are skipped";
    EXPECT_EQ(Session.Show().Shows[0].Id, Id(9));
    EXPECT_EQ(Session.Show().Shows[1].Id, Id(7));

    // The list goes from 9, 7 to 9, 7, 1 and then 9, 7, 1, 2, which is full, so show 3 is dropped.
    // The renamed show 9 still gets in because its old entry is removed before the new one is
    // appended, giving 7, 1, 2, 9.
    Session.Say(Typed("present_started", ShowJson(Id(1))));
    Session.Say(Typed("present_started", ShowJson(Id(2))));
    Session.Say(Typed("present_started", ShowJson(Id(3))));
    hv::FZvkJson Renamed = ShowJson(Id(9));
    Renamed["name"] = "Again";
    Session.Say(Typed("present_started", Renamed));
    Session.Pump();
    std::vector<std::string> Listed;
    for (const FZvkLobbyShow& Show : Session.Show().Shows)
        Listed.push_back(Show.Id + " " + Show.Name);
    EXPECT_EQ(Listed, (std::vector<std::string>{Id(7) + " ^2Pres", Id(1) + " ^2Pres", Id(2) + " ^2Pres", Id(9) + " Again"}))
        << "the sixth show finds no room; the same id replaces its entry";
    // Of the right length, but 'z' is no hex digit, so the message is ignored rather than matched
    // against the list.
    Session.Say({{"type", "present_ended"}, {"id", std::string(32, 'z')}});
    Session.Pump();
    EXPECT_EQ(Session.Show().Shows.size(), 4u) << "no demo id";
    Session.Say({{"type", "present_ended"}, {"id", Id(7)}});
    Session.Pump();
    EXPECT_EQ(Session.Show().Shows.size(), 3u);
    // With show 7 gone, show 1 is at the front. FindShow ignores letter case, though a show with
    // an upper-case id is refused when parsed. It returns a pointer into Shows, so a change to the
    // list may invalidate it.
    EXPECT_EQ(Session.Show().FindShow(Upper(Id(1))), &Session.Show().Shows[0]);
    EXPECT_TRUE(Session.Client().IsConnected()) << "ignored messages keep the connection";
}

TEST(LobbyPresentation, TheOwnDemoGoesOutInChunksOnceTheServerIsReady)
{
    FPresentSession Session;
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    // 20000 bytes make two full chunks of 8192 and a last one of 3616, so both the full and the
    // short chunk are covered.
    const std::vector<uint8_t> Demo = ZvkCountingBytes(20000);
    FZvkDemoMeta Segmented = TestMeta();
    Segmented.bSegmented = true;
    ASSERT_TRUE(Client.StartPresentation(Segmented, Demo));
    EXPECT_FALSE(Client.StartPresentation(TestMeta(), Demo)) << "one show at a time";
    // An offset other than 0 must not mark the server as ready, or the upload would begin in the
    // middle and the server would miss the first 1024 bytes.
    Session.Say({{"type", "present_ready"}, {"id", ShowId}, {"offset", 1024}});
    Session.Pump();
    EXPECT_FALSE(Session.Show().bServerReady) << "the upload always starts at 0";
    EXPECT_TRUE(Session.Heard("present_chunk").empty());
    Session.Say({{"type", "present_ready"}, {"id", ShowId}, {"offset", 0}});
    ASSERT_TRUE(Session.PumpUntil([&] { return Session.Peer.HeardLineWith("present_done"); }));
    Session.Pump();

    const auto Puts = Session.Heard("present_put");
    ASSERT_EQ(Puts.size(), 1u);
    const std::string Digest = ZvkTestOpenSslSha256(Demo.data(), Demo.size());
    // The comparison is made on the dumped text, so the order of keys matters as well as the
    // values. The segmented run appears as a "category" in the board, and the empty loadout as
    // null.
    const hv::FZvkJson ExpectedPut = {{"type", "present_put"},
                                  {"id", ShowId},
                                  {"board",
                                   {{"course", "hv_first_steps"}, {"mode", "CPM"}, {"map_hash", 5}, {"rules_hash", 6}, {"loadout", nullptr},
                                    {"category", "segmented"}}},
                                  {"seconds", 9.75},
                                  {"size", 20000},
                                  {"sha256", Digest}};
    EXPECT_EQ(Puts[0].dump(), ExpectedPut.dump()) << "keys in their order";
    const auto Chunks = Session.Heard("present_chunk");
    ASSERT_EQ(Chunks.size(), 3u);
    // Each offset is the sum of the sizes before it: 0, 8192, 16384, and 16384 + 3616 = 20000.
    const size_t Offsets[] = {0, 8192, 16384};
    const size_t Sizes[] = {8192, 8192, 3616};
    for (size_t Index = 0; Index < 3; ++Index)
    {
        const hv::FZvkJson Expected = {{"type", "present_chunk"},
                                   {"id", ShowId},
                                   {"offset", Offsets[Index]},
                                   {"data", ZvkTestOpenSslBase64(Demo.data() + Offsets[Index], Sizes[Index])}};
        EXPECT_EQ(Chunks[Index].dump(), Expected.dump()) << Index;
    }
    EXPECT_EQ(Session.Heard("present_done").size(), 1u);
    EXPECT_TRUE(Session.Show().bUploadDone);
    // Sending the last chunk does not free the upload; the bytes are dropped only when
    // "present_started" arrives.
    EXPECT_FALSE(Session.Show().UploadData.empty()) << "held until the show starts";

    Session.Say(Typed("present_started", ShowJson()));
    Session.Say({{"type", "present_audience"}, {"id", ShowId}, {"count", 3}, {"ready", 2}});
    Session.Pump();
    EXPECT_TRUE(Session.Show().bPresentStarted);
    EXPECT_TRUE(Session.Show().UploadData.empty());
    EXPECT_EQ(Session.Show().AudienceCount, 3);
    EXPECT_EQ(Session.Show().ReadyCount, 2);
    // The first message keeps the count of 3 but turns 4 ready viewers into -1. The second is
    // ignored as a whole: had its "ready" of 0 been taken, ReadyCount would end at 0 instead of
    // -1.
    Session.Say({{"type", "present_audience"}, {"id", ShowId}, {"count", 3}, {"ready", 4}});
    Session.Say({{"type", "present_audience"}, {"id", ShowId}, {"count", 1025}, {"ready", 0}});
    Session.Pump();
    EXPECT_EQ(Session.Show().AudienceCount, 3) << "1025 viewers are ignored";
    EXPECT_EQ(Session.Show().ReadyCount, -1) << "more ready than watching is unknown";
    // A started show is past its transfer: no time-out any more.
    Client.SendPresentChunks(hv::MonotonicSeconds() + 60.0);
    EXPECT_EQ(Session.Show().PresentId, ShowId);
    EXPECT_TRUE(Session.Show().PresentError.empty());

    FZvkPresentControl Sent;
    Sent.T = 2.5;
    Sent.Rate = 2.0f;
    Sent.Cur = 1.5f;
    Sent.Seq = 7;
    Sent.Seeks = 1;
    Sent.Cam = 3;
    Sent.bPaused = false;
    // Age is for the receiving side. The expected message below has no "age", so this value must
    // not show up there.
    Sent.Age = 99.0;
    Client.SendPresentControl(Sent);
    // Sent straight after the first, so the 0.2 s limit swallows it; it is not queued for later
    // either, as only one message is heard.
    Client.SendPresentControl(Sent);
    Session.Pump();
    const auto Controls = Session.Heard("present_ctl");
    ASSERT_EQ(Controls.size(), 1u) << "the second falls inside 0.2 s";
    // The keys stand in the order in which the client writes them, which differs from the Control
    // helper. Whole values such as 2.0 must be doubles here too, since they are dumped with their
    // decimal part.
    const hv::FZvkJson ExpectedControl = {{"type", "present_ctl"}, {"id", ShowId}, {"seq", 7}, {"seeks", 1}, {"t", 2.5},
                                      {"rate", 2.0},          {"cur", 1.5},   {"paused", false}, {"cam", 3}};
    EXPECT_EQ(Controls[0].dump(), ExpectedControl.dump());

    Client.EndPresentation();
    Session.Pump();
    EXPECT_EQ(Session.Heard("present_end").size(), 1u);
    EXPECT_TRUE(Session.Show().PresentId.empty());
    EXPECT_FALSE(Session.Show().bPresentStarted);
}

TEST(LobbyPresentation, StartingIsRefusedOutsideItsLimits)
{
    FPresentSession Session;
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    const std::vector<uint8_t> Demo = ZvkCountingBytes(100);
    FZvkDemoMeta BadId = TestMeta();
    // Exactly 32 characters long, so it is the dots and the slash that get it refused, not its
    // length.
    BadId.Id = "../0123456789abcdef0123456789abc";
    FZvkDemoMeta NoCourse = TestMeta();
    NoCourse.Course.clear();
    EXPECT_FALSE(Client.StartPresentation(BadId, Demo));
    // 32 bytes are one too few: the last start in this session succeeds with 33.
    EXPECT_FALSE(Client.StartPresentation(TestMeta(), ZvkCountingBytes(32)));
    // One byte past 8 MiB, which is 8 * 1024 * 1024 = 8388608.
    EXPECT_FALSE(Client.StartPresentation(TestMeta(), ZvkCountingBytes(8'388'609)));
    EXPECT_FALSE(Client.StartPresentation(NoCourse, Demo));
    EXPECT_FALSE(Client.StartPresentation(TestMeta("fj"), Demo)) << "no loadout boards offered";
    EXPECT_FALSE(Client.WatchPresentation(ShowId)) << "no such show listed";
    Session.Pump();
    EXPECT_TRUE(Session.Heard("present_put").empty());
    EXPECT_TRUE(Session.Heard("present_watch").empty());
    // Comes after the checks that nothing was sent, because a start that succeeds sends
    // "present_put". It also shows that none of the refused starts left a show behind that would
    // block this one.
    EXPECT_TRUE(Client.StartPresentation(TestMeta(), ZvkCountingBytes(33)));

    FPresentSession Without(hv::FZvkJson::array({"identity"}));
    ASSERT_TRUE(Without.bReady);
    EXPECT_FALSE(Without.Client().ArePresentationsAvailable());
    EXPECT_FALSE(Without.Client().StartPresentation(TestMeta(), Demo));
    // The server sends a list although it did not offer the feature. The client drops the message
    // but does not treat it as a reason to disconnect.
    Without.Say({{"type", "present_list"}, {"shows", hv::FZvkJson::array({ShowJson()})}});
    Without.Pump();
    EXPECT_TRUE(Without.Show().Shows.empty()) << "not routed without the feature";
    EXPECT_TRUE(Without.Client().IsConnected());
}

TEST(LobbyPresentation, APresenterThatNeverGetsReadyTimesOut)
{
    FPresentSession Session;
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    ASSERT_TRUE(Client.StartPresentation(TestMeta(), ZvkCountingBytes(100)));
    // The server gives no "present_ready" in this test. The limit lies between 44 and 46 seconds
    // after the start, and the earlier time has to be tried first because the time-out clears the
    // show.
    Client.SendPresentChunks(hv::MonotonicSeconds() + 44.0);
    EXPECT_EQ(Session.Show().PresentId, ShowId);
    Client.SendPresentChunks(hv::MonotonicSeconds() + 46.0);
    Session.Pump();
    EXPECT_EQ(Session.Show().PresentError, "Demo transfer timed out. Try joining the show again.");
    EXPECT_TRUE(Session.Show().PresentId.empty());
    EXPECT_TRUE(Session.Show().UploadData.empty());
    // The presenter still tells the server that the show is over, so giving up is not a purely
    // local matter.
    EXPECT_EQ(Session.Heard("present_end").size(), 1u);
}

TEST(LobbyPresentation, ServerErrorsEndTheOwnShowWithTheirCleanedText)
{
    FPresentSession Session;
    ASSERT_TRUE(Session.bReady);
    ASSERT_TRUE(Session.Client().StartPresentation(TestMeta(), ZvkCountingBytes(100)));
    Session.Say({{"type", "present_error"}, {"id", ZvkTestDemoId(4)}, {"message", "not yours"}});
    Session.Pump();
    EXPECT_EQ(Session.Show().PresentId, ShowId) << "another show's error is ignored";
    // The control character becomes a blank and the text is cut to 160 characters: "Too many "
    // takes 9, which leaves 151 of the 200 x's. The escape ends before the 'm' only because that
    // is no hex digit; a letter from a to f there would become part of it.
    Session.Say({{"type", "present_error"}, {"id", ShowId}, {"message", "Too\x01many " + std::string(200, 'x')}});
    Session.Pump();
    EXPECT_EQ(Session.Show().PresentError, "Too many " + std::string(151, 'x'));
    EXPECT_TRUE(Session.Show().PresentId.empty());
    EXPECT_TRUE(Session.Show().bShowEnded);
    EXPECT_EQ(Session.Heard("present_end").size(), 1u);
}

TEST(LobbyPresentation, AWatchedDemoArrivesInOrderAndIsVerified)
{
    FPresentSession Session;
    ASSERT_TRUE(Session.bReady);
    FZvkLobbyClient& Client = Session.Client();
    const std::vector<uint8_t> Demo = ZvkCountingBytes(10000);
    Session.Describe(Demo);
    ASSERT_EQ(Session.Heard("present_watch").size(), 1u);
    EXPECT_EQ(Session.Show().ExpectedSize, 10000);
    EXPECT_TRUE(Session.Show().bReadyAckWanted);
    EXPECT_EQ(Session.Show().Control.Seq, 0);
    EXPECT_EQ(Session.Show().WatchedShow.Name, "^2Pres");
    // No bytes have arrived yet, so the call must send nothing, even though the server asked for
    // the acknowledgement.
    Client.SendPresentReadyView();
    Session.Pump();
    EXPECT_TRUE(Session.Heard("present_ready_view").empty()) << "not before the demo is complete";

    Session.SayBytes(Demo, 0, 8192);
    // 8192 + 1808 = 10000, the size announced by Describe; the second offset is exactly the number
    // of bytes received so far.
    Session.SayBytes(Demo, 8192, 1808);
    Session.SayDone(Upper(ZvkTestOpenSslSha256(Demo.data(), Demo.size())));
    Session.Pump();
    EXPECT_EQ(Session.Show().ReceivedDemo, Demo) << "the digest matches ignoring letter case";
    EXPECT_FALSE(Session.Show().bReceiving);
    // A finished transfer resets the expected size and leaves the verified bytes in ReceivedDemo,
    // where they stay until the watch ends.
    EXPECT_EQ(Session.Show().ExpectedSize, 0);
    EXPECT_EQ(Session.Show().Control.Seq, 1);
    Client.SendPresentReadyView();
    // The second call must stay silent: readiness is reported once for a watched show.
    Client.SendPresentReadyView();
    Session.Pump();
    const auto Ready = Session.Heard("present_ready_view");
    ASSERT_EQ(Ready.size(), 1u);
    EXPECT_EQ(Ready[0].dump(), (hv::FZvkJson{{"type", "present_ready_view"}, {"id", ShowId}, {"ready", true}}.dump()));

    // The duration from the show's description bounds "t" here as well, and 12.6 is past 12.5. A
    // refused control does not end the watch, in contrast to a bad "present_bytes" message.
    Session.Say({{"type", "present_ctl"}, {"id", ShowId}, {"ctl", Control(5, 12.6)}, {"age", 0.0}});
    Session.Say({{"type", "present_ctl"}, {"id", ShowId}, {"ctl", Control(6, 4.0)}, {"age", 0.1}});
    Session.Pump();
    EXPECT_EQ(Session.Show().Control.Seq, 6) << "t past the duration is refused, the next one taken";
    EXPECT_DOUBLE_EQ(Session.Show().Control.T, 4.0);

    // The digest is right, yet a second end of transfer is an error. It ends the watch and throws
    // away the demo that had already been verified.
    Session.SayDone(ZvkTestOpenSslSha256(Demo.data(), Demo.size()));
    Session.Pump();
    EXPECT_EQ(Session.Show().PresentError, "Demo checksum or playback clock did not match.") << "a second done";
    EXPECT_TRUE(Session.Show().WatchId.empty());
    EXPECT_TRUE(Session.Show().ReceivedDemo.empty());
    EXPECT_EQ(Session.Heard("present_leave").size(), 1u);
}

TEST(LobbyPresentation, BadTransfersEndTheWatchWithTheirSentence)
{
    const std::vector<uint8_t> Demo = ZvkCountingBytes(10000);
    const std::string Digest = ZvkTestOpenSslSha256(Demo.data(), Demo.size());
    const std::string Bad = "Invalid demo transfer.";
    const std::string Mismatch = "Demo checksum or playback clock did not match.";
    // Say runs after Describe, so each case starts with a watch that expects 10000 bytes. The
    // lambdas hold Demo and Digest by reference, which works because both are declared before
    // Cases and outlive it.
    struct FCase
    {
        const char* Name;
        std::function<void(FPresentSession&)> Say;
        std::string Error;
    };
    const std::vector<FCase> Cases = {
        {"bytes out of order", [&](FPresentSession& S) { S.SayBytes(Demo, 8192, 1808); }, Bad},
        {"bytes past the size",
         [&](FPresentSession& S) {
             S.SayBytes(Demo, 0, 8192);
             // 8192 + 1809 = 10001, one byte more than announced. The offset is right, so only the
             // total can cause the refusal.
             S.Say({{"type", "present_bytes"}, {"id", ShowId}, {"offset", 8192}, {"data", ZvkTestOpenSslBase64(Demo.data(), 1809)}});
         },
         Bad},
        {"data that is not base64", [&](FPresentSession& S) { S.Say({{"type", "present_bytes"}, {"id", ShowId}, {"offset", 0}, {"data", "@@@@"}}); },
         Bad},
        {"empty data", [&](FPresentSession& S) { S.Say({{"type", "present_bytes"}, {"id", ShowId}, {"offset", 0}, {"data", ""}}); }, Bad},
        {"offset as text", [&](FPresentSession& S) {
             // The text "0" is refused even though it names the right offset: this field must be a
             // number.
             S.Say({{"type", "present_bytes"}, {"id", ShowId}, {"offset", "0"}, {"data", ZvkTestOpenSslBase64(Demo.data(), 10)}});
         },
         Bad},
        {"done before every byte",
         [&](FPresentSession& S) {
             S.SayBytes(Demo, 0, 8192);
             // The digest is that of the whole demo, but only 8192 of the 10000 bytes are there.
             S.SayDone(Digest);
         },
         Mismatch},
        {"bytes that do not match the digest",
         [&](FPresentSession& S) {
             std::vector<uint8_t> Changed = Demo;
             // One flipped bit in the second chunk leaves order and sizes correct, so the digest
             // alone can reveal it.
             Changed[9000] ^= 1;
             S.SayBytes(Changed, 0, 8192);
             S.SayBytes(Changed, 8192, 1808);
             S.SayDone(Digest);
         },
         Mismatch},
        {"done without a control",
         [&](FPresentSession& S) {
             S.SayBytes(Demo, 0, 8192);
             S.SayBytes(Demo, 8192, 1808);
             // Bytes and digest are both right here. The missing "ctl" is enough to fail, because
             // the end of a transfer must also bring a valid playback position.
             S.Say({{"type", "present_bytes_done"}, {"id", ShowId}, {"sha256", Digest}, {"age", 0.0}});
         },
         Mismatch},
    };
    for (const FCase& Case : Cases)
    {
        // Each failure ends the watch and sends one "present_leave", so a shared session would mix
        // the state and the message counts of the cases.
        FPresentSession Session;
        ASSERT_TRUE(Session.bReady) << Case.Name;
        Session.Describe(Demo);
        Case.Say(Session);
        Session.Pump();
        EXPECT_EQ(Session.Show().PresentError, Case.Error) << Case.Name;
        EXPECT_TRUE(Session.Show().WatchId.empty()) << Case.Name;
        EXPECT_EQ(Session.Show().ExpectedSize, 0) << Case.Name;
        EXPECT_TRUE(Session.Show().ReceiveBuffer.empty()) << Case.Name;
        EXPECT_EQ(Session.Heard("present_leave").size(), 1u) << Case.Name;
        EXPECT_TRUE(Session.Client().IsConnected()) << Case.Name;
    }
}

TEST(LobbyPresentation, AMetaOutOfRangeChangesOnlyWhatItParsedAndAnEndedShowIsLeft)
{
    FPresentSession Session;
    ASSERT_TRUE(Session.bReady);
    Session.ListOneShow();
    ASSERT_TRUE(Session.Client().WatchPresentation(ShowId));
    hv::FZvkJson Meta = Typed("present_meta", ShowJson());
    // The other fields are valid, so the size alone stops the message. The show is stored before
    // the size is checked, while the digest and the control are not reached, which is why only
    // WatchedShow changes.
    Meta["size"] = 32;
    Meta["sha256"] = std::string(64, 'a');
    Meta["ctl"] = Control(0);
    Meta["age"] = 0.0;
    Session.Say(Meta);
    Session.Pump();
    EXPECT_EQ(Session.Show().ExpectedSize, 0) << "32 bytes are too few";
    EXPECT_EQ(Session.Show().WatchedShow.Id, ShowId) << "the show itself parsed";
    EXPECT_TRUE(Session.Show().ExpectedSha256.empty());
    EXPECT_EQ(Session.Show().Control.Seq, -1);
    // This both ends the watch and takes the show off the list, and it is not answered with
    // "present_leave". Giving up by time-out, tested below, does send one.
    Session.Say({{"type", "present_ended"}, {"id", ShowId}});
    Session.Pump();
    EXPECT_TRUE(Session.Show().bShowEnded);
    EXPECT_TRUE(Session.Show().WatchId.empty());
    EXPECT_FALSE(Session.Show().bReceiving);
    EXPECT_TRUE(Session.Show().Shows.empty());
    EXPECT_TRUE(Session.Heard("present_leave").empty()) << "the server ended it; nothing to leave";

    // The ended show is no longer listed, so it must be announced again before it can be watched.
    Session.ListOneShow();
    ASSERT_TRUE(Session.Client().WatchPresentation(ShowId));
    // The same call that sends a presenter's chunks also checks the viewer's time-out, so it has
    // to run while watching too.
    Session.Client().SendPresentChunks(hv::MonotonicSeconds() + 46.0);
    Session.Pump();
    EXPECT_EQ(Session.Show().PresentError, "Demo transfer timed out. Try joining the show again.");
    EXPECT_EQ(Session.Heard("present_leave").size(), 1u);
}

TEST(LobbyPresentation, AClosedConnectionForgetsEveryShowWithoutAWord)
{
    FPresentSession Session;
    ASSERT_TRUE(Session.bReady);
    Session.ListOneShow();
    ASSERT_TRUE(Session.Client().WatchPresentation(ShowId));
    // There is no Pump after this, so Disconnect itself must clear the list, the watch and the
    // control. Seq returns to -1, which lets the first control of a later show be taken whatever
    // its number.
    Session.Client().Disconnect();
    EXPECT_TRUE(Session.Show().Shows.empty());
    EXPECT_TRUE(Session.Show().WatchId.empty());
    EXPECT_FALSE(Session.Show().bReceiving);
    EXPECT_EQ(Session.Show().Control.Seq, -1);
    EXPECT_TRUE(Session.Heard("present_leave").empty());
}

TEST(LobbyPresentation, ThroughTheStandInAViewerReceivesThePresentersDemo)
{
    FZvkStandInOptions Options;
    Options.Mode = "CPM";
    Options.Features = {"identity", "presenting"};
    FZvkStandInServer Server(Options);
    std::string Error;
    ASSERT_TRUE(Server.Listen(Error)) << Error;
    FZvkRecordingClient PresenterSide;
    FZvkRecordingClient ViewerSide;
    FZvkLobbyClient& Presenter = PresenterSide.Client;
    FZvkLobbyClient& Viewer = ViewerSide.Client;
    // Different seeds give the two clients different keys, and the keys are set before either
    // client connects.
    for (auto [Client, Seed] : {std::pair{&Presenter, 3}, std::pair{&Viewer, 4}})
    {
        FZvkIdentityKeyPair Keys;
        ASSERT_TRUE(ZvkDeriveKeyPair(std::vector<uint8_t>(32, static_cast<uint8_t>(Seed)), Keys));
        Client->SetIdentityKeys(Keys);
    }
    PresenterSide.Connect(Server.Port());
    ViewerSide.Connect(Server.Port());
    // Builds the callback that moves the rest along while ZvkTickUntil drives the client it is
    // given: one tick for the other client and one step for the server. Without it the other side
    // would stand still and the waits could not be met. Server is held by reference and must
    // outlive the callback.
    const auto Step = [&](FZvkLobbyClient& Other) {
        return [Peer = &Other, &Server] {
            Peer->Tick();
            Server.Step(1);
        };
    };
    ASSERT_TRUE(ZvkTickUntil(Presenter, Step(Viewer), [&] { return Presenter.bWelcomed && Viewer.bWelcomed; }));
    ASSERT_TRUE(Presenter.ArePresentationsAvailable());

    // Frames 0 to 15 of 8 ms each: 15 steps, 0.12 s.
    const FZvkDemoArchive Archive = ZvkTestDemoArchive(1, 3, 10, 2);
    std::vector<uint8_t> Bytes;
    ASSERT_TRUE(Archive.ToBytes(Bytes, Error)) << Error;
    ASSERT_TRUE(Presenter.StartPresentation(Archive.Meta, Bytes));
    const std::string Id = Archive.Meta.Id;
    // Both sides are awaited, since the presenter may learn of the start before the viewer has the
    // show in its list. The next line dereferences FindShow and relies on this.
    ASSERT_TRUE(ZvkTickUntil(Presenter, Step(Viewer), [&] { return Presenter.Presentation.bPresentStarted && Viewer.Presentation.FindShow(Id); }));
    // 15 * 0.008 = 0.12. The tolerance allows for binary rounding of the frame times.
    EXPECT_NEAR(Viewer.Presentation.FindShow(Id)->Duration, 0.12, 1e-9);
    EXPECT_TRUE(Presenter.Presentation.UploadData.empty());

    ASSERT_TRUE(Viewer.WatchPresentation(Id));
    // The viewer is now the client being waited on, so the presenter goes into the callback; it
    // must keep ticking for its side of the transfer.
    ASSERT_TRUE(ZvkTickUntil(Viewer, Step(Presenter), [&] { return !Viewer.Presentation.ReceivedDemo.empty(); }));
    EXPECT_EQ(Viewer.Presentation.ReceivedDemo, Bytes);
    Viewer.SendPresentReadyView();
    // The presenter can see this count only after the viewer's message has gone through the server
    // and come back as an audience update.
    ASSERT_TRUE(ZvkTickUntil(Presenter, Step(Viewer), [&] { return Presenter.Presentation.ReadyCount == 1; }));
    EXPECT_EQ(Presenter.Presentation.AudienceCount, 1);

    FZvkPresentControl Sent;
    // Has to stay within the show's 0.12 s, or the viewer would refuse the control and the wait
    // below would fail.
    Sent.T = 0.05;
    Sent.Seq = 1;
    Sent.Cam = 3;
    Sent.bPaused = false;
    Presenter.SendPresentControl(Sent);
    ASSERT_TRUE(ZvkTickUntil(Viewer, Step(Presenter), [&] { return Viewer.Presentation.Control.Seq == 1; }));
    EXPECT_DOUBLE_EQ(Viewer.Presentation.Control.T, 0.05);
    EXPECT_EQ(Viewer.Presentation.Control.Cam, 3);
    EXPECT_FALSE(Viewer.Presentation.Control.bPaused);

    Presenter.EndPresentation();
    // The end reaches the viewer through the server, which is why it is awaited rather than read
    // at once.
    ASSERT_TRUE(ZvkTickUntil(Viewer, Step(Presenter), [&] { return Viewer.Presentation.bShowEnded; }));
    EXPECT_TRUE(Viewer.Presentation.WatchId.empty());
    EXPECT_TRUE(Viewer.Presentation.Shows.empty());
    EXPECT_TRUE(PresenterSide.Errors.empty());
    EXPECT_TRUE(ViewerSide.Errors.empty());
}
