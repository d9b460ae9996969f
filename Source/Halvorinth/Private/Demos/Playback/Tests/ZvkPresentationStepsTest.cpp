/*
 * Checks the rules by which viewers of a shared demo keep in step with its presenter, as plain
 * function calls with no game started and every time passed in as a number. A presenter's state
 * travels as a control: ZvkTakePresenterControl fills one from a player, ZvkPresenterPosition
 * works out where that presenter is now, and ZvkFollowPresenter steers a viewer's player towards
 * it by a slight speed change or a seek. The later tests cover what surrounds this: status and
 * join texts, announcing shows, matching a received demo to its show, and the overlay shown while
 * joining. The three helpers below supply the common demo, control and show, and their numbers
 * reappear in the expected values.
 */
#include "Game/Demos/Playback/ZvkPresentationJoin.h"
#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"
#include "Game/Demos/Public/ZvkPresentationSteps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A course no catalogue knows: its display name is its id.
const char* UnknownCourse = "zz_nowhere";

// 1251 frames of 8 ms: 10 s of demo.
FZvkDemoPlayer TenSecondPlayer()
{
    // Built on the first call only; each player then gets its own copy, so a test can change its
    // player without touching another's.
    static const FZvkDemoArchive Archive = ZvkTestDemoArchive(1, 0, 1250, 0);
    FZvkDemoPlayer Player;
    Player.Archive = Archive;
    Player.Mode = EZvkDemoPlayerMode::Watching;
    return Player;
}

// Rate and Cur are equal, so nothing is left to ease and the position is simply T plus the time
// since ReceivedAt. Tests that want an already known control set the player's LastSeq to 3 and
// LastSeeks to 0 to match.
FZvkPresentControl Playing(double T, double ReceivedAt)
{
    FZvkPresentControl Control;
    Control.T = T;
    Control.ReceivedAt = ReceivedAt;
    Control.Rate = 1.0f;
    Control.Cur = 1.0f;
    Control.Seq = 3;
    Control.Seeks = 0;
    Control.bPaused = false;
    return Control;
}

// Seconds is the run's time, which the show list prints; Duration is the demo's length, which a
// received demo is measured against. The two differ on purpose, so mixing them up fails a test.
FZvkLobbyShow TestShow()
{
    FZvkLobbyShow Show;
    Show.Id = "0123456789abcdef0123456789abcdef";
    Show.Host = "fedcba9876543210fedcba9876543210";
    Show.Name = "Pres";
    Show.Board = {UnknownCourse, "LEGACY", 5, 6, "rl"};
    Show.Seconds = 9.75;
    Show.Duration = 10.0;
    return Show;
}
}

TEST(PresentationSteps, ThePresenterPositionRunsTheEasedClockFromTheControl)
{
    FZvkPresentControl Control = Playing(2.0, 10.0);
    Control.Cur = 0.5f;
    Control.Age = 0.08;
    double Keep = 0.0;
    // h = 10.1 - 10 + 0.08 = 0.18 s, k = e^-1; P = 2 + 0.18 - 0.5 x 0.18 x (1 - e^-1).
    EXPECT_NEAR(ZvkPresenterPosition(Control, 10.1, 10.0, Keep), 2.0 + 0.18 - 0.09 * (1.0 - std::exp(-1.0)), 1e-9);
    EXPECT_NEAR(Keep, 0.36787944117, 1e-7) << "the time constant is a float";
    // Unclamped, the position would still be about 2.123, which lies past a demo of 2.1 s.
    EXPECT_NEAR(ZvkPresenterPosition(Control, 10.1, 2.1, Keep), 2.1, 1e-12) << "clamped to the demo";
    // Paused, the clock stays at T however late it is asked, 40 s here, and Keep returns to 1
    // because no easing has run.
    Control.bPaused = true;
    EXPECT_DOUBLE_EQ(ZvkPresenterPosition(Control, 50.0, 10.0, Keep), 2.0);
    EXPECT_DOUBLE_EQ(Keep, 1.0);
    Control = Playing(1.0, 10.0);
    EXPECT_NEAR(ZvkPresenterPosition(Control, 9.0, 10.0, Keep), 1.0, 1e-12) << "a control from the future has age 0";
}

