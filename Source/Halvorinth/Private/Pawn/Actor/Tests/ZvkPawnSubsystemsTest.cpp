/*
 * Puts counting or recording subsystems into the pawn's slots and checks which calls reach them
 * while the game runs. A subsystem is swapped in after StartGame, so its lists hold what happened
 * since then. Calls come at two rates: some once a tick, such as recorded demo frames, others once
 * a frame, such as playback time. A few subsystems also steer the pawn by their answers, like a
 * playing demo, a reloading gun or a connected lobby client.
 */
#include "ZvkPawnTestFixture.h"

#include <utility>

namespace
{
// What the pawn told the sounds, counted.
class FZvkCountingSounds final : public IZvkGameSounds
{
public:
    void LoadGameplaySounds() override {}
    void SetupMusic() override {}
    void PlayRunStart() override { ++RunStarts; }
    void PlayCheckpoint() override { ++Checkpoints; }
    void PlayRecord(uint8_t) override { ++Records; }
    void PlayRespawn() override { ++Respawns; }
    void PlayGameplaySound(const std::string&, float) override {}
    // Called once a tick, unlike Tick below, which comes once a frame; the race test checks both
    // counts.
    void UpdateMovement(const zvk_player_state&) override { ++MovementUpdates; }
    void PrimeMovement() override { ++Primes; }
    void Tick(float) override { ++Frames; }

    int RunStarts = 0;
    int Checkpoints = 0;
    int Records = 0;
    int Respawns = 0;
    int MovementUpdates = 0;
    int Primes = 0;
    int Frames = 0;
};

// Every recorded demo frame; playing while told to.
class FZvkRecordingDemos final : public IZvkDemos
{
public:
    // The player state is left out; what stays is the tick, the timer's events and the buttons as
    // they were when the frame was recorded.
    struct FFrame
    {
        uint64_t Tick = 0;
        uint32_t TimerEvents = 0;
        uint32_t Buttons = 0;
    };

    void RecordFrame(const zvk_usercmd& Command, const zvk_player_state&, uint32_t TimerEvents, uint64_t Tick) override
    {
        Frames.push_back({Tick, TimerEvents, Command.buttons});
    }
    void RestartRecording() override { ++Restarts; }
    bool MarkSegmented() override { return false; }
    FZvkDemoSnapshot TakeSnapshot() override { return {}; }
    bool RestoreSnapshot(const FZvkDemoSnapshot&) override { return false; }
    FZvkDemoRecordingPosition GetRecordingPosition() const override { return {}; }
    bool RewindRecording(int64_t, int32_t, bool) override { return false; }
    // A test sets bPlaying by hand, and the pawn then hands its frames to TickPlayback in place of
    // the simulation.
    bool IsPlaying() const override { return bPlaying; }
    void TickPlayback(float DeltaSeconds) override { PlaybackSeconds.push_back(DeltaSeconds); }
    void PumpUploads() override {}
    void ReleaseOnEndPlay() override {}
    void StopUploads() override {}
    bool OpenFolder(std::string&) override { return false; }

    std::vector<FFrame> Frames;
    std::vector<float> PlaybackSeconds;
    int Restarts = 0;
    bool bPlaying = false;
};

// A gun that reloads on every tick.
class FZvkReloadingWeapons final : public IZvkWeapons
{
public:
    void HandleGunEvents(const zvk_usercmd&, const zvk_player_state&, uint64_t) override {}
    void HandleWeaponEvents(const zvk_player_state&) override {}
    // Answering true reports a reload in progress, which makes the pawn press use in that tick's
    // command.
    bool ReloadGun(int32_t CommandMs) override
    {
        ReloadMs.push_back(CommandMs);
        return true;
    }
    void TickEffects(float) override {}
    void UpdateDisplay(float) override {}
    void UpdateView(float) override {}
    bool IsViewmodelShown() const override { return false; }
    void ResetForRestart() override {}
    void CancelGunFire() override {}
    void DestroyViewmodels() override {}
    void LoadTrialWeapons() override {}

