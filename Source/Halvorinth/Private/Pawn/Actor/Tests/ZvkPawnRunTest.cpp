/*
 * Races scripted input through the whole game and checks what the pawn's run makes of it: times
 * and events, the personal best and its replay on disk, the finish feed, the notices, and the
 * cases where a run stops counting. The usual path is StartGame, then a script as tick input, then
 * frames stepped by hand, with 0.008 s making one tick. The movement library's own race of the
 * same script is the yardstick for times and events. The profile folder outlives a second
 * StartGame within a test, which is how a restart is played out.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "Game/Profile/Public/ZvkGhostAppearance.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkNumberText.h"

#include <algorithm>
#include <cstdio>

namespace
{
// First Steps driven straight down the first stretch: slower than the script.
std::vector<FZvkScriptRange> SlowFirstSteps()
{
    // Swaps the second stretch, ticks 21 to 100, and keeps the rest of the script, so the run
    // still finishes but later. Tests race this first when they need a best that the plain script
    // can beat.
    std::vector<FZvkScriptRange> Script = ZvkFirstStepsScript;
    Script[1] = {21, 100, 127, 0, true, NAN, NAN};
    return Script;
}

// Out of the start volume, then standing still for the rest of the ticks.
std::vector<FZvkScriptRange> StartAndStand(uint64_t LastTick)
{
    // The first two ranges carry the player out and start the timer. From tick 101 to LastTick the
    // idle range holds, so the timer runs on without a finish.
    return {ZvkFirstStepsScript[0], ZvkFirstStepsScript[1], {101, LastTick, 0, 0, false, NAN, NAN}};
}

// Gives -1 when no line reports a finish, which tells a missing finish from a time. A time of
// 12.345 gives 12 * 1000 + 345 = 12345.
double FinishMs(const std::vector<std::string>& Lines)
{
    for (const std::string& Line : Lines)
    {
        unsigned long long Tick = 0;
        long long Seconds = 0, Ms = 0;
        if (std::sscanf(Line.c_str(), "finish: tick %llu, time %lld.%lld", &Tick, &Seconds, &Ms) == 3)
            return static_cast<double>(Seconds * 1000 + Ms);
    }
    return -1.0;
}

// A missing folder gives an empty list, so a test can ask before anything was filed.
std::vector<std::string> NamesIn(const std::string& Folder)
{
    std::vector<std::string> Names;
    if (std::filesystem::is_directory(Folder))
        for (const auto& Entry : std::filesystem::directory_iterator(Folder))
            Names.push_back(Entry.path().filename().string());
    // directory_iterator promises no order, and tests compare the list whole or pick names by
    // index.
    std::sort(Names.begin(), Names.end());
    return Names;
}

class FZvkPawnRunTest : public FZvkGameTest
{
protected:
    // Builds the expected file name from the map file's own hash and the run's rules hash, eight
    // hex digits each: 0x1a would be written 0000001a. It needs a started game, because the rules
    // hash is asked of the pawn.
    std::string ReplayPath() const
    {
        char Name[64];
        std::snprintf(Name, sizeof Name, "best_%08x_%08x.zvkr", ZvkTestFnv1a(ZvkTestReadFile(ZvkFirstStepsMap)),
                      Pawn->Run().GetRulesHash());
        return Profile("replays/") + Name;
    }

    std::vector<std::string> NoticesTagged(const std::string& Tag) const
    {
        std::vector<std::string> Texts;
        for (const FZvkNotice& Notice : Pawn->GetNotices())
            if (Notice.Tag == Tag)
                Texts.push_back(Notice.Text);
        return Texts;
    }

    // Runs the script again from a fresh start of the course; the tuning is
    // applied again at the given tick when one is given.
    void RaceAgain(const std::vector<FZvkScriptRange>& Script, uint64_t RetuneTick = 0)
    {
        Events.clear();
        Pawn->Run().ResetRun();
        Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(Script, Pawn->View().Yaw()));
        // Counts on ResetRun taking tick_count back: at or past the script's last tick the loop
        // would end without a single frame.
        while (Pawn->Run().GetSim().tick_count < ZvkScriptLastTick(Script))
        {
            Game->Step(1, 0.008f);
            // Checked after the step, when tick_count is at least 1, so the default RetuneTick of
            // 0 does not match.
            if (Pawn->Run().GetSim().tick_count == RetuneTick)
                Pawn->Run().RebuildRules();
        }
    }
};

TEST_F(FZvkPawnRunTest, TheGameRacesTheBundledCourseAsTheLibraryAloneDoes)
{
    const std::vector<std::string> Library = ZvkLibraryRace(ZvkFirstStepsMap, ZvkFirstStepsScript);
    ASSERT_EQ(Library.size(), 4u) << "start, two checkpoints, finish";
    StartGame();
    EXPECT_EQ(Level->MapFile, "Content/Courses/hv_first_steps.map") << "the start-up map's course stays: the profile's last course is not here";
    RaceScript(ZvkFirstStepsScript);
    EXPECT_EQ(Events, Library);

    // The same race cut into uneven frames must give the same events. The 0.25 s frame is worth
    // about 31 ticks, more than one frame runs, so some are dropped and the dropped count rises;
    // the second set of frames stays free of that.
    for (const std::vector<float>& Frames : {std::vector<float>{0.25f, 0.003f, 1.0f / 64.0f}, std::vector<float>{0.0f, 0.017f}})
    {
        StartGame();
        Events.clear();
        RaceScript(ZvkFirstStepsScript, Frames);
        EXPECT_EQ(Events, Library) << "frames of " << Frames[0] << " s first";
        EXPECT_EQ(Pawn->Run().GetSim().dropped_ticks > 0, Frames[0] == 0.25f);
    }
}

TEST_F(FZvkPawnRunTest, AFirstFinishFilesThePersonalBestThatARestartFindsAgain)
{
    const double WantMs = FinishMs(ZvkLibraryRace(ZvkFirstStepsMap, ZvkFirstStepsScript));
    ASSERT_GT(WantMs, 0.0);
    StartGame();
    EXPECT_FALSE(Pawn->Run().HasBest());
    RaceScript(ZvkFirstStepsScript);
    const float Seconds = static_cast<float>(WantMs) * 0.001f;
    ASSERT_NEAR(Pawn->Run().GetBoardBestSeconds(), Seconds, 0.0006f);
    ASSERT_EQ(Pawn->Run().GetBoardBestSplits().size(), 2u);
    EXPECT_TRUE(Pawn->Run().IsBestReplayLoaded());
    EXPECT_NEAR(Pawn->Run().GetBestReplaySeconds(), Pawn->Run().GetBoardBestSeconds(), 1e-6f);
    EXPECT_EQ(Pawn->Run().GetSplitNotice().CheckpointIndex, -1) << "the finish tile";
    EXPECT_TRUE(NoticesTagged("SYSTEM").empty()) << "a counted finish is no practice";

    const std::string Replay = ReplayPath();
    EXPECT_EQ(NamesIn(Profile("replays")), (std::vector<std::string>{hv::ZvkPathFileName(Replay), hv::ZvkPathFileName(Replay) + ".appearance.json"}))
        << "written beside the target and renamed onto it, nothing left over";
    // Best splits are written on worker threads.
    ASSERT_TRUE(FZvkLocalProfile::Get().WaitForBestSplitWrites());
    // A second profile object on the same folder sees what reached the disk, not what the running
    // game holds in memory.
    FZvkLocalProfile Stored(ProfileDir);
    Stored.Load();
    const std::vector<FZvkRunRecord> Rows = Stored.GetBoardRuns("hv_first_steps", "CPM", ZvkTestFnv1a(ZvkTestReadFile(ZvkFirstStepsMap)),
                                                                Pawn->Run().GetRulesHash(), "", false);
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_NEAR(Rows[0].seconds, Seconds, 1e-6);
    ASSERT_EQ(Rows[0].splits.size(), 2u);
    for (size_t Index = 0; Index < 2; ++Index)
        EXPECT_NEAR(Rows[0].splits[Index], Pawn->Run().GetBoardBestSplits()[Index], 1e-6) << Index;
    const std::vector<double> StoredSplits = Stored.FindBestSplits("hv_first_steps", "CPM", Rows[0].mapHash, Rows[0].rulesHash, "", false);
    ASSERT_EQ(StoredSplits.size(), 2u);
    for (size_t Index = 0; Index < 2; ++Index)
        EXPECT_NEAR(StoredSplits[Index], Pawn->Run().GetBoardBestSplits()[Index], 1e-6) << Index;
    const FZvkGhostAppearance Appearance = ZvkLoadGhostAppearance(Replay);
    EXPECT_EQ(Appearance.Character, "relay");
    EXPECT_EQ(Appearance.Gun, -1);

    StartGame();
    EXPECT_NEAR(Pawn->Run().GetBoardBestSeconds(), Seconds, 1e-6f) << "the restart reads the history";
    EXPECT_TRUE(Pawn->Run().IsBestReplayLoaded()) << "and the replay";
    EXPECT_GT(Pawn->Run().GetBestReplay().command_count, 0u);
    const std::string Before = ZvkTestReadFile(Replay);
    RaceScript(ZvkFirstStepsScript);
    EXPECT_EQ(ZvkTestReadFile(Replay), Before) << "an equal time is no new best";
    EXPECT_EQ(NamesIn(Profile("replays")).size(), 2u);
    // Loaded again, because Stored holds the history as it was at its last load. Both finishes are
    // in the history, although only the first became the best.
    Stored.Load();
    EXPECT_EQ(Stored.GetBoardRuns("hv_first_steps", "CPM", Rows[0].mapHash, Rows[0].rulesHash, "", false).size(), 2u);
}

TEST_F(FZvkPawnRunTest, TheGhostRacesTheFiledBestWithoutReadingItsFileBack)
{
    StartGame();
    std::string Filed;
    std::string FiledBytes;
    // Copies the bytes and then deletes the file inside the callback, so a later read by the pawn
    // would find nothing. The ghost can then only come from the replay held in memory.
    Pawn->Run().OnPersonalReplayFiled.Add([&](const std::string& Path) {
        Filed = Path;
        FiledBytes = ZvkTestReadFile(Path);
        std::filesystem::remove(Path);
    });
    RaceScript(ZvkFirstStepsScript);

    ASSERT_EQ(Filed, ReplayPath());
    ASSERT_FALSE(FiledBytes.empty());
    EXPECT_FALSE(std::filesystem::exists(Filed)) << "gone before the pawn could have read it";
    ASSERT_TRUE(Pawn->Run().IsBestReplayLoaded());
    EXPECT_NEAR(Pawn->Run().GetBestReplaySeconds(), Pawn->Run().GetBoardBestSeconds(), 1e-6f);
    EXPECT_EQ(Pawn->Run().GetBestCursor().replay, &Pawn->Run().GetBestReplay());
    const std::string Again = Profile("again.zvkr");
    char Error[256] = {0};
    ASSERT_TRUE(zvk_replay_write(&Pawn->Run().GetBestReplay(), Again.c_str(), Error, sizeof Error)) << Error;
    EXPECT_EQ(ZvkTestReadFile(Again), FiledBytes) << "the ghost's replay is the one filed";
}

TEST_F(FZvkPawnRunTest, AFasterRunReplacesTheReplayAndKeepsTheOldOne)
{
    StartGame();
    RaceScript(SlowFirstSteps());
    const float Slow = Pawn->Run().GetBoardBestSeconds();
    ASSERT_GT(Slow, 0.0f);
    const std::string Replay = ReplayPath();
    const std::string SlowBytes = ZvkTestReadFile(Replay);
    RaceAgain(ZvkFirstStepsScript);
    EXPECT_LT(Pawn->Run().GetBoardBestSeconds(), Slow);
    EXPECT_NE(ZvkTestReadFile(Replay), SlowBytes);
    const std::vector<std::string> Names = NamesIn(Profile("replays"));
    // Sorted, the four are the best replay, its .appearance.json, the .previous- copy and that
    // copy's .appearance.json, since "a" comes before "p". That is why the kept replay is at index
    // 2.
    ASSERT_EQ(Names.size(), 4u);
    const std::string Kept = Profile("replays/") + Names[2];
    EXPECT_TRUE(Names[2].starts_with(hv::ZvkPathFileName(Replay) + ".previous-")) << Names[2];
    EXPECT_EQ(Names[3], Names[2] + ".appearance.json");
    EXPECT_EQ(ZvkTestReadFile(Kept), SlowBytes) << "the replaced replay is kept";
    EXPECT_TRUE(Names[2].ends_with(".zvkr")) << "a copy is listed as a replay: " << Names[2];
    EXPECT_EQ(Names[2].size() - (hv::ZvkPathFileName(Replay) + ".previous-").size(), 32u + 5u) << "a GUID of 32 hex digits: " << Names[2];
}

TEST_F(FZvkPawnRunTest, EachBestKeptOnThisPcMakesOneFinishFeedRow)
{
    StartGame();
    RaceScript(SlowFirstSteps());
    const float Slow = Pawn->Run().GetBoardBestSeconds();
    ASSERT_EQ(Pawn->GetFinishFeed().size(), 1u);
    EXPECT_EQ(Pawn->GetFinishFeed()[0].PreviousSeconds, -1.0) << "the board's first time";
    EXPECT_EQ(Pawn->GetFinishFeed()[0].bPersonalBest, 1);
    EXPECT_EQ(Pawn->GetFinishFeed()[0].Rank, 0);
    EXPECT_EQ(Pawn->GetFinishFeed()[0].Mode, "CPM");

    RaceAgain(ZvkFirstStepsScript);
    ASSERT_EQ(Pawn->GetFinishFeed().size(), 2u);
    EXPECT_NEAR(Pawn->GetFinishFeed()[1].PreviousSeconds, Slow, 1e-6);
    EXPECT_NEAR(Pawn->GetFinishFeed()[1].Seconds, Pawn->Run().GetBoardBestSeconds(), 1e-6);

    // A third race with the same script ties the best, and only a strictly faster finish adds a
    // row.
    RaceAgain(ZvkFirstStepsScript);
    EXPECT_EQ(Pawn->GetFinishFeed().size(), 2u) << "an equal time is no personal best";
    for (const FZvkChatLine& Line : Pawn->Chat().GetChatLog())
        EXPECT_NE(Line.Kind, EZvkChatLineKind::Record) << "rank 0 rows say nothing in the chat: " << Line.Text;
}

TEST_F(FZvkPawnRunTest, AFinishUnderTheMenuIsNoticed)
{
    const double WantMs = FinishMs(ZvkLibraryRace(ZvkFirstStepsMap, ZvkFirstStepsScript));
    StartGame();
    Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(ZvkFirstStepsScript, Pawn->View().Yaw()));
    LeaveMenu();
    // At 0.008 s a frame each step is one tick, so 50 ticks run in the open and the rest of the
    // script under the menu opened next; the simulation does not pause for it.
    Game->Step(50, 0.008f);
    ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING);
    Game->TapKey("Escape");
    Game->Step(static_cast<int>(ZvkScriptLastTick(ZvkFirstStepsScript)) - 50, 0.008f);
    ASSERT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    EXPECT_EQ(NoticesTagged("RUN"), (std::vector<std::string>{"Finished under the menu: " + hv::ZvkFormatNumberFixed(WantMs / 1000.0, 3) +
                                                              " s, a personal best."}));
}

TEST_F(FZvkPawnRunTest, TenMinutesUnderTheMenuInOneStretchMakeTheRunPractice)
{
    StartGame();
    // The script's end lies far past what the test uses: two stretches of 600 s at 0.008 s a tick
    // come to 150000 ticks. The input thus cannot run out while the menu clock is being checked.
    Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(StartAndStand(5000000), Pawn->View().Yaw()));
    LeaveMenu();
    Game->Step(60, 0.008f);
    ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING);
    ASSERT_TRUE(Pawn->Run().RunCounts());

    Game->TapKey("Escape");
    // 2396 frames of 0.25 s are 599 s, one second short of the limit.
    Game->Step(2396, 0.25f);
    EXPECT_TRUE(Pawn->Run().RunCounts()) << "599 s";
    // Closed for one frame and opened again. Without a fresh clock the two stretches would add up
    // to 1198 s and the run would be practice already.
    Game->TapKey("Escape");
    Game->Step(1, 0.25f);
    Game->TapKey("Escape");
    Game->Step(2396, 0.25f);
    EXPECT_TRUE(Pawn->Run().RunCounts()) << "the menu clock starts again at every opening";
    EXPECT_TRUE(NoticesTagged("RUN").empty());
    Game->Step(4, 0.25f);
    EXPECT_FALSE(Pawn->Run().RunCounts()) << "600 s in one stretch";
    EXPECT_TRUE(Pawn->Run().IsRunTurnedToPractice());
    EXPECT_TRUE(Pawn->Run().SkipsRunReplay());
    // Ten more frames past the limit must not repeat the notice.
    Game->Step(10, 0.25f);
    EXPECT_EQ(NoticesTagged("RUN"), (std::vector<std::string>{"Run turned to practice (menu open too long). Restart to record"}));
    EXPECT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_RUNNING) << "the run goes on as practice";
    Game->TapKey("Escape");
    Game->Step(1, 0.25f);
    // Closing the menu clears the turned mark but does not win the run back: it still does not
    // count.
    EXPECT_FALSE(Pawn->Run().IsRunTurnedToPractice()) << "cleared once the menu is closed";
    EXPECT_FALSE(Pawn->Run().RunCounts());
}

TEST_F(FZvkPawnRunTest, TheMainMenuIsNoRace)
{
    StartGame();
    // 2500 frames of 0.25 s are 625 s, past the limit that turns a run under the menu into
    // practice; here no tick runs at all.
    Game->Step(2500, 0.25f);
    EXPECT_FALSE(Pawn->Run().IsRunTurnedToPractice());
    EXPECT_EQ(Pawn->Run().GetSim().tick_count, 0u);
}

TEST_F(FZvkPawnRunTest, ATuningChangeMakesTheFinishPractice)
{
    StartGame();
    Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(ZvkFirstStepsScript, Pawn->View().Yaw()));
    LeaveMenu();
    Game->Step(100, 0.008f);
    ASSERT_TRUE(Pawn->Run().RunCounts());
    // Rebuilding the rules in a running race is enough, even though the test alters nothing in the
    // tuning.
    Pawn->Run().RebuildRules();
    EXPECT_FALSE(Pawn->Run().RunCounts()) << "at once";
    Game->Step(static_cast<int>(ZvkScriptLastTick(ZvkFirstStepsScript)) - 100, 0.008f);
    ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_FINISHED);
    const std::string Practice = "Practice finish: not submitted to leaderboards.";
    EXPECT_EQ(NoticesTagged("SYSTEM"), std::vector<std::string>{Practice});
    // A negative best means none was set, and the missing folder shows that no replay was written
    // either.
    EXPECT_LT(Pawn->Run().GetBoardBestSeconds(), 0.0f);
    EXPECT_FALSE(std::filesystem::exists(Profile("replays")));

    RaceAgain(ZvkFirstStepsScript, 100);
    ASSERT_EQ(Pawn->Run().GetTimer().state, ZVK_TIMER_FINISHED);
    EXPECT_EQ(NoticesTagged("SYSTEM").size(), 1u) << "the second practice finish only prints";
    ASSERT_FALSE(Pawn->GetConsoleLines().empty());
    EXPECT_EQ(Pawn->GetConsoleLines().back(), "SYSTEM: " + Practice);
}

TEST_F(FZvkPawnRunTest, FallingFarBelowTheCourseRestartsIt)
{
    const std::string Course = "{\n\"classname\" \"worldspawn\"\n" + ZvkTestBox(-64, -64, -16, 64, 64, 0) + "}\n" +
                               ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}});
    ZvkTestWriteFile(Profile("ledge.map"), Course);
    StartGame(ZvkStartupMapJson(Profile("ledge.map")));
    // The floor's lowest point is -16 and the limit lies 2048 units below it, at -2064.
    ASSERT_FLOAT_EQ(Pawn->Run().GetKillHeight(), -16.0f - 2048.0f);
    Pawn->Input().SetTickInput(
        std::make_shared<FZvkScriptedPawnInput>(std::vector<FZvkScriptRange>{{1, 80, 127, 0, false, NAN, NAN}}, 0.0f));
    LeaveMenu();
    float Lowest = 1e9f;
    bool bBack = false;
    // The restart is recognised by one step that goes from below -1000 to above 0, which a fall
    // cannot do. Before is read ahead of the step, so Lowest keeps the depth reached and not the
    // spawn height. The cap of 1000 ticks ends the loop if no restart comes.
    for (int Tick = 0; Tick < 1000 && !bBack; ++Tick)
    {
        const float Before = Pawn->Run().GetSim().current.origin[2];
        Game->Step(1, 0.008f);
        Lowest = std::min(Lowest, Before);
        bBack = Before < -1000.0f && Pawn->Run().GetSim().current.origin[2] > 0.0f;
    }
    ASSERT_TRUE(bBack);
    // The last height seen before the restart is from the tick ahead of the crossing, so it may
    // still lie above -2064; 50 units leave room for one tick's fall.
    EXPECT_LT(Lowest, Pawn->Run().GetKillHeight() + 50.0f) << "it fell to the kill height";
    EXPECT_EQ(std::vector<float>(Pawn->Run().GetSim().current.origin, Pawn->Run().GetSim().current.origin + 3),
              (std::vector<float>{0.0f, 0.0f, 24.0f}));
    EXPECT_GT(Pawn->Run().GetSim().tick_count, 200u) << "the tick count goes on";
}

TEST_F(FZvkPawnRunTest, TheProfilesLastCourseReplacesTheStartupCourse)
{
    FZvkTestFolder Project;
    const std::string Vector = "{\n\"classname\" \"worldspawn\"\n" + ZvkTestBox(-256, -256, -16, 256, 256, 0) + "}\n" +
                               ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "5 6 24"}, {"angle", "45"}});
    ZvkTestWriteFile(Project / "Maps/hv_vector.map", Vector);
    Arguments = {"-ZvkProjectDir=" + Project.Path, "-ZvkProfileDir=" + ProfileDir};
    hv::FZvkCommandLine::SetArguments(Arguments);
    // The catalog is a shared object and may have listed another project, so it is told to look
    // again before the game starts.
    FZvkCourseCatalog::Get().MarkForRescan();
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    EXPECT_EQ(Level->MapFile, "Maps/hv_vector.map");
    EXPECT_EQ(Level->GetMapHash(), ZvkTestFnv1a(Vector));
    EXPECT_EQ(std::vector<float>(Pawn->Run().GetSpawnOrigin(), Pawn->Run().GetSpawnOrigin() + 3), (std::vector<float>{5.0f, 6.0f, 24.0f}));
    EXPECT_FLOAT_EQ(Pawn->View().Yaw(), 45.0f);
}

TEST_F(FZvkPawnRunTest, WithoutACourseThePawnStartsWhereItStands)
{
    StartGame(R"({"actors": [{"class": "/Script/Halvorinth.ZvkLevel", "name": "Level", "properties": {"MapFile": "Maps/none.map"}},
                 {"class": "/Script/Halvorinth.ZvkPawn", "name": "Player", "location": [100, 200, 300],
                  "properties": {"WorldScale": 2.0}}]})");
    EXPECT_EQ(Level->LoadedCourse.world, nullptr);
    EXPECT_EQ(Pawn->Level.Get(), Level) << "the pawn finds the level by itself";
    // The pawn's location becomes the spawn origin by dividing by WorldScale and flipping y: 100 /
    // 2 = 50, -200 / 2 = -100 and 300 / 2 = 150.
    EXPECT_EQ(std::vector<float>(Pawn->Run().GetSpawnOrigin(), Pawn->Run().GetSpawnOrigin() + 3),
              (std::vector<float>{50.0f, -100.0f, 150.0f}));
    LeaveMenu();
    Game->Step(10, 0.1f);
    EXPECT_EQ(Pawn->Run().GetSim().tick_count, 0u) << "no course, no simulation";
}
}