// The catch-up factor is 1 plus a fifth of the lag in seconds: 0.3 s behind gives 1.06 and 0.3 s
// ahead gives 0.94. A changed seek count or a paused presenter calls for a jump even when the gap
// is only milliseconds, and a jump leaves the factor at 1.
TEST(PresentationSteps, AViewerCatchesUpByUpToTenPercentAndSeeksWhenFarOff)
{
    struct FCase
    {
        const char* Name;
        double ViewerTime;
        int32_t Seeks;
        bool bPresenterPaused;
        bool bSeek;
        double CatchUp;
    };
    // The presenter is at 5.0 s.
    const std::vector<FCase> Cases = {
        {"0.3 s behind", 4.7, 0, false, false, 1.06},
        {"0.45 s behind", 4.55, 0, false, false, 1.09},
        {"0.3 s ahead", 5.3, 0, false, false, 0.94},
        {"0.6 s behind", 4.4, 0, false, true, 1.0},
        {"0.8 s ahead", 5.8, 0, false, true, 1.0},
        {"a few ms off after a presenter seek", 4.997, 1, false, true, 1.0},
        {"paused presenter 10 ms away", 4.99, 0, true, true, 1.0},
        {"in step", 5.0, 0, false, false, 1.0},
    };
    for (const FCase& Case : Cases)
    {
        FZvkDemoPlayer Player = TenSecondPlayer();
        Player.Time = Case.ViewerTime;
        // Equal to the control's count in all rows but the one with a presenter seek, so elsewhere
        // the distance or the pause decides. The starting value of -1 would make every row jump.
        Player.LastSeeks = 0;
        Player.LastSeq = 3;
        Player.bPaused = Case.bPresenterPaused;
        // Received at 100.0 and asked at 100.0, so no time has passed and the presenter is at
        // exactly 5.0.
        FZvkPresentControl Control = Playing(5.0, 100.0);
        Control.Seeks = Case.Seeks;
        Control.bPaused = Case.bPresenterPaused;
        bool bThird = false;
        const FZvkFollowOutcome Outcome = ZvkFollowPresenter(Player, Control, true, 100.0, bThird);
        EXPECT_EQ(Outcome.bSeek, Case.bSeek) << Case.Name;
        if (Case.bSeek)
        {
            EXPECT_NEAR(Outcome.SeekTo, 5.0, 1e-12) << Case.Name;
        }
        EXPECT_NEAR(Outcome.CatchUp, Case.CatchUp, 1e-9) << Case.Name;
        // The count is taken over with the step, so one presenter seek does not make the viewer
        // jump again on the next one.
        EXPECT_EQ(Player.LastSeeks, Case.Seeks) << Case.Name;
    }
}

TEST(PresentationSteps, AFollowStepTakesTheControlsRateViewAndPause)
{
    FZvkDemoPlayer Player = TenSecondPlayer();
    Player.Time = 1.0;
    FZvkPresentControl Control = Playing(1.0, 10.0);
    Control.Rate = 2.0f;
    Control.Cur = 1.0f;
    // One time constant old on arrival, so e^-1, about 0.368, of the gap between Cur and Rate is
    // left and the shown rate is about 1.632.
    Control.Age = 0.18;
    Control.Cam = 3;
    Control.Seq = 4;
    bool bThird = false;
    FZvkFollowOutcome Outcome = ZvkFollowPresenter(Player, Control, true, 10.0, bThird);
    EXPECT_FLOAT_EQ(Player.Rate, 2.0f);
    // 2 + (1 - 2) x e^-1.
    EXPECT_NEAR(Player.ShownRate, 2.0 - std::exp(-1.0), 1e-6);
    EXPECT_TRUE(bThird);
    EXPECT_TRUE(Outcome.bViewChanged);
    EXPECT_EQ(Player.LastSeq, 4);
    EXPECT_TRUE(Outcome.bSeek) << "the first control jumps (seek count -1 before)";

    // A value the easing would not give, so it survives only if a control with a known Seq leaves
    // the shown rate alone.
    Player.ShownRate = 1.5f;
    Outcome = ZvkFollowPresenter(Player, Control, true, 10.0, bThird);
    EXPECT_FLOAT_EQ(Player.ShownRate, 1.5f) << "the same seq leaves the shown rate";
    EXPECT_FALSE(Outcome.bViewChanged);

    Player.bFollowCamera = false;
    // A new Seq with another Cam, so the control is not passed over as a repeat and bFollowCamera
    // is what keeps the view.
    Control.Seq = 5;
    Control.Cam = 1;
    ZvkFollowPresenter(Player, Control, true, 10.0, bThird);
    EXPECT_TRUE(bThird) << "a viewer that chose its view keeps it";

    // Neither an empty control nor an ended show may mark anything as seen: LastSeeks and LastSeq
    // stay at -1, so the first real control still counts as new.
    FZvkDemoPlayer Waiting = TenSecondPlayer();
    FZvkPresentControl None;
    Outcome = ZvkFollowPresenter(Waiting, None, true, 10.0, bThird);
    EXPECT_FALSE(Outcome.bSeek) << "no control yet";
    EXPECT_DOUBLE_EQ(Outcome.CatchUp, 1.0);
    EXPECT_EQ(Waiting.LastSeeks, -1);
    Outcome = ZvkFollowPresenter(Waiting, Control, false, 10.0, bThird);
    EXPECT_FALSE(Outcome.bSeek) << "the show ended";
    EXPECT_EQ(Waiting.LastSeq, -1);
}

