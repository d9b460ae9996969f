/*
 * Plays a scripted run back through the pawn and checks the clock, the shown positions, the
 * console commands, the refusals and the racer's figure. Each test first records the run with the
 * fixture, then opens it by id or as a changed archive. During playback the pawn's own simulation
 * holds the recorded racer's state, which is why the tests read positions from it. Stopping has to
 * give the pawn its live run back, with the same rules and course.
 */
#include "Game/Demos/Public/Tests/ZvkDemoPlaybackTestFixture.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Quake3/Public/ZvkQ3ShadowComponent.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>

namespace
{
// The clock from rest at the shown rate 1 with the rate r chosen at once,
// after T seconds: r T + (1 - r) 0.18 (1 - e^(-T / 0.18)).
double EasedClock(double Rate, double Seconds)
{
    // This is the integral of a rate that eases from 1 to r with a time constant of 0.18 s. For r
    // = 4 and T = 0.5 it gives 2 - 0.54 * 0.938, about 1.494 s instead of the full 2. At r = 1 the
    // second term vanishes and the clock simply runs with time.
    return Rate * Seconds + (1.0 - Rate) * 0.18 * (1.0 - std::exp(-Seconds / 0.18));
}
}

TEST_F(FZvkDemoPlaybackTest, PlaybackShowsTheRunsOwnPositionsAtEachSpeed)
{
    RecordScriptedRun();
    for (const float Rate : {0.25f, 1.0f, 4.0f})
    {
        ASSERT_TRUE(Playback().PlayDemoFile(DemoId)) << Playback().GetStatusText();
        ASSERT_TRUE(Pawn->Demos->IsPlaying());
        Playback().Seek(StartFrame * 0.008);
        Playback().SetSpeed(Rate);
        // Read back from the clock, so the later comparisons measure only the time that passed
        // after the seek.
        const double Start = Playback().GetTime();
        ExpectShownAt(Start, "the start frame");
        // Frames of 1/60 s; the chosen times are on the eased ramp and past it.
        for (int Frame = 1; Frame <= 60; ++Frame)
        {
            Game->Step(1, 1.0f / 60.0f);
            // Frame 11 is 0.183 s in, about one time constant, where the ease is some 64% done; by
            // frame 60, at 1 s, it is over 99% done.
            if (Frame == 11 || Frame == 30 || Frame == 60)
            {
                const double Expected = Start + EasedClock(Rate, Frame / 60.0);
                EXPECT_NEAR(Playback().GetTime(), Expected, 2e-5) << Rate << " frame " << Frame;
                // The picture is compared at the clock's own time, not at Expected, so a small
                // timing error does not also show up as a wrong position.
                ExpectShownAt(Playback().GetTime(), "rate " + std::to_string(Rate));
            }
        }
        // The next rate needs a fresh playback, because EasedClock assumes that the shown rate
        // starts at 1.
        Playback().Stop();
        EXPECT_FALSE(Pawn->Demos->IsPlaying());
    }
}

TEST_F(FZvkDemoPlaybackTest, SeeksGoForwardsAndBackwardsAndClampToTheDemo)
{
    RecordScriptedRun();
    ASSERT_TRUE(Playback().PlayDemoFile(DemoId));
    // With the clock paused, the steps after each seek must leave the time exactly where the seek
    // put it.
    Playback().Pause();
    const double Duration = Playback().GetDuration();
    // 975 frames of 8 ms.
    EXPECT_DOUBLE_EQ(Duration, 974 * 0.008);
    struct FCase
    {
        double Asked;
        double Landed;
    };
    // Each row seeks from where the row before landed, which gives both directions. 1.234 s is
    // tick 154.25, so it falls between two recorded frames. The last row also sets the 0.3 s that
    // the check after the loop expects.
    const FCase Cases[] = {{5.0, 5.0}, {1.234, 1.234}, {3.5, 3.5}, {-5.0, 0.0}, {1e9, 974 * 0.008}, {0.3, 0.3}};
    for (const FCase& Case : Cases)
    {
        Playback().Seek(Case.Asked);
        EXPECT_DOUBLE_EQ(Playback().GetTime(), Case.Landed) << Case.Asked;
        ExpectShownAt(Case.Landed, "seek");
        Game->Step(3, 1.0f / 60.0f);
        EXPECT_DOUBLE_EQ(Playback().GetTime(), Case.Landed) << "paused after seeking to " << Case.Asked;
    }
    // Every ordered comparison with a NaN is false, so limiting the range is not enough to handle
    // it; the clock has to keep its old value.
    Playback().Seek(std::nan(""));
    EXPECT_DOUBLE_EQ(Playback().GetTime(), 0.3) << "not a number changes nothing";
}

