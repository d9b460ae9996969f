/*
 * Drives presentations from the viewer's and the presenter's side against a scripted lobby. A test
 * writes what the lobby would report into Lobby->Record, calls TickPresentations or Tick to let
 * the playback react, and then reads the call counters and the playback's state. Test and playback
 * share one lobby object, so a changed record is there at the next call. Viewer tests begin with
 * ListRecordedRun, which turns a freshly recorded run into a listed show, and Deliver later hands
 * over its bytes.
 */
#include "Game/Demos/Public/Tests/ZvkDemoPlaybackTestFixture.h"

#include "Game/Demos/Public/ZvkDemoStore.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace
{
// The lobby's side of presentations as a test sets it, counting the calls.
class FZvkScriptedPresentations final : public IZvkDemoPresentations
{
public:
    bool AreAvailable() const override { return bAvailable; }
    const FZvkLobbyPresentation* GetRecord() const override { return &Record; }
    // Keeps the id and ignores the bytes. It does not set bPresentStarted, so a presenter stays in
    // the waiting state until the test says that the show has started.
    bool StartPresentation(const FZvkDemoMeta& Meta, const std::vector<uint8_t>&) override
    {
        Record.PresentId = Meta.Id;
        return true;
    }
    void EndPresentation() override
    {
        ++Ended;
        Record.PresentId.clear();
    }
    bool WatchPresentation(std::string_view ShowId) override
    {
        Record.WatchId = ShowId;
        ++Watches;
        return true;
    }
    void LeavePresentation() override
    {
        ++Leaves;
        Record.WatchId.clear();
    }
    void SendControl(const FZvkPresentControl& Control) override { Controls.push_back(Control); }
    void SendReadyView() override { ++ReadyViews; }
    // The exchange hands the value out and leaves the record empty, so one error is reported once;
    // TakeReceivedDemo does the same with the demo's bytes.
    std::string TakeError() override { return std::exchange(Record.PresentError, {}); }
    std::vector<uint8_t> TakeReceivedDemo() override { return std::exchange(Record.ReceivedDemo, {}); }
    bool IsPresenterBlocked(std::string_view Host) const override { return Host == BlockedHost; }
    std::vector<std::pair<std::string, std::string>> ListShows() const override { return {}; }

    bool bAvailable = true;
    std::string BlockedHost;
    FZvkLobbyPresentation Record;
    int Ended = 0;
    int Watches = 0;
    int Leaves = 0;
    int ReadyViews = 0;
    std::vector<FZvkPresentControl> Controls;
};

class FZvkDemoPresentationsTest : public FZvkDemoPlaybackTest
{
protected:
    // The recorded run listed as another racer's show.
    void ListRecordedRun()
    {
        RecordScriptedRun();
        const FZvkDemoInfo Info = ZvkListDemoFiles(ProfileDir + "/Demos").front();
        // A failed ASSERT returns from this helper, not from the test that called it, and it needs
        // a void function to do so.
        ASSERT_EQ(hv::ZvkReadFile(Info.Path, ZvkDemoMaxFileSize, Bytes), hv::EZvkFileRead::Read);
        // The show is described from the recording's own data, so that the bytes from Deliver fit
        // the announcement. The host is a made-up id, which the blocking test later uses as
        // BlockedHost.
        Show.Id = Info.Meta.Id;
        Show.Host = "fedcba9876543210fedcba9876543210";
        Show.Name = "Pres";
        Show.Board = {Info.Meta.Course, Info.Meta.Mode, Info.Meta.MapHash, Info.Meta.RulesHash, Info.Meta.Loadout};
        Show.Seconds = Info.Meta.Seconds;
        // Frames 0 to N - 1 of 8 ms each.
        Show.Duration = (Info.FrameCount - 1) * 0.008;
        Lobby->Record.Shows = {Show};
        Playback().SetPresentations(Lobby);
    }
    // The lobby has the whole demo of the watched show.
    void Deliver(const FZvkLobbyShow& Described)
    {
        Lobby->Record.WatchedShow = Described;
        Lobby->Record.ReceivedDemo = Bytes;
    }
    // The chat lines that announce the listed show.
    size_t Announcements() const
    {
        const std::vector<FZvkChatLine>& Chat = Pawn->Chat().GetChatLog();
        // Counts over the whole chat log, so lines from earlier ticks stay in the number. Callers
        // compare with a count taken before or with a running total.
        return static_cast<size_t>(std::count_if(Chat.begin(), Chat.end(), [this](const FZvkChatLine& Line) { return Line.Name == Show.Name; }));
    }
    bool HasNotice(const std::string& Text) const
    {
        const auto& Notices = Pawn->GetNotices();
        // The whole text has to match, trailing space included.
        return std::any_of(Notices.begin(), Notices.end(), [&](const FZvkNotice& Notice) { return Notice.Tag == "DEMO" && Notice.Text == Text; });
    }

    std::shared_ptr<FZvkScriptedPresentations> Lobby = std::make_shared<FZvkScriptedPresentations>();
    FZvkLobbyShow Show;
    std::vector<uint8_t> Bytes;
};
}