    std::vector<int32_t> ReloadMs;
};

// Takes the rest of the practice tools from the null form, and so overrides just the call under
// test.
class FZvkNoclipRequests final : public FZvkNullPracticeTools
{
public:
    void ToggleNoclip(int32_t bOn) override { Requests.push_back(bOn); }
    std::vector<int32_t> Requests;
};

// Notes the window calls in the order they come, since the order is part of what is checked.
class FZvkConsoleWindowCalls final : public IZvkConsoleWindow
{
public:
    void Open() override { Calls.push_back("open"); }
    void BeginClose() override { Calls.push_back("close"); }
    void ResetInput() override { Calls.push_back("reset"); }
    void FocusInput() override { Calls.push_back("focus"); }
    bool ClearLines() override
    {
        Calls.push_back("clear");
        return true;
    }
    bool IsClosing() const override { return false; }
    std::vector<std::string> Calls;
};

// A client joined to a server, noting the run it was told of.
class FZvkJoinedLobby final : public IZvkLobbyClient
{
public:
    // This answer is what makes the pawn count as online.
    bool IsConnected() const override { return true; }
    void FlushPendingReports() override {}
    bool IsRunTopActive() const override { return false; }
    void BeginRunTop(const std::string& CourseId, const std::string& Style, uint32_t MapHash, uint32_t RulesHash, const std::string& Loadout) override
    {
        // Joined by spaces, so an empty loadout leaves a space at the end of the entry.
        RunTops.push_back(CourseId + " " + Style + " " + std::to_string(MapHash) + " " + std::to_string(RulesHash) + " " + Loadout);
    }
    void NoteRunSpeed(float, bool) override {}
    void FlushRunTop() override {}
    void ClearRunTop() override { ++Clears; }