TEST_F(FZvkDemoPlaybackTest, TheConsoleCommandsDriveTheDemoAndStopPutsThePawnBack)
{
    RecordScriptedRun();
    // Taken before the demo opens, to be compared once it has stopped.
    const uint32_t RulesHash = Pawn->Run().GetRulesHash();
    Pawn->ExecuteConsoleLine("demo_play nosuchdemo", EZvkCommandSource::Typed);
    EXPECT_TRUE(HasConsoleLine(Pawn->GetConsoleLines(), "DEMO: Demo not found. Select one from My demos or use /demos."));
    // The id is passed in lower case and must still find the file, whatever case the recorded id
    // uses.
    Pawn->ExecuteConsoleLine("demo_play " + hv::ZvkLowerAscii(DemoId), EZvkCommandSource::Typed);
    ASSERT_TRUE(Playback().IsPlaying());
    EXPECT_FALSE(Playback().IsPaused()) << "a local demo starts running";
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the rest of the title open.
    EXPECT_EQ(Playback().GetWindowTitle().rfind("Demo playback — ", 0), 0u) << Playback().GetWindowTitle();

    // Speeds are clamped to 0.1 through 4, so asking for 0 slows the demo down but does not stop
    // it; pausing is a separate command.
    Pawn->ExecuteConsoleLine("demo_speed 10", EZvkCommandSource::Typed);
    EXPECT_FLOAT_EQ(Playback().GetRate(), 4.0f);
    Pawn->ExecuteConsoleLine("demo_speed 0", EZvkCommandSource::Typed);
    EXPECT_FLOAT_EQ(Playback().GetRate(), 0.1f);
    Pawn->ExecuteConsoleLine("demo_pause", EZvkCommandSource::Typed);
    EXPECT_TRUE(Playback().IsPaused());
    Pawn->ExecuteConsoleLine("demo_seek 2.5", EZvkCommandSource::Typed);
    EXPECT_DOUBLE_EQ(Playback().GetTime(), 2.5);
    Pawn->ExecuteConsoleLine("demo_view 3", EZvkCommandSource::Typed);
    EXPECT_TRUE(Playback().IsThirdPerson());
    // Behind the racer: the camera stands off its shown position.
    const hv::Vector3 Eye = Pawn->CoreToWorld(Pawn->Run().GetSim().current.origin);
    EXPECT_GT((Pawn->Camera->GetComponentLocation() - Eye).Length(), 10.0);
    Pawn->ExecuteConsoleLine("demo_view 2", EZvkCommandSource::Typed);
    EXPECT_TRUE(Playback().IsThirdPerson()) << "only 1 and 3 are views";
    Pawn->ExecuteConsoleLine("demo_view 1", EZvkCommandSource::Typed);
    EXPECT_FALSE(Playback().IsThirdPerson());

    // The seek is clamped to the last frame, which is the one place where resuming goes back to 0
    // instead of carrying on.
    Pawn->ExecuteConsoleLine("demo_seek 100000", EZvkCommandSource::Typed);
    Pawn->ExecuteConsoleLine("demo_resume", EZvkCommandSource::Typed);
    EXPECT_DOUBLE_EQ(Playback().GetTime(), 0.0) << "resuming at the end starts over";
    Pawn->ExecuteConsoleLine("demo_present " + DemoId, EZvkCommandSource::Typed);
    EXPECT_TRUE(HasConsoleLine(Pawn->GetConsoleLines(), "DEMO: Join a server that supports demo presentations first."));
    EXPECT_TRUE(Playback().IsPlaying()) << "a refused presentation leaves the demo playing";

    Pawn->ExecuteConsoleLine("demo_stop", EZvkCommandSource::Typed);
    EXPECT_FALSE(Playback().IsPlaying());
    EXPECT_EQ(Pawn->Run().GetRulesHash(), RulesHash);
    EXPECT_EQ(Pawn->GetCourseId(), "hv_first_steps");
    // Counted after the stop, so only ticks of the live run can raise it.
    const uint64_t Ticks = Pawn->Run().GetSim().tick_count;
    Game->Step(10, 0.008f);
    EXPECT_GT(Pawn->Run().GetSim().tick_count, Ticks) << "the live run goes on after the demo";
}

