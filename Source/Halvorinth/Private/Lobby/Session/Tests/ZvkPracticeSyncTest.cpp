// The save point of a board on the game server: a local change goes up
// with the revision it was based on, the server's state comes back, and a
// change made in another session wins with a conflict notice.
#include "ZvkPawnTestFixture.h"

#include "Game/Demos/Public/Slots/ZvkPlayerIdentitySource.h"
#include "Game/Lobby/Public/Tests/ZvkLobbyPeerHarness.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Platform/Public/Services/ZvkClock.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include "ZvkStandInServer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Keeps what the practice tools send, as a server that offers the save
// point exchange would see it.
class FCapturingServer final : public IZvkPracticeServer
{
public:
    // A plain search of Features, matching the whole name with its case, so a test grants or
    // withholds a feature by editing that list before the tools sync.
    bool Offers(const char* Feature) const override { return std::find(Features.begin(), Features.end(), Feature) != Features.end(); }
    void SendPersonalPut(const hv::FZvkJson& Message) override { Sent.push_back(Message); }
    void RequestSegmentedRecords(const FZvkBoardKey&) override {}
    void SubmitSegmentedRun(const FZvkBoardKey&, double, const std::vector<double>&, const FZvkRunSpeedStats&, const std::string&) override {}
    // Requests in the order they were sent: front() is the first since this server was installed,
    // back() the one a reply has to answer.
    std::vector<hv::FZvkJson> Sent;
    std::vector<std::string> Features = {"personal_sync"};
};

// Gives one constant fingerprint. Installing it in place of the null identity is how a test makes
// the player's identity change while the game runs.
class FFixedIdentity final : public IZvkPlayerIdentity
{
public:
    std::string GetFingerprint() const override { return "AB12-CD34-EF56-7890"; }
};

// Builds a point in the shape the tests compare with the stored entry. The values go in from the
// same floats the save point holds, so an exact comparison of the JSON is possible.
hv::FZvkJson PointJson(const float Origin[3], float Pitch, float Yaw)
{
    return hv::FZvkJson{{"origin", {Origin[0], Origin[1], Origin[2]}}, {"pitch", Pitch}, {"yaw", Yaw}};
}
}

class FZvkPracticeSyncTest : public FZvkGameTest
{
protected:
    // The player identity is set for the whole process, not per fixture, so it is cleared here;
    // otherwise a test that installs FFixedIdentity would pass it on to the next one.
    void TearDown() override
    {
        ZvkSetPlayerIdentity(nullptr);
        FZvkGameTest::TearDown();
    }

    // Starts a game, leaves the menu and fetches the practice tools. It returns void because the
    // ASSERT macros leave the function they stand in with a plain return. Tests that restart the
    // game inside a loop call it again after SetUp.
    void StartCourse()
    {
        StartGame();
        LeaveMenu();
        // In place of the game harness's clock: the sync's seconds are the test's.
        ClockInUse.emplace(Clock);
        // The pawn hands out its tools through a slot; the tests need the concrete class for the
        // store, the board key and the pending request. The cast yields null if another
        // implementation sits in the slot.
        Practice = dynamic_cast<FZvkPractice*>(&Pawn->PracticeTools.Get());
        ASSERT_NE(Practice, nullptr) << "the pawn carries the practice tools";
    }

    // Looks the entry up anew at every call under the key of the present board, so after a change
    // of rules it reads the other board's entry.
    const hv::FZvkJson& Entry() const { return Practice->GetPracticeStore().GetRoot()[Practice->GetPracticeBoardKey()]; }

    // Declared before ClockInUse, which reads it: members are destroyed in reverse order, so the
    // clock source is gone before the clock itself.
    hv::FakeClock Clock;
    std::optional<hv::ScopedClockSource> ClockInUse;
    // Borrowed from the pawn, not owned. After TearDown and SetUp it has to be fetched again
    // before use.
    FZvkPractice* Practice = nullptr;
};