TEST(PresentationSteps, APresenterReportsEveryFifthSecondPlayingAndEveryTwoPaused)
{
    FZvkDemoPlayer Player = TenSecondPlayer();
    Player.Mode = EZvkDemoPlayerMode::Presenting;
    Player.bPaused = false;
    // With nothing marked as changed, the reports at 0, 0.2 and 0.4 come from the clock alone.
    Player.bControlDirty = false;
    std::vector<double> Sent;
    const auto Run = [&](double From, double To) {
        // Counts whole milliseconds and divides afterwards, so no rounding error builds up over
        // thousands of steps. Both ends are included, which is why the second run starts at 0.451.
        for (int Step = static_cast<int>(std::lround(From * 1000)); Step <= static_cast<int>(std::lround(To * 1000)); ++Step)
        {
            const double Now = Step * 0.001;
            if (ZvkPresenterControlDue(Player, Now))
            {
                // Taking the control also sets the next due time; without this call the check
                // would stay true on the following milliseconds.
                ZvkTakePresenterControl(Player, false, Now);
                Sent.push_back(Now);
            }
        }
    };
    // Times within the millisecond the loop steps by.
    const auto Expect = [&](const std::vector<double>& Times) {
        ASSERT_EQ(Sent.size(), Times.size());
        for (size_t Index = 0; Index < Times.size(); ++Index)
            EXPECT_NEAR(Sent[Index], Times[Index], 0.0011) << Index;
    };
    Run(0.0, 0.45);
    Expect({0.0, 0.2, 0.4});
    // Paused at 0.45: reported at the next slot, then every 2 s.
    Player.bPaused = true;
    Player.bControlDirty = true;
    // Only the list is emptied. The player keeps its schedule, so the change at 0.45 waits for the
    // slot at 0.6.
    Sent.clear();
    Run(0.451, 4.7);
    Expect({0.6, 2.6, 4.6});

    Player.Time = 3.25;
    Player.Rate = 0.5f;
    Player.ShownRate = 0.75f;
    Player.SeekCount = 4;
    // Read from the player because the runs above have already used up numbers.
    const int32_t Seq = Player.ControlSeq;
    const FZvkPresentControl Control = ZvkTakePresenterControl(Player, true, 10.0);
    EXPECT_DOUBLE_EQ(Control.T, 3.25);
    EXPECT_FLOAT_EQ(Control.Rate, 0.5f);
    EXPECT_FLOAT_EQ(Control.Cur, 0.75f);
    EXPECT_EQ(Control.Seq, Seq + 1);
    EXPECT_EQ(Control.Seeks, 4);
    EXPECT_EQ(Control.Cam, 3);
    EXPECT_TRUE(Control.bPaused);
    // The next slot is 0.2 s on even while paused, so the 2 s spacing of paused reports is not
    // held in this field.
    EXPECT_DOUBLE_EQ(Player.NextControlTime, 10.2);
}