TEST_F(FZvkDemoPlaybackTest, ADemoWhoseMapDiffersIsRefusedAndTheCourseStays)
{
    RecordScriptedRun();
    FZvkDemoArchive Archive;
    std::string Error;
    ASSERT_TRUE(ZvkLoadDemoFile(ZvkListDemoFiles().front().Path, Archive, Error)) << Error;
    struct FCase
    {
        std::string Course;
        std::string Mode;
        uint32_t MapHash;
        std::string Message;
    };
    // Each row has one reason for refusal. The last keeps the recorded hash and expects the
    // download message, so a course that is not installed is reported as such and not as a
    // differing map.
    const FCase Cases[] = {
        {"hv_first_steps", "CPM", Archive.Meta.MapHash + 1, "The installed map differs from the map recorded in this demo."},
        {"hv_first_steps", "NOSUCHSTYLE", Archive.Meta.MapHash, "This demo names an unknown movement style or modifier."},
        {"hv_nowhere", "CPM", Archive.Meta.MapHash, "Download this demo's map first: " + ZvkCourseDisplayName("hv_nowhere")},
    };
    for (const FCase& Case : Cases)
    {
        // OpenDemo is handed the archive by move, so each row works on a copy and the loaded one
        // stays intact for the next.
        FZvkDemoArchive Changed = Archive;
        Changed.Meta.Course = Case.Course;
        Changed.Meta.Mode = Case.Mode;
        Changed.Meta.MapHash = Case.MapHash;
        EXPECT_FALSE(Playback().OpenDemo(std::move(Changed), EZvkDemoPlayerMode::Local)) << Case.Message;
        EXPECT_EQ(Playback().GetStatusText(), Case.Message);
        EXPECT_FALSE(Playback().IsPlaying());
        EXPECT_EQ(Pawn->GetCourseId(), "hv_first_steps");
    }
}

TEST_F(FZvkDemoPlaybackTest, TheRecordedRacersFigureRunsWithTheDemo)
{
    RecordScriptedRun();
    ASSERT_TRUE(Playback().PlayDemoFile(DemoId)) << Playback().GetStatusText();
    Playback().Seek(StartFrame * 0.008 + 1.0);
    Game->Step(1, 1.0f / 60.0f);
    // The figure exists in first person too and is merely hidden; the pointer is kept to show that
    // changing the view does not spawn another.
    AZvkRacerFigure* Figure = Playback().GetFigure();
    ASSERT_NE(Figure, nullptr);
    EXPECT_TRUE(Figure->IsHidden()) << "first person: the camera is the racer's eyes";

    Playback().SetView(3);
    for (int Frame = 0; Frame < 10; ++Frame)
        Game->Step(1, 1.0f / 60.0f);
    ASSERT_EQ(Playback().GetFigure(), Figure) << "spawned once";
    EXPECT_FALSE(Figure->IsHidden());
    const float* Origin = Pawn->Run().GetSim().current.origin;
    const hv::Vector3 Expected = Pawn->CoreToWorld(Origin);
    EXPECT_NEAR((Figure->GetActorLocation() - Expected).Length(), 0.0, 1e-3) << "the figure stands where the demo's racer is";
    EXPECT_TRUE(Figure->GetPoser().bReady);
    // The pose runs on the demo's clock, not on the world's time.
    EXPECT_NEAR(Figure->GetPoser().LastTime, Playback().GetTime(), 1e-9);
    // Its landing shadow lies on the course under the racer.
    ASSERT_NE(Playback().GetDemoFigure().GetShadows(), nullptr);
    const UZvkQ3ShadowComponent* Shadow = Playback().GetDemoFigure().GetShadows()->FindRacer(ZvkDemoShadowKey);
    ASSERT_NE(Shadow, nullptr);
    EXPECT_TRUE(Shadow->IsVisible());
    EXPECT_FALSE(Shadow->GetPieces().empty());

    Playback().Stop();
    EXPECT_EQ(Playback().GetFigure(), nullptr);
    // The shadow holder is still there after the stop; only the demo racer's entry in it is gone.
    EXPECT_EQ(Playback().GetDemoFigure().GetShadows()->FindRacer(ZvkDemoShadowKey), nullptr) << "the shadow goes with the demo";
}