TEST_F(FZvkDemoPresentationsTest, AJoinWaitsForTheDemoThenWatchesAndEndsWithTheShow)
{
    ListRecordedRun();
    ASSERT_TRUE(Playback().WatchPresentation(Show.Id));
    EXPECT_EQ(Lobby->Watches, 1);
    // Asking again for the show being joined succeeds without a second request to the lobby, which
    // is why Watches stays at 1.
    EXPECT_TRUE(Playback().WatchPresentation(Show.Id)) << "already joining";
    EXPECT_EQ(Lobby->Watches, 1);
    ASSERT_NE(Playback().GetPresentationJoin(), nullptr);
    EXPECT_EQ(Playback().GetPresentationJoin()->GetStatusText(), "Receiving demo…");
    // With ReceivedDemo still empty the tick leaves the join pending; the same call opens the demo
    // once Deliver has filled it.
    Playback().TickPresentations();
    EXPECT_FALSE(Playback().IsPlaying()) << "nothing arrived yet";

    Deliver(Show);
    Playback().TickPresentations();
    ASSERT_TRUE(Playback().IsWatchingPresentation());
    EXPECT_EQ(Lobby->ReadyViews, 1);
    EXPECT_EQ(Playback().GetPresentationJoin(), nullptr);
    EXPECT_TRUE(Playback().GetPendingJoinId().empty());
    EXPECT_EQ(Playback().GetPresentationStatus(), "Following presenter");
    EXPECT_EQ(Playback().GetPresentationHudText(), "Following presenter · ESC controls");

    // The status text follows the record at once, while the playback itself stops only at the next
    // tick.
    Lobby->Record.bShowEnded = true;
    EXPECT_EQ(Playback().GetPresentationStatus(), "Show ended · Returning to session");
    Playback().TickPresentations();
    EXPECT_FALSE(Playback().IsPlaying());
    EXPECT_EQ(Lobby->Leaves, 1) << "stopping a watched demo leaves the show";
}

TEST_F(FZvkDemoPresentationsTest, ADemoThatIsNotTheAnnouncedRunIsRefusedWithANotice)
{
    ListRecordedRun();
    Pawn->OpenOverlay(EZvkPawnOverlay::Menu);
    ASSERT_TRUE(Playback().WatchPresentation(Show.Id));
    FZvkLobbyShow Longer = Show;
    // 2 ms is a quarter of one frame, so even a difference too small to be a frame more or less
    // makes the demo a different run.
    Longer.Duration += 0.002;
    Deliver(Longer);
    Playback().TickPresentations();
    EXPECT_FALSE(Playback().IsPlaying());
    EXPECT_TRUE(HasNotice("Could not play the presentation. "));
    EXPECT_EQ(Lobby->Leaves, 1);
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the front end as it was";

    // Errors from the lobby reach the player through the same tick, which takes the text out of
    // the record and shows it as a notice.
    Lobby->Record.PresentError = "Demo transfer timed out. Try joining the show again.";
    Playback().TickPresentations();
    EXPECT_TRUE(HasNotice("Demo transfer timed out. Try joining the show again."));
    EXPECT_TRUE(Lobby->Record.PresentError.empty()) << "taken";
}