TEST(PresentationSteps, StatusTextsFollowTheShowsState)
{
    FZvkDemoPlayer Player = TenSecondPlayer();
    FZvkLobbyPresentation Record;
    struct FCase
    {
        const char* Name;
        EZvkDemoPlayerMode Mode;
        bool bFollowing;
        bool bStarted;
        // -1 stands for a count that is not known, and the text then leaves the ready part out.
        int32_t Ready;
        bool bLive;
        std::string Text;
    };
    const std::vector<FCase> Cases = {
        {"local", EZvkDemoPlayerMode::Local, true, false, -1, true, ""},
        {"ended", EZvkDemoPlayerMode::Watching, true, false, -1, false, "Show ended · Returning to session"},
        {"following", EZvkDemoPlayerMode::Watching, true, false, -1, true, "Following presenter"},
        {"alone", EZvkDemoPlayerMode::Watching, false, false, -1, true, "Independent playback · Back to presenter to rejoin"},
        {"uploading", EZvkDemoPlayerMode::Presenting, true, false, -1, true, "Uploading demo… · Starts paused"},
        {"presenting", EZvkDemoPlayerMode::Presenting, true, true, -1, true, "Presenting · 5 watching"},
        {"presenting, ready known", EZvkDemoPlayerMode::Presenting, true, true, 2, true, "Presenting · 5 watching · 2 ready"},
    };
    for (const FCase& Case : Cases)
    {
        // Player and Record are shared by all rows, so each row sets every field the text depends
        // on.
        Player.Mode = Case.Mode;
        Player.bFollowing = Case.bFollowing;
        Record.bPresentStarted = Case.bStarted;
        Record.AudienceCount = 5;
        Record.ReadyCount = Case.Ready;
        EXPECT_EQ(ZvkPresentationStatusText(Player, Record, Case.bLive), Case.Text) << Case.Name;
    }
}

TEST(PresentationSteps, TheJoinLineTellsHowFarTheJoinHasCome)
{
    FZvkLobbyPresentation Record;
    Record.Shows = {TestShow()};
    const std::string Id = TestShow().Id;
    bool bNeedsMap = true;
    // Reads bNeedsMap by reference, so flipping the flag below changes the answer. It also
    // compares the course, so the text must ask about the show's own one.
    const auto Needs = [&](const std::string& Course) { return bNeedsMap && Course == UnknownCourse; };
    EXPECT_EQ(ZvkPresentationJoinStatusText("", Record, Needs), "");
    EXPECT_EQ(ZvkPresentationJoinStatusText(Id, Record, Needs), "Loading map… zz_nowhere");
    bNeedsMap = false;
    EXPECT_EQ(ZvkPresentationJoinStatusText(Id, Record, Needs), "Receiving demo…");
    // 2999 of 3000 bytes is 99.97 percent and shows as 99. Before a size is known, the line above
    // has no percentage.
    Record.ExpectedSize = 3000;
    Record.ReceiveBuffer.resize(2999);
    EXPECT_EQ(ZvkPresentationJoinStatusText(Id, Record, Needs), "Receiving demo… 99%") << "integer division";
    Record.ReceivedDemo.resize(10);
    EXPECT_EQ(ZvkPresentationJoinStatusText(Id, Record, Needs), "Joining playback…");
    // The show left the list: the watched show's course is asked.
    Record.Shows.clear();
    // ReceivedDemo is still filled here, yet the map line comes back: a needed map is reported
    // ahead of the demo's progress.
    Record.WatchedShow = TestShow();
    bNeedsMap = true;
    EXPECT_EQ(ZvkPresentationJoinStatusText(Id, Record, Needs), "Loading map… zz_nowhere");
}