TEST_F(FZvkPracticeSyncTest, ALocalPointGoesUpAnotherSessionsPointComesDownAndAConflictKeepsTheLocalOneAside)
{
    FZvkStandInOptions Options;
    Options.Features = {"personal_sync"};
    FZvkStandInServer Server(Options);
    std::string Error;
    ASSERT_TRUE(Server.Listen(Error)) << Error;
    // Handed to every ZvkTickUntil below, so that the server gets to work while a client waits for
    // its answer.
    const auto StepServer = [&Server] { Server.Step(1); };
    FZvkRecordingClient Here;
    FZvkRecordingClient Elsewhere;
    // Both sessions join under the same name, as two games of one player, and both must be
    // welcomed before anything is sent.
    for (FZvkRecordingClient* Session : {&Here, &Elsewhere})
    {
        Session->Client.Connect("localhost", Server.Port(), "Tester", "", FZvkSurfaceColors{}, "relay");
        ASSERT_TRUE(ZvkTickUntil(Session->Client, StepServer, [Session] { return Session->Client.bWelcomed; }));
    }

    StartCourse();
    Practice->SetServer(std::make_shared<FZvkLobbyPracticeServer>(Here.Client));
    // Closes the loop: requests leave through the practice server set above, and the answers reach
    // the tools only through this callback.
    Here.Client.OnPersonalState = [this](const hv::FZvkJson& Message) { Practice->HandleSavePointReply(Message); };
    std::string Message;
    ASSERT_TRUE(Practice->SetSavePoint(Message)) << Message;
    // A copy, since the tools' save point is replaced later while this one still serves as the
    // expected value and as the origin of the other session's points.
    const FZvkSavePoint Local = Practice->GetSavePoint();
    // One full round: the sync has to send a request, which shows as a pending id, and the reply
    // has to clear that id. A request must already be due, so callers advance the clock first,
    // except for the very first round.
    const auto Settle = [&] {
        Practice->SyncPracticePoint();
        ASSERT_FALSE(Practice->GetPendingRequestId().empty()) << "a request went out";
        ASSERT_TRUE(ZvkTickUntil(Here.Client, StepServer, [this] { return Practice->GetPendingRequestId().empty(); }));
    };

    // The first request carries the new point; the server confirms it.
    Settle();
    // The first put was accepted: the entry takes over the server's revision and is no longer
    // marked as changed here.
    EXPECT_EQ(Entry()["revision"], 1);
    EXPECT_EQ(Entry()["dirty"], false);
    EXPECT_EQ(Entry()["point"], PointJson(Local.Origin, Local.Pitch, Local.Yaw));

    // Another game of the same player moves it: the next request, five
    // seconds on, brings that point down as the pawn's save point.
    // The other session's put has landed once the server answers it.
    bool bElsewhereAnswered = false;
    Elsewhere.Client.OnPersonalState = [&bElsewhereAnswered](const hv::FZvkJson&) { bElsewhereAnswered = true; };
    // Revision is the one the put is based on, not the one it results in: a put based on 1 leaves
    // the server at 2. The flag is cleared before sending so that an earlier answer cannot count
    // for this put.
    const auto PutElsewhere = [&](int Revision, float Yaw) {
        bElsewhereAnswered = false;
        Elsewhere.Client.SendJson({{"type", "personal_put"},
                                   {"board", Practice->MakePracticeBoardJson()},
                                   {"request_id", "0123456789abcdef0123456789abcdef"},
                                   {"revision", Revision},
                                   {"point", PointJson(Local.Origin, 0.0f, Yaw)},
                                   {"splits", hv::FZvkJson::array()}});
        // Waiting here fixes the order of events: the server has dealt with this put before the
        // first session syncs again.
        ASSERT_TRUE(ZvkTickUntil(Elsewhere.Client, StepServer, [&bElsewhereAnswered] { return bElsewhereAnswered; }));
    };
    PutElsewhere(1, 90.0f);
    // 4.45 seconds is short of the five between requests when nothing changed here; the 0.55 added
    // below completes them.
    Clock.Advance(4.45);
    Practice->SyncPracticePoint();
    EXPECT_TRUE(Practice->GetPendingRequestId().empty()) << "nothing is due before five seconds";
    Clock.Advance(0.55);
    Settle();
    // The other session's put was based on 1, so it became revision 2, and its yaw of 90 replaced
    // the local point.
    EXPECT_EQ(Entry()["revision"], 2);
    EXPECT_FLOAT_EQ(Practice->GetSavePoint().Yaw, 90.0f);
    EXPECT_TRUE(Practice->GetSavePoint().bSet);

    // A local change based on revision 2 races one made elsewhere: the
    // server keeps the other and says so; this PC's point is kept aside.
    // The change goes up a second after the last request, not five.
    ASSERT_TRUE(Practice->SetSavePoint(Message)) << Message;
    // Taken before the round below, because the reply overwrites the save point and this is the
    // value that must turn up as the conflict point.
    const hv::FZvkJson Moved = PointJson(Practice->GetSavePoint().Origin, Practice->GetSavePoint().Pitch, Practice->GetSavePoint().Yaw);
    // Based on 2, this put makes the server's state revision 3. The local change is still based on
    // 2 when it goes up, so it arrives too late and loses.
    PutElsewhere(2, 45.0f);
    // Just past the one second that a local change has to wait, and well short of five.
    Clock.Advance(1.05);
    Settle();
    EXPECT_EQ(Entry()["revision"], 3);
    // The losing point is not thrown away: it stays in the entry beside the server's point, which
    // is now the active one with a yaw of 45.
    EXPECT_EQ(Entry()["conflictPoint"], Moved);
    EXPECT_FLOAT_EQ(Practice->GetSavePoint().Yaw, 45.0f);
    // An ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(Pawn->GetNotices().empty());
    EXPECT_EQ(Pawn->GetNotices().back().Text, "Save point changed in another session; using that one");

    // What the server confirmed is on disk too.
    std::shared_ptr<hv::FZvkJson> File;
    std::string Digest;
    bool bMalformed = false;
    // File is tested along with the result because the next line dereferences it.
    ASSERT_TRUE(ZvkReadProfileJson(Profile("practice-local.json"), 1048576, File, Digest, bMalformed, Error) && File) << Error;
    EXPECT_EQ((*File)[Practice->GetPracticeBoardKey()]["revision"], 3);
}