TEST_F(FZvkDemoPresentationsTest, AShowIsAnnouncedOnceUnlessItsPresenterIsBlockedOrTheLobbyHasNoShows)
{
    struct FCase
    {
        const char* Name;
        bool bAvailable;
        bool bPresenterBlocked;
        size_t Announced;
    };
    const FCase Cases[] = {
        {"a listed show", true, false, 1},
        {"a blocked presenter's show", true, true, 0},
        {"no shows from the lobby", false, false, 0},
    };
    ListRecordedRun();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Unavailable shows are forgotten: each case is announced afresh.
        Lobby->bAvailable = false;
        Playback().TickPresentations();
        // Lines from earlier cases are still in the chat, so each case is judged by the difference
        // from here.
        const size_t Before = Announcements();
        Lobby->bAvailable = Case.bAvailable;
        Lobby->BlockedHost = Case.bPresenterBlocked ? Show.Host : std::string();
        Playback().TickPresentations();
        // The second tick sees the same show again and must add no line: the listed show gives 1
        // over both ticks, not 2.
        Playback().TickPresentations();
        EXPECT_EQ(Announcements() - Before, Case.Announced);
    }
}

TEST_F(FZvkDemoPresentationsTest, FramesWithoutTheLobbysShowsForgetTheAnnouncedShowSoThatItIsAnnouncedAgain)
{
    // Each step is a frame with the lobby's shows there or not, and the
    // announcements of the show made by then.
    struct FStep
    {
        bool bAvailable;
        size_t Announced;
    };
    // Announced is a running total. Frame 0 announces, frame 1 does not repeat it, frames 2 to 4
    // forget the show and frame 5 announces it again. Frame 7 shows that a single frame without
    // shows is enough to forget, as frame 8 brings the total to 3.
    const FStep Steps[] = {{true, 1}, {true, 1}, {false, 1}, {false, 1}, {false, 1}, {true, 2}, {true, 2}, {false, 2}, {true, 3}};
    ListRecordedRun();
    for (size_t Frame = 0; Frame < std::size(Steps); ++Frame)
    {
        Lobby->bAvailable = Steps[Frame].bAvailable;
        Playback().TickPresentations();
        EXPECT_EQ(Announcements(), Steps[Frame].Announced) << "frame " << Frame;
    }
}

TEST_F(FZvkDemoPresentationsTest, CancellingAJoinLeavesAndClosesTheOverlay)
{
    ListRecordedRun();
    ASSERT_TRUE(Playback().WatchPresentation(Show.Id));
    ASSERT_NE(Playback().GetPresentationJoin(), nullptr);
    // The key goes to the overlay, yet the pending join and the lobby's watch must end with it;
    // otherwise a demo could still open after the player had cancelled.
    EXPECT_TRUE(Playback().GetPresentationJoin()->HandleKeyPressed("Escape"));
    EXPECT_EQ(Playback().GetPresentationJoin(), nullptr);
    EXPECT_EQ(Lobby->Leaves, 1);
    EXPECT_TRUE(Playback().GetPendingJoinId().empty());
    EXPECT_FALSE(Playback().WatchPresentation("0123456789abcdef0123456789abcdef")) << "not listed";
    // The show is still in the record, but while the lobby is unavailable the list does not count.
    Lobby->bAvailable = false;
    EXPECT_FALSE(Playback().WatchPresentation(Show.Id));
}

TEST_F(FZvkDemoPresentationsTest, APresenterPlaysOnlyOnceTheShowStartedAndReportsItsControl)
{
    RecordScriptedRun();
    Playback().SetPresentations(Lobby);
    ASSERT_TRUE(Playback().PresentDemo(DemoId));
    EXPECT_EQ(Playback().GetPresentationStatus(), "Uploading demo… · Starts paused");
    // Resume is refused while bPresentStarted is false, and the tick after it sends no control, so
    // the audience gets nothing before the show starts.
    Playback().Resume();
    EXPECT_TRUE(Playback().IsPaused()) << "the server has not started the show";
    Playback().Tick(0.016f);
    EXPECT_TRUE(Lobby->Controls.empty());

    Lobby->Record.bPresentStarted = true;
    Lobby->Record.AudienceCount = 2;
    Lobby->Record.ReadyCount = 1;
    EXPECT_EQ(Playback().GetPresentationStatus(), "Presenting · 2 watching · 1 ready");
    Playback().Resume();
    EXPECT_FALSE(Playback().IsPaused());
    Playback().Tick(0.016f);
    ASSERT_EQ(Lobby->Controls.size(), 1u);
    // The first control sent carries sequence number 1; the tick before the start did not use one
    // up.
    EXPECT_EQ(Lobby->Controls[0].Seq, 1);
    EXPECT_FALSE(Lobby->Controls[0].bPaused);
    EXPECT_EQ(Lobby->Controls[0].Cam, 1);
    // Another 0.016 s is far short of the 0.2 s between controls, so this tick sends nothing.
    Playback().Tick(0.016f);
    EXPECT_EQ(Lobby->Controls.size(), 1u) << "the next slot is 0.2 s away";
    Playback().Stop();
    EXPECT_EQ(Lobby->Ended, 1);
}

