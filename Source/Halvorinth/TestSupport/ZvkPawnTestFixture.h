#pragma once

// The game started headless from a start-up map, on a profile whose maps
// folder holds the bundled course. The process-wide profile store keeps the
// folder it was first made with, so every game test runs on that folder,
// emptied first.

// Sections, in order:
//   Test courses and start-up maps
//   Input scripts
//   Run event lines and the library's own race
//   The game fixture
//   Shared real maps

#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Lobby/Client/ZvkPlayerIdentity.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnTickInput.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Objects/ZvkHarness.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Services/ZvkTaskPool.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "Platform/Public/World/ZvkUnseenFrames.h"
#include "ZvkTestFolders.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// --- Test courses and start-up maps ---

inline const std::string ZvkSourceRoot = ZvkSourceRootDir();
inline const std::string ZvkFirstStepsMap = ZvkSourceRoot + "/Content/Courses/hv_first_steps.map";

// 32-bit FNV-1a over every byte: the map hash as the file format defines it.
inline uint32_t ZvkTestFnv1a(const std::string& Text)
{
    uint32_t Hash = 0x811c9dc5u;
    for (unsigned char C : Text)
    {
        Hash ^= C;
        Hash *= 16777619u;
    }
    return Hash;
}

// An axis-aligned box brush in .map form.
inline std::string ZvkTestBox(int X0, int Y0, int Z0, int X1, int Y1, int Z1, const std::string& Shader = "hv_base/floor_grey")
{
    auto Point = [](int X, int Y, int Z) { return "( " + std::to_string(X) + " " + std::to_string(Y) + " " + std::to_string(Z) + " ) "; };
    const std::string Tail = Shader + " 0 0 0 0.5 0.5 0 0 0\n";
    return "{\n" + Point(X0, Y0, Z0) + Point(X0, Y1, Z0) + Point(X0, Y0, Z1) + Tail + Point(X1, Y0, Z0) + Point(X1, Y0, Z1) + Point(X1, Y1, Z0) + Tail +
           Point(X0, Y0, Z0) + Point(X0, Y0, Z1) + Point(X1, Y0, Z0) + Tail + Point(X0, Y1, Z0) + Point(X1, Y1, Z0) + Point(X0, Y1, Z1) + Tail +
           Point(X0, Y0, Z0) + Point(X1, Y0, Z0) + Point(X0, Y1, Z0) + Tail + Point(X0, Y0, Z1) + Point(X0, Y1, Z1) + Point(X1, Y0, Z1) + Tail + "}\n";
}

// An entity block from key/value pairs and brushes.
inline std::string ZvkTestEntity(const std::vector<std::pair<std::string, std::string>>& Keys, const std::string& Brushes = "")
{
    std::string Text = "{\n";
    for (const auto& [Key, Value] : Keys)
        Text += "\"" + Key + "\" \"" + Value + "\"\n";
    return Text + Brushes + "}\n";
}

// A grey floor 8192 units square, its top at height 0, and a start.
inline std::string ZvkTestFlatCourse(const std::string& StartOrigin)
{
    return ZvkTestEntity({{"classname", "worldspawn"}}, ZvkTestBox(-4096, -4096, -16, 4096, 4096, 0)) +
           ZvkTestEntity({{"classname", "info_player_start"}, {"origin", StartOrigin}});
}

// A start-up map with the level (on MapFile) and the pawn.
inline std::string ZvkStartupMapJson(const std::string& MapFile, const std::string& PawnProperties = "")
{
    return R"({"actors": [{"class": "/Script/Halvorinth.ZvkLevel", "name": "Level", "properties": {"MapFile": ")" + MapFile +
           R"("}}, {"class": "/Script/Halvorinth.ZvkPawn", "name": "Player", "properties": {"Level": "Level")" + PawnProperties + "}}]}";
}

// --- Input scripts ---

// One line of an input script: moves and jump over a tick range, the yaw
// turned evenly from one value to another (NAN: held).
struct FZvkScriptRange
{
    uint64_t First = 0;
    uint64_t Last = 0;
    int8_t Forward = 0;
    int8_t Right = 0;
    bool bJump = false;
    float YawFrom = NAN;
    float YawTo = NAN;
};

// The bundled course's script, Content/Courses/hv_first_steps.input.
inline const std::vector<FZvkScriptRange> ZvkFirstStepsScript = {
    {1, 20, 127, 0, false, NAN, NAN},          {21, 100, 127, 127, true, 10, -20},   {101, 180, 127, -127, true, -10, 20},
    {181, 260, 127, 127, true, 10, -20},       {261, 340, 127, -127, true, -10, 20}, {341, 420, 127, 127, true, 10, -20},
    {421, 500, 127, -127, true, -10, 20},      {501, 560, 0, 0, false, NAN, NAN},
};