    std::vector<std::string> RunTops;
    int Clears = 0;
};

TEST(ZvkSubsystemSlot, HoldsTheNullFormUnlessASubsystemIsIn)
{
    // The slot gives a usable object even when nothing was put in, so a caller can go through it
    // with no null check.
    TZvkSubsystemSlot<IZvkDemos, FZvkNullDemos> Slot;
    EXPECT_NE(dynamic_cast<FZvkNullDemos*>(&Slot.Get()), nullptr);
    EXPECT_FALSE(Slot->IsPlaying());
    auto Own = std::make_shared<FZvkRecordingDemos>();
    Own->bPlaying = true;
    Slot.Set(Own);
    EXPECT_EQ(&Slot.Get(), Own.get());
    EXPECT_TRUE(Slot->IsPlaying());
    Slot.Set(nullptr);
    EXPECT_NE(dynamic_cast<FZvkNullDemos*>(&Slot.Get()), nullptr) << "taking a subsystem out leaves its null form";
}

class FZvkPawnSubsystemsTest : public FZvkGameTest
{
protected:
    // A new subsystem of the given kind, put into the pawn's slot.
    template <class Subsystem, class Slot>
    std::shared_ptr<Subsystem> PutIn(Slot& Into)
    {
        // The slot and the test share the object, so its counts can still be read after the slot
        // is emptied or given something else.
        auto Made = std::make_shared<Subsystem>();
        Into.Set(Made);
        return Made;
    }
};

TEST_F(FZvkPawnSubsystemsTest, TheRunReachesTheSoundsAndTheDemoTickByTick)
{
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    auto Sounds = PutIn<FZvkCountingSounds>(Pawn->Sounds);
    auto Demos = PutIn<FZvkRecordingDemos>(Pawn->Demos);
    RaceScript(ZvkFirstStepsScript);

    // The movement library alone gives the ticks of the start, the
    // checkpoints and the finish.
    const std::vector<std::string> Expected = ZvkLibraryRace(ZvkFirstStepsMap, ZvkFirstStepsScript);
    ASSERT_EQ(Expected.size(), 4u) << "a start, two checkpoints and a finish";
    ASSERT_EQ(Events, Expected);
    const uint64_t Ticks = ZvkScriptLastTick(ZvkFirstStepsScript);
    ASSERT_EQ(Demos->Frames.size(), Ticks) << "one demo frame a tick";
    std::vector<std::string> FromDemo;
    for (size_t Index = 0; Index < Demos->Frames.size(); ++Index)
    {
        const FZvkRecordingDemos::FFrame& Frame = Demos->Frames[Index];
        // Ticks count from 1 without a gap or a repeat.
        ASSERT_EQ(Frame.Tick, Index + 1);
        const std::string Tick = " tick " + std::to_string(Frame.Tick);
        // Separate tests and no else, because the events are bits and one tick may carry more than
        // one.
        if (Frame.TimerEvents & ZVK_TIMER_EV_STARTED)
            FromDemo.push_back("start" + Tick);
        if (Frame.TimerEvents & ZVK_TIMER_EV_CHECKPOINT)
            FromDemo.push_back("checkpoint" + Tick);
        if (Frame.TimerEvents & ZVK_TIMER_EV_FINISHED)
            FromDemo.push_back("finish" + Tick);
    }
    std::vector<std::string> FromLibrary;
    // Keeps the line's first word and its tick and drops the rest: "checkpoint 0: tick 512, split
    // 4.096" becomes "checkpoint tick 512". Without a comma the length asked for is larger than
    // the line, and substr stops at the end.
    for (const std::string& Line : Expected)
        FromLibrary.push_back(Line.substr(0, Line.find_first_of(" :")) + Line.substr(Line.find(" tick "), Line.find(',') - Line.find(" tick ")));
    EXPECT_EQ(FromDemo, FromLibrary);

    EXPECT_EQ(Sounds->RunStarts, 1);
    EXPECT_EQ(Sounds->Checkpoints, 2);
    // The first finish of a profile has no time to beat and still sounds as a record.
    EXPECT_EQ(Sounds->Records, 1);
    EXPECT_EQ(Sounds->Respawns, 0);
    EXPECT_EQ(Sounds->MovementUpdates, static_cast<int>(Ticks));
    EXPECT_EQ(Sounds->Frames, static_cast<int>(Ticks) + 1) << "every frame, the one that left the menu too";
}

TEST_F(FZvkPawnSubsystemsTest, AFallSoundsTheRespawnAndRestartsTheDemo)
{
    const std::string Course = "{\n\"classname\" \"worldspawn\"\n" + ZvkTestBox(-256, -256, -16, 256, 256, 0) + "}\n" +
                               ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}});
    ZvkTestWriteFile(Profile("course.map"), Course);
    StartGame(ZvkStartupMapJson(Profile("course.map")));
    ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
    auto Sounds = PutIn<FZvkCountingSounds>(Pawn->Sounds);
    auto Demos = PutIn<FZvkRecordingDemos>(Pawn->Demos);
    LeaveMenu();
    // Far below the floor, under the kill height 2,048 units beneath it.
    Pawn->Run().EditSim().current.origin[2] = -2100.0f;
    // The floor's underside is at -16, so the kill height is -16 - 2048 = -2064. The height set
    // above is 36 units lower, and one tick is enough to trigger the respawn.
    Game->Step(1, 0.008f);
    EXPECT_EQ(Sounds->Respawns, 1);
    EXPECT_EQ(Sounds->Primes, 1);
    EXPECT_EQ(Demos->Restarts, 1);
    EXPECT_TRUE(Demos->Frames.empty()) << "the tick that fell ends at the respawn";
    EXPECT_FLOAT_EQ(Pawn->Run().GetSim().current.origin[2], 24.0f);
}

TEST_F(FZvkPawnSubsystemsTest, APlayingDemoTakesTheFrameFromTheSimulation)
{
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    auto Demos = PutIn<FZvkRecordingDemos>(Pawn->Demos);
    Demos->bPlaying = true;
    ASSERT_TRUE(Game->TapKey("Escape"));
    // A frame of no length handles the key and still reaches the demo, hence the 0.0 at the head
    // of the playback list.
    Game->Step(1, 0.0f);
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the menu key closes the menu over a demo";
    Game->StepFrames({0.008f, 0.016f, 0.1f});
    EXPECT_EQ(Pawn->Run().GetSim().tick_count, 0u);
    EXPECT_EQ(Demos->PlaybackSeconds, (std::vector<float>{0.0f, 0.008f, 0.016f, 0.1f}));
    Pawn->Demos.Set(nullptr);
    // 0.016 s are two ticks. The 0.124 s the demo took are not made up for; they would have added
    // about 15 more.
    Game->Step(1, 0.016f);
    EXPECT_EQ(Pawn->Run().GetSim().tick_count, 2u) << "without the demo the simulation has the frame again";
}

