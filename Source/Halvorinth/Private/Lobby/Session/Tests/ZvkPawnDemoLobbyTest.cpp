// The pawn's demos on a server: its filed demos uploaded through its own
// lobby client, and the other racers' shows announced, listed and joined.
#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"
#include "Game/Lobby/Public/Tests/ZvkCourseTestBytes.h"
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Demos/Public/ZvkDemoUploadQueue.h"
#include "Game/Demos/Public/ZvkGameDemos.h"
#include "Game/Figures/Public/ZvkPawnRacerFigures.h"
#include "Game/Lobby/Client/ZvkIdentityKeys.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
class PawnDemoLobby : public FZvkPawnLobbyTest
{
protected:
    // A frame, then a short pause for the demo store's tasks.
    bool SlowFramesUntil(const std::function<bool()>& Done)
    {
        // The sleep sits inside the condition, so it recurs at each check and gives work on other
        // threads real time to finish, which quick test frames alone might not.
        return FramesUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return Done();
        }, 0.05f);
    }

    // The pawn on a presenting stand-in, where Ben starts a show of four
    // ticks on "hv_shown"; its id once the pawn lists it.
    void PresentBensShow(std::string& OutId, std::vector<std::string> Features = {"identity", "presenting", "maps"})
    {
        // Kept in a local because the bytes serve twice: the server offers them as the course, and
        // their hash goes into the demo's metadata below.
        const std::vector<uint8_t> Course = ZvkTestFirstStepsBytes();
        FZvkStandInOptions Options = RacerOptions(std::move(Features));
        Options.Mode = "CPM";
        // Options is moved from here, so Mode has to be set before this line.
        Server = std::make_unique<FZvkStandInServer>(std::move(Options));
        Server->AddCourse({"hv_shown", "Shown Steps", Course});
        std::string Error;
        ASSERT_TRUE(Server->Listen(Error)) << Error;
        StartGame();
        Pawn->ConnectLobby("127.0.0.1", Server->Port());
        ASSERT_TRUE(FramesUntil([&] { return Client()->bWelcomed; }));
        // This waits for the welcome above, since the server's features reach the client with it.
        ASSERT_TRUE(Pawn->GetDemoPlayback().CanWatchPresentations());

        Other = std::make_unique<FZvkRecordingClient>();
        FZvkIdentityKeyPair Keys;
        // The fixed 32-byte input gives Ben the same keys on each run. They are set before Connect
        // so that he can prove his identity during the join.
        ASSERT_TRUE(ZvkDeriveKeyPair(std::vector<uint8_t>(32, 9), Keys));
        Other->Client.SetIdentityKeys(Keys);
        Other->Client.Connect("127.0.0.1", Server->Port(), "Ben", "", FZvkSurfaceColors{}, "relay");
        ASSERT_TRUE(FramesUntil([&] { return Other->Client.bWelcomed; }));
        FZvkDemoArchive Archive = ZvkTestDemoArchive(4);
        Archive.Meta.Course = "hv_shown";
        // Recorded on the very course the server offers, so that it plays.
        Archive.Meta.MapHash = ZvkTestFnv1aBytes(Course);
        std::vector<uint8_t> Bytes;
        // The metadata is complete before it is serialised, so the bytes and the Meta handed to
        // StartPresentation agree.
        ASSERT_TRUE(Archive.ToBytes(Bytes, Error)) << Error;
        ASSERT_TRUE(Other->Client.StartPresentation(Archive.Meta, Bytes));
        const std::string Id = Archive.Meta.Id;
        // The start travels from Ben through the server, so frames run until the pawn's own list
        // has it. OutId is written last and stays as the caller left it if an assertion fails
        // earlier.
        ASSERT_TRUE(FramesUntil([&] { return !Pawn->GetDemoPlayback().ListPresentations().empty(); }));
        OutId = Id;
    }

    std::string DemoFolder() const { return ProfileDir + "/Demos"; }
};
}

TEST_F(PawnDemoLobby, AFiledDemoIsUploadedThroughThePawnsLobbyClient)
{
    FZvkStandInOptions Options = RacerOptions({"identity", "demos"});
    Options.Mode = "CPM";
    Server = std::make_unique<FZvkStandInServer>(std::move(Options));
    std::string Error;
    ASSERT_TRUE(Server->Listen(Error)) << Error;
    StartGame();
    // The demo service is built on the pawn's own upload lobby, so the upload must go over the
    // connection that ConnectLobby opens below, not over a client of the test's.
    Pawn->Demos.Set(std::make_shared<FZvkGameDemos>(*Pawn, Pawn->GetDemoUploadLobby()));

    // A demo of the pawn's board filed earlier and waiting for a server.
    FZvkDemoArchive Archive = ZvkTestDemoArchive(3, 3, 400, 2);
    // Course, mode, map hash and rules hash are read from the running pawn rather than written as
    // constants, so the demo stays on its board if the course or the rules change.
    Archive.Meta.Course = Pawn->GetCourseId();
    Archive.Meta.Mode = Pawn->Run().GetStyleName();
    Archive.Meta.MapHash = Pawn->GetMapHash();
    Archive.Meta.RulesHash = Pawn->Run().GetRulesHash();
    std::string DemoPath;
    ASSERT_TRUE(ZvkSaveDemoToArchive(Archive, DemoPath, Error, DemoFolder())) << Error;
    const std::string Id = Archive.Meta.Id;
    // The entry holds the demo's file name without its folder. It is written before the pawn
    // connects, so the upload starts from what lies on disk.
    ASSERT_TRUE(ZvkWritePendingEntry(DemoFolder(), FZvkPendingEntry{Id, hv::ZvkPathFileName(DemoPath), "", ""}));
    std::vector<uint8_t> Bytes;
    // Read back from disk before connecting, so the server's copy is compared byte for byte with
    // the demo as it was filed.
    ASSERT_EQ(hv::ZvkReadFile(DemoPath, ZvkDemoMaxFileSize, Bytes), hv::EZvkFileRead::Read);

    Pawn->ConnectLobby("127.0.0.1", Server->Port());
    // The receipt carries the demo's id as its name. Once it exists the pending entry must be
    // gone, or the same demo would still be waiting to go up.
    ASSERT_TRUE(SlowFramesUntil([&] { return hv::ZvkFileExists(DemoFolder() + "/Receipts/" + Id + ".json"); }))
        << "the demo never reached the server";
    EXPECT_EQ(Server->DemoArchive[Id], Bytes);
    EXPECT_FALSE(hv::ZvkFileExists(ZvkPendingEntryPath(DemoFolder(), Id)));
}