TEST_F(FZvkDemoPresentationsTest, StoppingWhileJoiningGivesUpTheJoin)
{
    ListRecordedRun();
    Pawn->OpenOverlay(EZvkPawnOverlay::Menu);
    ASSERT_TRUE(Playback().WatchPresentation(Show.Id));
    // The command has no demo to stop yet, so it has to end the pending join instead.
    Pawn->ExecuteConsoleLine("demo_stop", EZvkCommandSource::Typed);
    EXPECT_TRUE(Playback().GetPendingJoinId().empty());
    EXPECT_EQ(Playback().GetPresentationJoin(), nullptr) << "the join overlay closes";
    EXPECT_EQ(Lobby->Leaves, 1) << "the server hears the viewer left";
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the front end as it was";
    // The bytes fit the listed show, so only the dropped join keeps the demo from opening.
    Deliver(Show);
    Playback().TickPresentations();
    EXPECT_FALSE(Playback().IsPlaying()) << "a demo arriving late is not opened";
}

TEST_F(FZvkDemoPresentationsTest, OnlyTheOwnRecordingsCanBePresented)
{
    RecordScriptedRun();
    Playback().SetPresentations(Lobby);
    FZvkDemoArchive Theirs;
    std::string Error;
    ASSERT_TRUE(ZvkLoadDemoFile(ZvkListDemoFiles().front().Path, Theirs, Error)) << Error;
    // A new id and owner make the copy a second, foreign recording in the store beside the
    // player's own.
    Theirs.Meta.Id = "00112233445566778899aabbccddeeff";
    Theirs.Meta.OwnerHash = std::string(64, '0');
    ASSERT_NE(Theirs.Meta.OwnerHash, ZvkListDemoFiles().front().Meta.OwnerHash);
    std::string Saved;
    ASSERT_TRUE(ZvkSaveDemoToArchive(Theirs, Saved, Error)) << Error;
    // The first id belongs to no recording made here, the second to one that is stored but has
    // another owner. Both get the same answer, and neither reaches StartPresentation, as the empty
    // PresentId shows.
    for (const std::string& Id : {std::string("ffeeddccbbaa99887766554433221100"), Theirs.Meta.Id})
    {
        EXPECT_FALSE(Playback().PresentDemo(Id)) << Id;
        EXPECT_EQ(Playback().GetStatusText(), "Only your own recordings can be presented.") << Id;
        EXPECT_TRUE(Lobby->Record.PresentId.empty()) << "nothing went to the server";
        EXPECT_FALSE(Playback().IsPlaying());
    }
    EXPECT_TRUE(Playback().PresentDemo(hv::ZvkLowerAscii(DemoId))) << "the own one, its id in any case";
    EXPECT_TRUE(Playback().IsInPresentation());
}

TEST_F(FZvkDemoPresentationsTest, AJoinGivesUpAfterThreeMinutesWithoutItsDemo)
{
    ListRecordedRun();
    hv::FakeClock Clock;
    // Installed before the join begins, so that its waiting time is measured on the fake clock
    // from the start. Being declared after Clock, it is destroyed first and the clock outlives its
    // use.
    hv::ScopedClockSource Installed(Clock);
    ASSERT_TRUE(Playback().WatchPresentation(Show.Id));
    Clock.Advance(179.0);
    Playback().TickPresentations();
    EXPECT_EQ(Playback().GetPendingJoinId(), Show.Id) << "still waiting at 179 s";
    EXPECT_EQ(Lobby->Leaves, 0);
    // 179 + 2 = 181 s, just past the limit of 180 s, while the check above lies 1 s before it.
    Clock.Advance(2.0);
    Playback().TickPresentations();
    EXPECT_TRUE(Playback().GetPendingJoinId().empty());
    EXPECT_EQ(Playback().GetPresentationJoin(), nullptr);
    EXPECT_EQ(Lobby->Leaves, 1) << "the server hears the viewer left";
}