// The minute runs from the announcement, not from when the show was last listed. Announced at 0,
// it is silent at 59 although it had left the list, and is announced at 80 although it was listed
// at 59.
TEST(PresentationSteps, ShowsAreAnnouncedOnceAndAgainOnlyAfterAMinute)
{
    FZvkShowAnnouncer Announcer;
    const FZvkLobbyShow Show = TestShow();
    FZvkLobbyShow Blocked = TestShow();
    Blocked.Id = "11111111111111111111111111111111";
    Blocked.Host = "22222222222222222222222222222222";
    const auto IsBlocked = [&](const std::string& Host) { return Host == Blocked.Host; };
    const auto Ids = [](const std::vector<FZvkLobbyShow>& Shows) {
        std::vector<std::string> Listed;
        for (const FZvkLobbyShow& Each : Shows)
            Listed.push_back(Each.Id);
        return Listed;
    };
    EXPECT_EQ(Ids(Announcer.Update({Show, Blocked}, true, 0.0, IsBlocked)), std::vector<std::string>{Show.Id});
    EXPECT_TRUE(Announcer.Update({Show, Blocked}, true, 1.0, IsBlocked).empty()) << "once per show";
    EXPECT_TRUE(Announcer.Update({}, true, 10.0, IsBlocked).empty());
    EXPECT_TRUE(Announcer.Update({Show}, true, 59.0, IsBlocked).empty()) << "back within a minute";
    EXPECT_TRUE(Announcer.Update({}, true, 70.0, IsBlocked).empty());
    EXPECT_EQ(Ids(Announcer.Update({Show}, true, 80.0, IsBlocked)).size(), 1u) << "back after a minute";
    EXPECT_TRUE(Announcer.Update({Show}, false, 81.0, IsBlocked).empty()) << "nothing while unavailable, and all is forgotten";
    // Only 2 s after the last announcement, so this passes only because the unavailable update
    // cleared the memory.
    EXPECT_EQ(Announcer.Update({Show}, true, 82.0, IsBlocked).size(), 1u);
    EXPECT_EQ(ZvkShowAnnouncementText(Show), " is presenting a zz_nowhere run · Start > Live streaming");
    EXPECT_EQ(ZvkShowListText(Show), "Pres — zz_nowhere · VQ3 · 0:09.750");
}

TEST(PresentationSteps, AReceivedDemoMustBeTheAnnouncedRun)
{
    const FZvkLobbyShow Show = TestShow();
    FZvkDemoMeta Meta;
    Meta.Id = Show.Id;
    // Course and mode are written in the other case than in the show, and must still match.
    Meta.Course = "ZZ_NOWHERE";
    Meta.Mode = "legacy";
    Meta.MapHash = 5;
    Meta.RulesHash = 6;
    Meta.Loadout = "rl";
    EXPECT_TRUE(ZvkDemoMatchesShow(Meta, 10.0009, Show));
    EXPECT_FALSE(ZvkDemoMatchesShow(Meta, 10.0011, Show)) << "more than a millisecond off";
    // Each variant starts again from the matching Meta and keeps the exact duration, so a single
    // field is to blame for the refusal.
    FZvkDemoMeta Other = Meta;
    Other.RulesHash = 7;
    EXPECT_FALSE(ZvkDemoMatchesShow(Other, 10.0, Show));
    Other = Meta;
    Other.Loadout = "pg";
    EXPECT_FALSE(ZvkDemoMatchesShow(Other, 10.0, Show));
    Other = Meta;
    Other.Id = "0123456789abcdef0123456789abcdee";
    EXPECT_FALSE(ZvkDemoMatchesShow(Other, 10.0, Show));
}

TEST(PresentationSteps, TheJoinOverlayCancelsOnEscapeAndKeepsThePointer)
{
    auto Alive = std::make_shared<bool>(true);
    int Cancelled = 0;
    // The overlay calls its two functions only while the flag behind Alive is true, since what
    // they refer to may be gone once the owner is.
    FZvkPresentationJoinOverlay Overlay(Alive, [] { return std::string("Receiving demo… 40%"); }, [&] { ++Cancelled; });
    EXPECT_EQ(Overlay.GetStatusText(), "Receiving demo… 40%");
    EXPECT_FALSE(Overlay.HandleKeyPressed("SpaceBar"));
    EXPECT_EQ(Cancelled, 0);
    EXPECT_TRUE(Overlay.HandleKeyPressed("Escape"));
    EXPECT_EQ(Cancelled, 1);
    // Set by both calls: a press asks for the focus and other pointer events turn the request off
    // again.
    bool bFocus = false;
    EXPECT_TRUE(Overlay.HandlePointerEvent(true, bFocus));
    EXPECT_TRUE(bFocus);
    EXPECT_TRUE(Overlay.HandlePointerEvent(false, bFocus)) << "wheel and releases are consumed too";
    EXPECT_FALSE(bFocus);
    *Alive = false;
    EXPECT_EQ(Overlay.GetStatusText(), "");
    // The key is still consumed after the owner has gone; just the cancel call is dropped.
    EXPECT_TRUE(Overlay.HandleKeyPressed("Escape"));
    EXPECT_EQ(Cancelled, 1) << "the owner is gone";
}