// Each case takes a reply that would be accepted and changes one thing in it or in the pawn. A
// refused reply must leave both the revision and the save point as they were.
TEST_F(FZvkPracticeSyncTest, AReplyIsTakenOnlyWholeForThePendingRequestOnTheSameBoard)
{
    struct FCase
    {
        const char* Reply;
        // Runs after the request went out and before the reply is handed over, and may edit either
        // the reply or the pawn's rules.
        std::function<void(hv::FZvkJson&, AZvkPawn&)> Change;
        bool bTaken;
    };
    // Makes a list of Count equal splits; only the length matters for the cases on either side of
    // the limit of 64.
    const auto Splits = [](size_t Count) { return hv::FZvkJson(std::vector<double>(Count, 1.5)); };
    const std::vector<FCase> Cases = {
        {"as sent", [](hv::FZvkJson&, AZvkPawn&) {}, true},
        {"request id in upper case",
         [](hv::FZvkJson& R, AZvkPawn&) {
             std::string Id = R["request_id"].get<std::string>();
             // Ids are compared without regard to case, so this reply still counts as the pending
             // one. The cast to unsigned char is needed because toupper is undefined for negative
             // values.
             for (char& Letter : Id)
                 Letter = static_cast<char>(std::toupper(static_cast<unsigned char>(Letter)));
             R["request_id"] = Id;
         },
         true},
        {"another request id", [](hv::FZvkJson& R, AZvkPawn&) { R["request_id"] = "ffffffffffffffffffffffffffffffff"; }, false},
        {"an error", [](hv::FZvkJson& R, AZvkPawn&) { R["error"] = "busy"; }, false},
        {"another board", [](hv::FZvkJson& R, AZvkPawn&) { R["board"]["rules_hash"] = 1; }, false},
        {"after the player switched boards", [](hv::FZvkJson&, AZvkPawn& P) { P.Run().EditRules().speed += 10.0f; }, false},
        {"a point without yaw", [](hv::FZvkJson& R, AZvkPawn&) { R["point"].erase("yaw"); }, false},
        {"a pitch past 90", [](hv::FZvkJson& R, AZvkPawn&) { R["point"]["pitch"] = 91.0; }, false},
        {"a negative revision", [](hv::FZvkJson& R, AZvkPawn&) { R["revision"] = -1; }, false},
        {"a revision as text", [](hv::FZvkJson& R, AZvkPawn&) { R["revision"] = "4"; }, false},
        {"64 splits", [&](hv::FZvkJson& R, AZvkPawn&) { R["splits"] = Splits(64); }, true},
        {"65 splits", [&](hv::FZvkJson& R, AZvkPawn&) { R["splits"] = Splits(65); }, false},
        {"a split past a day", [](hv::FZvkJson& R, AZvkPawn&) { R["splits"] = hv::FZvkJson::array({86401.0}); }, false},
    };
    StartCourse();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Reply);
        auto Server = std::make_shared<FCapturingServer>();
        // The clock stands still in this loop, so every case relies on a new server being asked at
        // once, even if the case before left its request pending.
        Practice->SetServer(Server);
        Practice->SyncPracticePoint();
        ASSERT_EQ(Server->Sent.size(), 1u);
        const hv::FZvkJson& Request = Server->Sent.front();
        EXPECT_FALSE(Request.contains("point")) << "nothing changed here: the request asks for the server's state";
        // The spawn gives the reply a position that belongs to the loaded course.
        const float Origin[3] = {Pawn->Run().GetSpawnOrigin()[0], Pawn->Run().GetSpawnOrigin()[1], Pawn->Run().GetSpawnOrigin()[2]};
        // One past the stored revision, and used as the yaw as well, so each reply can be told
        // from the one before. With the entry at 4, the reply carries revision 5 and yaw 5, and a
        // refusal leaves the 4 in place.
        const int Revision = Entry()["revision"].get<int>() + 1;
        hv::FZvkJson Reply{{"type", "personal_state"},  {"request_id", Request["request_id"]}, {"board", Request["board"]},
                       {"point", PointJson(Origin, 10.0f, static_cast<float>(Revision))}, {"revision", Revision},
                       {"splits", hv::FZvkJson::array()}};
        // Kept because one case switches boards by changing the speed.
        const zvk_rules Rules = Pawn->Run().GetRules();
        Case.Change(Reply, *Pawn);
        Practice->HandleSavePointReply(Reply);
        // Has to come after the reply was handled and before the checks: Entry() and the save
        // point are read for the present board, which must again be the one the request was made
        // for.
        Pawn->Run().EditRules() = Rules;
        // Compared with bTaken in both directions, so a reply wrongly refused fails the test just
        // as one wrongly taken does.
        EXPECT_EQ(Entry()["revision"] == Revision, Case.bTaken);
        EXPECT_EQ(Practice->GetSavePoint().bSet && Practice->GetSavePoint().Yaw == static_cast<float>(Revision), Case.bTaken);
    }
}