// The command of a tick, ranges in order; a yaw holds until a range sets it.
inline void ZvkScriptCommand(const std::vector<FZvkScriptRange>& Script, float StartYaw, uint64_t Tick, zvk_usercmd& Command)
{
    float Yaw = StartYaw;
    Command.forwardmove = Command.rightmove = Command.upmove = 0;
    Command.buttons = 0;
    for (const FZvkScriptRange& Range : Script)
    {
        if (Range.First > Tick)
            break;
        const bool bInside = Tick <= Range.Last;
        if (!std::isnan(Range.YawTo))
        {
            const double Share = Range.Last == Range.First ? 1.0 : static_cast<double>(Tick - Range.First) / static_cast<double>(Range.Last - Range.First);
            Yaw = bInside ? static_cast<float>(Range.YawFrom + (Range.YawTo - Range.YawFrom) * Share) : Range.YawTo;
        }
        if (bInside)
        {
            Command.forwardmove = Range.Forward;
            Command.rightmove = Range.Right;
            Command.buttons = Range.bJump ? ZVK_BUTTON_JUMP : 0;
        }
    }
    Command.angles[0] = 0.0f;
    Command.angles[1] = Yaw;
    Command.angles[2] = 0.0f;
}

inline uint64_t ZvkScriptLastTick(const std::vector<FZvkScriptRange>& Script)
{
    return Script.empty() ? 0 : Script.back().Last;
}

class FZvkScriptedPawnInput : public IZvkPawnTickInput
{
public:
    FZvkScriptedPawnInput(std::vector<FZvkScriptRange> InScript, float InStartYaw) : Script(std::move(InScript)), StartYaw(InStartYaw) {}
    void FillCommand(uint64_t Tick, zvk_usercmd& Command) override { ZvkScriptCommand(Script, StartYaw, Tick, Command); }
    void HoldAngles(const float Angles[3]) override { StartYaw = Angles[1]; }

private:
    std::vector<FZvkScriptRange> Script;
    float StartYaw;
};

// --- Run event lines and the library's own race ---

// A timer event as a line, the way the game program prints them.
inline std::string ZvkRunEventLine(int Kind, uint64_t Tick, int32_t Checkpoint, double Ms)
{
    const long long Rounded = std::llround(Ms);
    char Buffer[96];
    if (Kind == static_cast<int>(EZvkRunEventKind::Checkpoint))
        std::snprintf(Buffer, sizeof Buffer, "checkpoint %d: tick %llu, split %lld.%03lld", Checkpoint, static_cast<unsigned long long>(Tick),
                      Rounded / 1000, Rounded % 1000);
    else if (Kind == static_cast<int>(EZvkRunEventKind::Finish))
        std::snprintf(Buffer, sizeof Buffer, "finish: tick %llu, time %lld.%03lld", static_cast<unsigned long long>(Tick), Rounded / 1000,
                      Rounded % 1000);
    else
        std::snprintf(Buffer, sizeof Buffer, "%s: tick %llu", Kind == static_cast<int>(EZvkRunEventKind::Start) ? "start" : "reset",
                      static_cast<unsigned long long>(Tick));
    return Buffer;
}