TEST_F(FZvkPawnSubsystemsTest, TheGunsReloadPressesUseInEveryTick)
{
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    auto Weapons = PutIn<FZvkReloadingWeapons>(Pawn->Weapons);
    auto Demos = PutIn<FZvkRecordingDemos>(Pawn->Demos);
    LeaveMenu();
    // One frame of 0.024 s holds three ticks of 8 ms, so a reload asked for once a frame would
    // show up as one entry, not three.
    Game->Step(1, 0.024f);
    ASSERT_EQ(Pawn->Run().GetSim().tick_count, 3u);
    EXPECT_EQ(Weapons->ReloadMs, (std::vector<int32_t>{8, 8, 8}));
    ASSERT_EQ(Demos->Frames.size(), 3u);
    // The mask picks out use alone, so other buttons in the command do not matter.
    for (const FZvkRecordingDemos::FFrame& Frame : Demos->Frames)
        EXPECT_EQ(Frame.Buttons & ZVK_BUTTON_USE, static_cast<uint32_t>(ZVK_BUTTON_USE)) << "tick " << Frame.Tick;
}

TEST_F(FZvkPawnSubsystemsTest, KeysReachTheNoclipFlightAndTheConsole)
{
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    auto Practice = PutIn<FZvkNoclipRequests>(Pawn->PracticeTools);
    auto Window = PutIn<FZvkConsoleWindowCalls>(Pawn->ConsoleWindow);
    std::vector<std::string> Printed;
    Pawn->OnConsolePrinted.Add([&Printed](const std::string& Tag, const std::string& Text) { Printed.push_back(Tag + ": " + Text); });
    FZvkPreferences Preferences = FZvkLocalProfile::Get().GetPreferences();
    Preferences.SetCommandBind(hv::FZvkKey("K"), "echo hello");
    ASSERT_TRUE(FZvkLocalProfile::Get().Save(Preferences)) << FZvkLocalProfile::Get().GetLastError();
    // As applying changed preferences does: the binds become the input's mappings.
    Pawn->SetupInputActions(false);
    LeaveMenu();
    ASSERT_TRUE(Game->TapKey("N"));
    ASSERT_TRUE(Game->TapKey("K"));
    // No time passes, so the keys are handled without a tick having to run.
    Game->Step(1, 0.0f);
    EXPECT_EQ(Practice->Requests, (std::vector<int32_t>{0}));
    EXPECT_EQ(Printed, (std::vector<std::string>{"CONSOLE: hello"})) << "a key's own command runs in the player console";
    EXPECT_TRUE(Window->Calls.empty()) << "unseen while the window is closed";

    // Opening, typing and closing give one list, so the order counts: the input is reset and
    // focused again in between, and reset once more before the window starts to close.
    Pawn->ToggleConsole();
    Pawn->SubmitConsoleInput("echo typed");
    Pawn->ToggleConsole();
    EXPECT_EQ(Window->Calls, (std::vector<std::string>{"open", "focus", "reset", "focus", "reset", "close"}));
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console));
}

TEST_F(FZvkPawnSubsystemsTest, AJoinedLobbyHearsOfTheRun)
{
    StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
    EXPECT_FALSE(Pawn->IsOnline());
    auto Lobby = PutIn<FZvkJoinedLobby>(Pawn->LobbyClient);
    EXPECT_TRUE(Pawn->IsOnline());
    RaceScript(ZvkFirstStepsScript);
    // The default CPM rules hash as zvkcourse records it, and no loadout.
    const uint32_t MapHash = ZvkTestFnv1a(ZvkTestReadFile(ZvkFirstStepsMap));
    // Written out and not computed with zvk_rules_hash, so a change to the default rules or to the
    // way they are hashed fails here.
    const uint32_t CpmRulesHash = 0x7b016e4cu;
    // A single entry: checkpoints and the finish do not announce the run again.
    EXPECT_EQ(Lobby->RunTops,
              (std::vector<std::string>{"hv_first_steps CPM " + std::to_string(MapHash) + " " + std::to_string(CpmRulesHash) + " "}));
    EXPECT_EQ(Lobby->Clears, 1) << "the finish clears the run's top entry";
}
}