// Server splits are kept only if they match those of the player's own fastest row, with the same
// count and the same whole milliseconds. A negative split stands for a missing one and matches
// only another missing one.
TEST_F(FZvkPracticeSyncTest, TheServersSplitsAreKeptOnlyWhenTheyAgreeWithTheOwnFastestRow)
{
    struct FCase
    {
        const char* Name;
        std::vector<double> OwnSplits;
        std::vector<double> ReplySplits;
        bool bKept;
    };
    // For the near miss, 4.25 s is 4,250 ms and 4.251 s is 4,251 ms, so a single millisecond is
    // enough to refuse the list. Two empty lists agree but leave nothing to keep.
    const std::vector<FCase> Cases = {
        {"equal", {4.25, 9.5}, {4.25, 9.5}, true},
        // 4.2504 s and 4.2496 s are both 4,250 ms.
        {"equal to the millisecond", {4.2504, 9.5}, {4.2496, 9.5}, true},
        {"a missing split on both sides", {4.25, -1.0}, {4.25, -1.0}, true},
        {"a millisecond apart", {4.25, 9.5}, {4.251, 9.5}, false},
        {"missing on one side only", {4.25, 9.5}, {4.25, -1.0}, false},
        {"another count", {4.25}, {4.25, 9.5}, false},
        {"no own splits", {}, {}, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Each case on a profile of its own: no splits merged before.
        TearDown();
        // The TearDown above ends the game that the framework or the previous case set up; this
        // SetUp opens the next, and the framework's own TearDown closes the last.
        SetUp();
        StartCourse();
        FZvkRunRecord Own;
        // The row counts as the player's own because it bears the name in the profile's
        // preferences.
        Own.player = FZvkLocalProfile::Get().GetPreferences().player;
        Own.seconds = 12.0;
        Own.splits = Case.OwnSplits;
        // A faster row of another player, at 11 seconds against 12, that carries exactly the
        // reply's splits. If the comparison took the board's fastest row instead of the own one,
        // the cases that must be refused would be kept.
        FZvkRunRecord Other = Own;
        Other.player = "Someone Else";
        Other.seconds = 11.0;
        Other.splits = Case.ReplySplits;
        Pawn->Run().SetBoardRecords(FZvkBoard{Pawn->GetCourseId(), Pawn->Run().GetStyleName(), Pawn->GetMapHash(),
                                              Pawn->Run().GetRulesHash(), Pawn->Run().GetLoadoutName()},
                                    {Other, Own});
        auto Server = std::make_shared<FCapturingServer>();
        Practice->SetServer(Server);
        Practice->SyncPracticePoint();
        ASSERT_EQ(Server->Sent.size(), 1u);
        const hv::FZvkJson& Request = Server->Sent.front();
        // The point is null, so this reply brings no save point and only its splits are at stake.
        Practice->HandleSavePointReply({{"type", "personal_state"}, {"request_id", Request["request_id"]}, {"board", Request["board"]},
                                        {"point", nullptr}, {"revision", 1}, {"splits", Case.ReplySplits}});
        const std::vector<double> Kept =
            FZvkLocalProfile::Get().FindBestSplits(Pawn->GetCourseId(), Pawn->Run().GetStyleName(), Pawn->GetMapHash(),
                                                   Pawn->Run().GetRulesHash(), Pawn->Run().GetLoadoutName(), true);
        // What is kept are the server's values, not the own row's: in the millisecond case 4.2496
        // and not 4.2504.
        if (Case.bKept)
            EXPECT_EQ(Kept, Case.ReplySplits);
        else
            EXPECT_TRUE(Kept.empty()) << "kept " << Kept.size() << " splits";
    }
}

// Steps the game instead of calling the sync directly, to show that the frame itself drives it
// while the menu is up or noclip is on.
TEST_F(FZvkPracticeSyncTest, TheSyncRunsOnFramesWhereTheRunDoesNotStep)
{
    struct FCase
    {
        const char* Frame;
        bool bLeaveMenu;
        bool bNoclip;
    };
    for (const FCase& Case : {FCase{"the front end holds the run", false, false}, FCase{"noclip flies the view", true, true}})
    {
        SCOPED_TRACE(Case.Frame);
        TearDown();
        SetUp();
        // Not StartCourse, which would leave the menu in both cases.
        StartGame();
        if (Case.bLeaveMenu)
            LeaveMenu();
        Practice = dynamic_cast<FZvkPractice*>(&Pawn->PracticeTools.Get());
        ASSERT_NE(Practice, nullptr);
        if (Case.bNoclip)
            Practice->ToggleNoclip(1);
        // Checked for both cases, so that the frame below is known to run in the mode the case is
        // about.
        ASSERT_EQ(Pawn->Mode().Is(EZvkPawnMode::Noclip), Case.bNoclip);
        auto Server = std::make_shared<FCapturingServer>();
        Practice->SetServer(Server);
        Game->Step(1, 0.008f);
        EXPECT_EQ(Server->Sent.size(), 1u) << "the frame asked the server for its state";
    }
}

// The five second wait holds only for the same board and identity. A change of either is asked
// about at once, while a board that was left and taken again before the next sync keeps the
// request already under way.
TEST_F(FZvkPracticeSyncTest, AnotherBoardOrIdentityIsAskedForAtOnceAndABoardLeftAndTakenAgainBetweenFramesKeepsItsRequest)
{
    struct FCase
    {
        const char* Name;
        std::function<void(AZvkPawn&, FZvkPractice&)> Change;
        bool bAskedAgain;
    };
    const std::vector<FCase> Cases = {
        {"nothing changed", [](AZvkPawn&, FZvkPractice&) {}, false},
        {"another board", [](AZvkPawn& P, FZvkPractice&) { P.Run().EditRules().speed += 10.0f; }, true},
        {"another board, read and left again",
         [](AZvkPawn& P, FZvkPractice& Tools) {
             // Reading the key while the other rules are in force lets the tools see the other
             // board. Back on the first one, the pending request must still stand.
             const zvk_rules Raced = P.Run().GetRules();
             P.Run().EditRules().speed += 10.0f;
             Tools.GetPracticeBoardKey();
             P.Run().EditRules() = Raced;
             Tools.GetPracticeBoardKey();
         },
         false},
        {"another identity", [](AZvkPawn&, FZvkPractice&) { ZvkSetPlayerIdentity(std::make_shared<FFixedIdentity>()); }, true},
    };
    StartCourse();
    const zvk_rules Rules = Pawn->Run().GetRules();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The previous case may have left another identity or other rules behind; both are put
        // back before the first request, so that only Change can cause a second.
        ZvkSetPlayerIdentity(nullptr);
        Pawn->Run().EditRules() = Rules;
        auto Server = std::make_shared<FCapturingServer>();
        Practice->SetServer(Server);
        Practice->SyncPracticePoint();
        ASSERT_EQ(Server->Sent.size(), 1u);
        // One second is too short for the regular request, so a second one can come only from the
        // change.
        Clock.Advance(1.0);
        Case.Change(*Pawn, *Practice);
        Practice->SyncPracticePoint();
        ASSERT_EQ(Server->Sent.size(), Case.bAskedAgain ? 2u : 1u) << "a request is due only for another board, five seconds on";
        const hv::FZvkJson& Request = Server->Sent.back();
        // The pending id is that of the newest request, so after a change the answer to the older
        // one no longer fits.
        EXPECT_EQ(Request["request_id"], Practice->GetPendingRequestId());
        EXPECT_EQ(Request["board"], Practice->MakePracticeBoardJson());
        // The answer lands in the entry of the board raced now.
        const int Revision = Entry().value("revision", 0) + 7;
        Practice->HandleSavePointReply({{"type", "personal_state"},
                                        {"request_id", Request["request_id"]},
                                        {"board", Request["board"]},
                                        {"point", nullptr},
                                        {"revision", Revision},
                                        {"splits", hv::FZvkJson::array()}});
        EXPECT_TRUE(Practice->GetPendingRequestId().empty());
        EXPECT_EQ(Entry()["revision"], Revision);
    }
    Pawn->Run().EditRules() = Rules;
}

