#pragma once
// What the headless and the windowed game share: the switches, the scripted
// input, and the lines printed about the course and its run.
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnTickInput.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "input_script.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace halvorinth
{
constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// Set by SIGINT and SIGTERM: the run ends at the next frame.
extern std::atomic<bool> GQuit;

struct FGameSwitches
{
    hv::EngineOptions Engine;
    std::optional<zvkprogram::InputScript> Script;
    // Console lines run one a frame, headless.
    std::optional<std::vector<std::string>> ConsoleLines;
    std::vector<int64_t> Frames{8000};
    int64_t MaxFrames = 0;
    std::string ScreenshotPath;
    uint64_t QuitAfterFrames = 0;
    // Headless: where the widgets' last frame goes as its draw list's text.
    std::string WidgetDumpPath;
};

// The script's moves, buttons and angles as each tick's command.
class FScriptTickInput : public IZvkPawnTickInput
{
public:
    FScriptTickInput(zvkprogram::InputScript InScript, const float StartAngles[3]) : Script(std::move(InScript)), Cursor(Script, StartAngles) {}

    void FillCommand(uint64_t Tick, zvk_usercmd& Command) override;
    void HoldAngles(const float Angles[3]) override { Cursor.HoldAngles(Angles); }
    int64_t FrameMicroseconds() const override { return NextFrameMicroseconds; }
    // Below 0 the pawn takes the frame's own time.
    void SetNextFrame(int64_t Microseconds) { NextFrameMicroseconds = Microseconds; }
    uint64_t LastTick() const { return Script.LastTick(); }

private:
    zvkprogram::InputScript Script;
    zvkprogram::ScriptCursor Cursor;
    int64_t NextFrameMicroseconds = -1;
};

// Drives the pawn from the script, from the angles it starts with.
std::shared_ptr<FScriptTickInput> DriveByScript(AZvkPawn& Pawn, zvkprogram::InputScript Script);

// The started game's pawn, after printing its course and board best and
// hooking the run's events to the output; null (with the reason printed)
// when the start-up map or its course fails.
AZvkPawn* PreparePawn(hv::Engine& Game);

// Closes the start-up menu, which nothing draws yet, so that the game opens
// on the race. It runs before the first frame, so the player's autoexec
// finds the race and what it opens (the console) stays open.
void LeaveMenu(AZvkPawn& Pawn);

// The result line of a scripted run; ExitOk when it finished.
int ReportScriptedRun(const AZvkPawn& Pawn);
}
