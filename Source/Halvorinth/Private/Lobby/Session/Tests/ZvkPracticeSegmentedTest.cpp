// A finished segmented run goes to the server's segmented board as well as
// to the local history.
#include "ZvkPawnTestFixture.h"

#include "Game/Demos/Public/ZvkGameDemos.h"
#include "Game/Lobby/Public/Tests/ZvkLobbyPeerHarness.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "ZvkStandInServer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The bundled course's script raced alone takes 440 ticks of 8 ms from the
// start volume to the finish.
constexpr double ScriptRunSeconds = 3.52;
}

class FZvkPracticeSegmentedTest : public FZvkGameTest
{
protected:
    // Races the bundled course with a pause mid-run (the run goes on as a
    // segmented run) while the practice tools' server is the given client.
    void RaceSegmented(FZvkLobbyClient& Client, const std::function<void()>& StepServer)
    {
        StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
        Pawn->Demos.Set(std::make_shared<FZvkGameDemos>(*Pawn, nullptr));
        // The cast yields null if the pawn holds another kind of practice tools, which the next
        // check turns into a clear failure.
        auto* Practice = dynamic_cast<FZvkPractice*>(&Pawn->PracticeTools.Get());
        ASSERT_NE(Practice, nullptr) << "the pawn carries the practice tools";
        // Set before the race starts, so the client is already in place when the run finishes.
        Practice->SetServer(std::make_shared<FZvkLobbyPracticeServer>(Client));
        Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(ZvkFirstStepsScript, Pawn->View().Yaw()));
        LeaveMenu();
        bool bPaused = false;
        // The tick count ends the loop; Guard bounds it at 100000 frames should the simulation
        // stop advancing.
        for (int Guard = 0; Pawn->Run().GetSim().tick_count < ZvkScriptLastTick(ZvkFirstStepsScript) && Guard < 100000; ++Guard)
        {
            // Game first, then client, then server: what a frame hands to the client can go out
            // and be heard in the same round.
            Game->Step(1, 0.008f);
            Client.Tick();
            StepServer();
            // Pauses once, well inside the run: the finish at tick 475 less 440 run ticks puts the
            // start near tick 35, so tick 150 is some 115 ticks in.
            if (!bPaused && Pawn->Run().GetTimer().state == ZVK_TIMER_RUNNING && Pawn->Run().GetSim().tick_count >= 150)
            {
                std::string Reply;
                // The first command pauses and the second resumes; without the second the script
                // would not reach its last tick.
                ASSERT_TRUE(Practice->HandleCommand("tas_pause", "", Reply));
                ASSERT_TRUE(Practice->HandleCommand("tas_pause", "", Reply));
                ASSERT_TRUE(Pawn->Run().IsTasRun()) << "the paused run goes on as a segmented run";
                bPaused = true;
            }
        }
        ASSERT_FALSE(Events.empty());
        // The tick counts from the simulation's start, the time from the start volume: 440 ticks
        // of 8 ms are 3.520 s, so the pause adds nothing.
        ASSERT_EQ(Events.back(), "finish: tick 475, time 3.520");
    }

    // Read from the pawn after the race, so the lookup uses the course, mode, hashes and loadout
    // the run was raced under.
    FZvkBoardKey CurrentBoard() const
    {
        return FZvkBoardKey{Pawn->GetCourseId(), Pawn->Run().GetStyleName(), Pawn->GetMapHash(), Pawn->Run().GetRulesHash(),
                            Pawn->Run().GetLoadoutName()};
    }

    std::vector<FZvkRunRecord> LocalSegmentedRows() const
    {
        return FZvkLocalProfile::Get().GetBoardRuns(Pawn->GetCourseId(), Pawn->Run().GetStyleName(), Pawn->GetMapHash(),
                                                    Pawn->Run().GetRulesHash(), Pawn->Run().GetLoadoutName(), true);
    }
};

TEST_F(FZvkPracticeSegmentedTest, AFinishedSegmentedRunReachesTheServersSegmentedBoardWithItsTime)
{
    FZvkStandInOptions Options;
    Options.Features = {"segmented_runs"};
    FZvkStandInServer Server(Options);
    std::string Error;
    ASSERT_TRUE(Server.Listen(Error)) << Error;
    const auto StepServer = [&Server] { Server.Step(1); };
    FZvkRecordingClient Here;
    Here.Connect(Server.Port());
    ASSERT_TRUE(ZvkTickUntil(Here.Client, StepServer, [&Here] { return Here.Client.bWelcomed; }));

    RaceSegmented(Here.Client, StepServer);
    ASSERT_EQ(LocalSegmentedRows().size(), 1u) << "the local history holds it as a segmented run";
    // The tolerance is below one 8 ms tick, so a run a single tick off fails.
    EXPECT_NEAR(LocalSegmentedRows().front().seconds, ScriptRunSeconds, 1e-3);

    // Another client of the server lists the board's segmented rows.
    FZvkRecordingClient Reader;
    // From here on only Reader and the server are ticked, so the run must have left the first
    // client during the race.
    Reader.Connect(Server.Port());
    ASSERT_TRUE(ZvkTickUntil(Reader.Client, StepServer, [&Reader] { return Reader.Client.bWelcomed; }));
    const FZvkBoardKey Board = CurrentBoard();
    Reader.Client.RequestSegmentedRecords(Board);
    // The rows arrive over later ticks, hence the wait for a non-empty list.
    ASSERT_TRUE(ZvkTickUntil(Reader.Client, StepServer, [&] { return !Reader.Client.GetSegmentedRecords(Board).empty(); }));
    const std::vector<FZvkRunRecord> Rows = Reader.Client.GetSegmentedRecords(Board);
    // Exactly one row: a run posted twice would fail here.
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_NEAR(Rows.front().seconds, ScriptRunSeconds, 1e-3);
    EXPECT_EQ(Rows.front().player, "Tester");
}