// Every request needs personal_sync, and each of the two loadout bits needs a feature of its own
// on top. The other bit's feature does not stand in for it.
TEST_F(FZvkPracticeSyncTest, ABoardOfForceJumpOrHasteIsSyncedOnlyWithAServerThatKeepsSuchBoards)
{
    struct FCase
    {
        const char* Name;
        uint32_t Loadout;
        std::vector<std::string> Features;
        bool bSent;
    };
    const std::vector<FCase> Cases = {
        {"no weapons", 0, {"personal_sync"}, true},
        {"without personal sync", 0, {"force_jump", "haste_boards"}, false},
        {"Force Jump without its boards", ZVK_LOADOUT_FJ, {"personal_sync", "haste_boards"}, false},
        {"Force Jump with its boards", ZVK_LOADOUT_FJ, {"personal_sync", "force_jump"}, true},
        {"Haste without its boards", ZVK_LOADOUT_HS, {"personal_sync", "force_jump"}, false},
        {"Haste with its boards", ZVK_LOADOUT_HS, {"personal_sync", "haste_boards"}, true},
        {"both with both", ZVK_LOADOUT_FJ | ZVK_LOADOUT_HS, {"personal_sync", "force_jump", "haste_boards"}, true},
    };
    StartCourse();
    const zvk_rules Rules = Pawn->Run().GetRules();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // All rules are restored first, so that cases differ in the loadout alone.
        Pawn->Run().EditRules() = Rules;
        Pawn->Run().EditRules().loadout = Case.Loadout;
        auto Server = std::make_shared<FCapturingServer>();
        Server->Features = Case.Features;
        Practice->SetServer(Server);
        Practice->SyncPracticePoint();
        EXPECT_EQ(Server->Sent.size(), Case.bSent ? 1u : 0u);
        // When nothing may be sent, no request may be pending either, or the tools would be
        // waiting for an answer that cannot come.
        EXPECT_EQ(Practice->GetPendingRequestId().empty(), !Case.bSent);
    }
    Pawn->Run().EditRules() = Rules;
}