// The course raced by the movement library alone from its first
// info_player_start, with the script's command on every tick: the timer
// events as lines.
inline std::vector<std::string> ZvkLibraryRace(const std::string& MapPath, const std::vector<FZvkScriptRange>& Script)
{
    struct FRace
    {
        zvk_sim Sim{};
        zvk_timer Timer{};
        std::vector<FZvkScriptRange> Script;
        float StartYaw = 0.0f;
        std::vector<std::string> Lines;
    };
    const std::string Text = ZvkTestReadFile(MapPath);
    zvk_course Course{};
    zvk_map Map{};
    char Error[256] = {0};
    std::vector<std::string> Lines;
    if (zvk_course_load(&Course, Text.c_str(), &Map, nullptr, nullptr, Error, sizeof Error))
    {
        auto Race = std::make_unique<FRace>();
        Race->Script = Script;
        zvk_timer_clear(&Race->Timer);
        zvk_timer_load_map(&Race->Timer, &Course, &Map);
        const zvk_map_entity* Spawn = zvk_map_find_entity(&Map, "info_player_start");
        zvk_rules Rules;
        zvk_rules_apply_tuning(&Rules, ZVK_STYLE_CPM, nullptr);
        zvk_sim_init(&Race->Sim, &Rules, Spawn->origin);
        Race->StartYaw = Spawn->yaw;
        const float Angles[3] = {0.0f, Spawn->yaw, 0.0f};
        zvk_sim_set_angles(&Race->Sim, Angles);
        Race->Sim.pre_tick = [](void* User, zvk_usercmd* Command) {
            FRace& R = *static_cast<FRace*>(User);
            ZvkScriptCommand(R.Script, R.StartYaw, R.Sim.tick_count + 1, *Command);
        };
        Race->Sim.pre_tick_user = Race.get();
        Race->Sim.post_tick = [](void* User, const zvk_usercmd*, zvk_sim* Sim, const zvk_player_state* Previous, uint64_t Tick) {
            FRace& R = *static_cast<FRace*>(User);
            int32_t Before[ZVK_TIMER_MAX_CHECKPOINTS];
            std::memcpy(Before, R.Timer.checkpoint_hit, sizeof Before);
            const uint32_t Bits = zvk_timer_update(&R.Timer, &Sim->current, Previous->origin, Tick);
            if (Bits & ZVK_TIMER_EV_STARTED)
                R.Lines.push_back(ZvkRunEventLine(static_cast<int>(EZvkRunEventKind::Start), Tick, -1, 0));
            for (int32_t Index = 0; Index < ZVK_TIMER_MAX_CHECKPOINTS && (Bits & ZVK_TIMER_EV_CHECKPOINT); ++Index)
                if (R.Timer.checkpoint_hit[Index] && !Before[Index])
                    R.Lines.push_back(ZvkRunEventLine(static_cast<int>(EZvkRunEventKind::Checkpoint), Tick, Index, zvk_timer_split(&R.Timer, Index, 8.0)));
            if (Bits & ZVK_TIMER_EV_FINISHED)
                R.Lines.push_back(ZvkRunEventLine(static_cast<int>(EZvkRunEventKind::Finish), Tick, -1, zvk_timer_elapsed(&R.Timer, Tick, 8.0)));
        };
        Race->Sim.post_tick_user = Race.get();
        while (Race->Sim.tick_count < ZvkScriptLastTick(Script))
            zvk_sim_advance(&Race->Sim, &Course, &Rules, 8000);
        Lines = Race->Lines;
    }
    zvk_map_free(&Map);
    zvk_course_free(&Course);
    return Lines;
}

// --- The game fixture ---

// A headless game's renderer: nobody sees its frames.
class FZvkUnseenTestRenderer final : public hv::NullRenderer, public hv::UnseenFrames
{
};

class FZvkGameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The project is named first: what the profile reads on its way in
        // (the emoji catalogue) comes from the project's content.
        hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + ZvkSourceRoot, "-ZvkProfileDir=" + ZvkGameTestProfile().Path});
        ProfileDir = FZvkLocalProfile::Get().GetProfileFolder();
        // The interface settings keep the folder they were first made with
        // too: made here with the profile, they share its folder.
        FZvkUiSettings::Get();
        std::filesystem::remove_all(ProfileDir);
        std::filesystem::create_directories(ProfileDir + "/maps");
        std::filesystem::copy_file(ZvkFirstStepsMap, ProfileDir + "/maps/hv_first_steps.map");
        // The game starts past its boot screen, as a scripted run does.
        Arguments = {"-ZvkProjectDir=" + ZvkSourceRoot, "-ZvkProfileDir=" + ProfileDir, "-ZvkNoBoot"};
        hv::FZvkCommandLine::SetArguments(Arguments);
        FZvkCourseCatalog::Get().MarkForRescan();
        FZvkLocalProfile::Get().Load();
        // The process's player identity is the emptied profile's: none. A
        // check that made one leaves it in memory, and the game puts it in
        // for its play.
        FZvkPlayerIdentity::Get().Load();
        SavedSweep.emplace(hv::ZvkProjectSavedDir());
    }

    void TearDown() override
    {
        StopUnseenGame();
        Game.reset();
        // What the game handed to the process-wide pool (a downloaded
        // course's note, a demo's filing) may still be writing into the
        // profile folder: it ends before the folder goes.
        if (!hv::FZvkTaskPool::Get().WaitUntilIdle(30.0))
            ADD_FAILURE() << "background work still ran 30 s after the game ended";
        // The game's weapons put their built trial meshes in the process-wide
        // registry; a later test would otherwise find the trial models there.
        hv::AssetRegistry::Get().Reset();
        // The profile store and the course catalogue belong to the process:
        // a race leaves its course in the preferences, a lobby its server's
        // courses in the catalogue. The next test finds both as this one
        // did. An earlier test's folder that the store kept is not left
        // behind.
        std::filesystem::remove_all(ProfileDir);
        if (ProfileDir == ZvkGameTestProfile().Path)
            FZvkLocalProfile::Get().Load();
        hv::FZvkCommandLine::SetArguments({});
        FZvkCourseCatalog::Get() = FZvkCourseCatalog();
        if (SavedSweep)
            SavedSweep->Sweep();
    }

    // Starts the game from the map JSON, or from the project's own
    // start-up map when none is given.
    void StartGame(const std::string& StartupMapJson = "")
    {
        StopUnseenGame();
        Game.reset();
        Game = std::make_unique<hv::Harness>(Arguments);
        hv::EngineOptions Options;
        if (StartupMapJson.empty())
            Options.StartupMapPath = "Content/Maps/Startup.json";
        else
            Options.StartupMapJson = StartupMapJson;
        Options.GameModeClass = "/Script/Halvorinth.ZvkGameMode";
        Options.ViewportClientClass = "/Script/Halvorinth.ZvkGameViewportClient";
        std::string Error;
        ASSERT_TRUE(Game->Start(Options, Error)) << Error;
        Pawn = Game->FindFirst<AZvkPawn>();
        ASSERT_NE(Pawn, nullptr);
        Level = Pawn->Level.Get();
        Pawn->OnRunEvent.Add([this](const FZvkRunEvent& Event) {
            Events.push_back(ZvkRunEventLine(static_cast<int>(Event.Kind), Event.Tick, Event.Checkpoint, Event.Milliseconds));
        });
    }

    // Starts the game from the map JSON as a headless program runs it: on a
    // renderer whose frames nobody sees, without the harness.
    void StartUnseenGame(const std::string& StartupMapJson)
    {
        StopUnseenGame();
        Game.reset();
        UnseenGame = std::make_unique<hv::Engine>();
        hv::EngineOptions Options;
        Options.StartupMapJson = StartupMapJson;
        Options.GameModeClass = "/Script/Halvorinth.ZvkGameMode";
        Options.ViewportClientClass = "/Script/Halvorinth.ZvkGameViewportClient";
        Options.RendererOverride = std::make_shared<FZvkUnseenTestRenderer>();
        std::string Error;
        ASSERT_TRUE(UnseenGame->Start(Options, Error)) << Error;
        Pawn = UnseenGame->GetWorld()->FindActor<AZvkPawn>();
        ASSERT_NE(Pawn, nullptr);
        Level = Pawn->Level.Get();
    }

    void StopUnseenGame()
    {
        if (UnseenGame)
            UnseenGame->Stop();
        UnseenGame.reset();
    }

    // Leaves the main menu with the menu key.
    void LeaveMenu()
    {
        ASSERT_TRUE(Game->TapKey("Escape"));
        Game->Step(1, 0.0f);
        ASSERT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    }

    // Drives the pawn with the script in frames of the given seconds until
    // the script's last tick has run.
    void RaceScript(const std::vector<FZvkScriptRange>& Script, const std::vector<float>& FrameTimes = {0.008f})
    {
        Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(Script, Pawn->View().Yaw()));
        LeaveMenu();
        size_t Frame = 0;
        for (int Guard = 0; Pawn->Run().GetSim().tick_count < ZvkScriptLastTick(Script) && Guard < 100000; ++Guard)
            Game->Step(1, FrameTimes[Frame++ % FrameTimes.size()]);
    }

    std::string Profile(const std::string& Name) const { return ProfileDir + "/" + Name; }

    std::string ProfileDir;
    std::vector<std::string> Arguments;
    std::optional<FZvkSavedFolderSweep> SavedSweep;
    std::unique_ptr<hv::Harness> Game;
    // The game StartUnseenGame started, when one did.
    std::unique_ptr<hv::Engine> UnseenGame;
    AZvkPawn* Pawn = nullptr;
    AZvkLevel* Level = nullptr;
    std::vector<std::string> Events;
};

// --- Shared real maps ---

// The shared folder of real maps made by other tools, beside the source
// tree (or beside its worktree folder); empty when there is none.
inline std::filesystem::path ZvkRealMapsFolder()
{
    for (const char* Relative : {"../shared/testdata/maps", "../../shared/testdata/maps"})
        if (const std::filesystem::path Folder = std::filesystem::path(ZvkSourceRoot) / Relative; std::filesystem::is_directory(Folder))
            return Folder;
    return {};
}

// The .map files of the shared real maps folder; none without it.
inline std::vector<std::filesystem::path> ZvkRealMapFiles()
{
    std::vector<std::filesystem::path> Files;
    if (const std::filesystem::path Folder = ZvkRealMapsFolder(); !Folder.empty())
        for (const auto& Entry : std::filesystem::directory_iterator(Folder))
            if (Entry.path().extension() == ".map")
                Files.push_back(Entry.path());
    std::sort(Files.begin(), Files.end());
    return Files;
}