TEST_F(PawnDemoLobby, AnotherRacersShowIsAnnouncedListedAndItsCourseFetchedOnJoining)
{
    std::string Id;
    PresentBensShow(Id);
    // A failed ASSERT in a helper returns from the helper alone, so without this check the test
    // would go on with a half-made setup.
    if (HasFatalFailure())
        return;

    const std::string Name = ZvkCourseDisplayName("hv_shown");
    const std::vector<FZvkChatLine>& Chat = Pawn->Chat().GetChatLog();
    // The log may hold other lines, so the announcement is found by its sender and not by its
    // place.
    const auto Announced = std::find_if(Chat.begin(), Chat.end(), [](const FZvkChatLine& Line) { return Line.Name == "Ben"; });
    ASSERT_NE(Announced, Chat.end()) << "the show was never announced";
    // The text begins with a space because the racer's name is held apart, in the line's Name.
    EXPECT_EQ(Announced->Text, " is presenting a " + Name + " run · Start > Live streaming");
    const auto Shows = Pawn->GetDemoPlayback().ListPresentations();
    ASSERT_EQ(Shows.size(), 1u);
    EXPECT_EQ(Shows[0].first, Id);
    // 10 timed ticks of 8 ms: 0.080 s.
    EXPECT_EQ(Shows[0].second, "Ben — " + Name + " · CPM · 0:00.080");

    ASSERT_TRUE(Pawn->GetDemoPlayback().WatchPresentation(Id));
    // Read before another frame runs, so this is the status of a join that has only begun.
    EXPECT_EQ(Pawn->GetDemoPlayback().GetPresentationJoinStatus(), "Loading map… " + Name);
    // The file is named by the course id, not by the display name seen in the list.
    ASSERT_TRUE(FramesUntil([&] { return hv::ZvkFileExists(ProfileDir + "/maps/hv_shown.map"); })) << "the show's course was not fetched";
    EXPECT_TRUE(NoticesTagged("DOWNLOAD").empty()) << "the join overlay tells of the download";
}

// While the pawn watches a show the console key stays the show's: the
// reserved keys are not taken from it, and the live racers' figures are
// gone. Once the show is left, the key opens the console again.
TEST_F(PawnDemoLobby, WatchingAShowTheConsoleKeyIsNotReserved)
{
    std::string Id;
    // The added "roster" and "racers" let Ben's live state reach the pawn, without which he would
    // have no figure to lose.
    PresentBensShow(Id, {"identity", "presenting", "maps", "roster", "racers"});
    if (HasFatalFailure())
        return;
    LeaveMenu();
    FZvkOwnStateLine Line;
    std::copy(Pawn->Run().GetSpawnOrigin(), Pawn->Run().GetSpawnOrigin() + 3, Line.Position);
    Line.Position[2] += 200.0;
    Line.Flags = 0x01;
    // Looked up anew on each call, since the figure may come or go between frames; the pointer is
    // not kept.
    const auto BensFigure = [&] { return ZvkPawnRacerFiguresOf(*Pawn->Racers)->GetFigures().FindFigure(Other->Client.OwnId); };
    ASSERT_TRUE(FramesUntil([&] {
        // The state goes out again at each check with a new clock reading, so the wait does not
        // hang on a single line arriving.
        Line.SenderClock = hv::MonotonicSeconds();
        Other->Client.SendState(Line, nullptr, -1);
        return BensFigure() != nullptr;
    })) << "Ben's figure never showed";
    ASSERT_TRUE(Pawn->GetDemoPlayback().WatchPresentation(Id));
    ASSERT_TRUE(FramesUntil([&] { return Pawn->GetDemoPlayback().IsPlaying() && Pawn->GetDemoPlayback().IsInPresentation(); }))
        << "the show never started: " << Pawn->GetDemoPlayback().GetPresentationJoinStatus() << " / " << Pawn->GetDemoPlayback().GetPresentationStatus() << " / " << (NoticesTagged("DEMO").empty() ? "" : NoticesTagged("DEMO").back());
    EXPECT_EQ(BensFigure(), nullptr) << "live racers do not stand frozen in the show";
    ASSERT_TRUE(Game->TapKey("Tilde"));
    // A frame passes before the check, so a console that opened one frame late would be caught
    // too.
    Frame(0.008f);
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console)) << "the key went to the show";

    // Stop takes effect at once: no frame runs before the show is found left, nor between the next
    // tap and the open console.
    Pawn->GetDemoPlayback().Stop();
    ASSERT_FALSE(Pawn->GetDemoPlayback().IsInPresentation());
    ASSERT_TRUE(Game->TapKey("Tilde"));
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console));
}