// The list is cut for a server without splits64, and the splits that do go up are the first ones
// in unchanged order.
TEST_F(FZvkPracticeSyncTest, ThirtyThreeBestSplitsGoAsThirtyTwoUnlessTheServerTakesSixtyFour)
{
    StartCourse();
    std::vector<double> Splits;
    // Fills in 1.0 to 33.0, one more than the smaller limit and all different, so a wrong cut
    // shows in the values as well as in the count.
    for (int Index = 0; Index < 33; ++Index)
        Splits.push_back(1.0 + Index);
    // Called for what it stores, as its result is not used: the lookup below has to find all 33
    // splits in the profile.
    FZvkLocalProfile::Get().GetBestSplits(Pawn->GetCourseId(), Pawn->Run().GetStyleName(), Pawn->GetMapHash(), Pawn->Run().GetRulesHash(),
                                          Pawn->Run().GetLoadoutName(), Splits, true);
    ASSERT_EQ(FZvkLocalProfile::Get()
                  .FindBestSplits(Pawn->GetCourseId(), Pawn->Run().GetStyleName(), Pawn->GetMapHash(), Pawn->Run().GetRulesHash(),
                                  Pawn->Run().GetLoadoutName(), true)
                  .size(),
              33u);
    for (const auto& [Features, Count] : {std::pair<std::vector<std::string>, size_t>{{"personal_sync"}, 32},
                                          std::pair<std::vector<std::string>, size_t>{{"personal_sync", "splits64"}, 33}})
    {
        auto Server = std::make_shared<FCapturingServer>();
        Server->Features = Features;
        Practice->SetServer(Server);
        Practice->SyncPracticePoint();
        ASSERT_EQ(Server->Sent.size(), 1u);
        const std::vector<double> Sent = Server->Sent.front()["splits"].get<std::vector<double>>();
        // The expected list is the front part of Splits: 1.0 to 32.0 for the first server, all 33
        // for the second.
        EXPECT_EQ(Sent, std::vector<double>(Splits.begin(), Splits.begin() + static_cast<std::ptrdiff_t>(Count)));
    }
}

// Covers two replies that must not touch the entry: one that repeats the known state, and one
// overtaken by a local move.
TEST_F(FZvkPracticeSyncTest, AReplyThatChangesNothingOrComesAfterALocalChangeLeavesTheEntryAndFileAlone)
{
    StartCourse();
    auto Server = std::make_shared<FCapturingServer>();
    Practice->SetServer(Server);
    std::string Message;
    ASSERT_TRUE(Practice->SetSavePoint(Message)) << Message;
    // A copy of the stored point, needed after the entry has moved on.
    const hv::FZvkJson Local = Entry()["point"];
    // Syncs and then answers the newest request. The clock must have passed the wait before a
    // second call, or no new request goes out and the reply repeats an id that was already
    // settled.
    const auto Answer = [&](int Revision, const hv::FZvkJson& Point) {
        Practice->SyncPracticePoint();
        ASSERT_FALSE(Server->Sent.empty());
        const hv::FZvkJson& Request = Server->Sent.back();
        Practice->HandleSavePointReply({{"type", "personal_state"}, {"request_id", Request["request_id"]}, {"board", Request["board"]},
                                        {"point", Point}, {"revision", Revision}, {"splits", hv::FZvkJson::array()}});
    };
    Answer(1, Local);
    EXPECT_EQ(Entry()["revision"], 1);
    EXPECT_EQ(Entry()["dirty"], false);

    // The same state again: nothing to write, so the file is not made anew.
    const std::string File = Profile("practice-local.json");
    // remove() returns true only if the file was there, so this also proves that the first reply
    // had been written. With the file gone, any later write shows.
    ASSERT_TRUE(std::filesystem::remove(File));
    Clock.Advance(5.01);
    Answer(1, Local);
    EXPECT_FALSE(std::filesystem::exists(File)) << "an unchanged reply rewrote the file";

    // Moved here after the request went out: the reply is about the old
    // point and the move stays, marked for the next request.
    Clock.Advance(5.01);
    Practice->SyncPracticePoint();
    // A copy, so it stays valid however many requests are added to Sent before the reply is made.
    const hv::FZvkJson Request = Server->Sent.back();
    // 33 differs from the 90 in the reply below, so the last check can tell which point survived.
    Pawn->View().SetYaw(33.0f);
    ASSERT_TRUE(Practice->SetSavePoint(Message)) << Message;
    hv::FZvkJson Elsewhere = Local;
    Elsewhere["yaw"] = 90.0;
    Practice->HandleSavePointReply({{"type", "personal_state"}, {"request_id", Request["request_id"]}, {"board", Request["board"]},
                                    {"point", Elsewhere}, {"revision", 2}, {"splits", hv::FZvkJson::array()}});
    // The reply's revision 2 is not taken over either: the move is still based on 1, and the next
    // request has to say so.
    EXPECT_EQ(Entry()["revision"], 1);
    EXPECT_EQ(Entry()["dirty"], true);
    EXPECT_FLOAT_EQ(Practice->GetSavePoint().Yaw, 33.0f);
}
