/*
 * Poses the pawn at a point, takes delayed screenshots and drives the pawn in fixed patterns.
 * Typed words are split and read as numbers, then reach the same functions that the pawn's
 * reflected calls use. Posing and driving both stop the run from counting, and each ends the
 * other: a pose switches the drive off, and a starting drive leaves Posed mode.
 */
#include "Game/Pawn/Public/ZvkPhotoTools.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
constexpr float DefaultShotDelay = 3.0f;

// The word as a number, 0 when it is missing or none.
float NumberAt(const std::vector<std::string>& Given, size_t Index)
{
    if (Index >= Given.size())
        return 0.0f;
    char* End = nullptr;
    const float Value = std::strtof(Given[Index].c_str(), &End);
    // The whole word must be a number: "12abc" gives 0, and so does "1e99", which overflows to
    // infinity.
    return End && *End == '\0' && std::isfinite(Value) ? Value : 0.0f;
}
}

void ZvkPosePlayer(AZvkPawn& Pawn, const float Point[3], float Pitch, float Yaw, bool bKeepTickCount)
{
    Pawn.Run().StopRunCounting();
    // A new simulation at the point keeps the pawn's hooks.
    const float Angles[3] = {Pitch, Yaw, 0.0f};
    Pawn.Run().PoseAt(Point, Angles, bKeepTickCount);
    Pawn.View().SetPitch(Pitch);
    Pawn.View().SetYaw(Yaw);
    Pawn.View().SetPosedCameraOrigin(Point);
    Pawn.EnterMode(EZvkPawnMode::Posed);
    // A drive left active would go on steering the posed pawn.
    Pawn.Input().AutoDrive().bActive = false;
}

void ZvkAutoShot(AZvkPawn& Pawn, float Delay, const std::string& Name)
{
    hv::World* Where = Pawn.GetWorld();
    if (!Where)
        return;
    const std::string File = Name.empty() ? "hv" : Name;
    Where->GetTimerManager().SetTimer(
        &Pawn,
        [File] {
            // Runs after the function has returned, hence the copied file name and the engine
            // looked up only now.
            if (hv::Engine* Running = hv::Engine::GetRunning())
                Running->RequestScreenshot(File, true, false);
        },
        Delay > 0.0f ? Delay : DefaultShotDelay, false);
}

void ZvkDrive(AZvkPawn& Pawn, int32_t Pattern, float DelaySeconds)
{
    Pawn.Run().StopRunCounting();
    Pawn.SetFrontEndOpen(false, false);
    // Only a start can wait; pattern 0 stops at once. The timer calls back with a delay of 0, so
    // the second pass skips this branch. Without a world nothing is started.
    if (Pattern != 0 && DelaySeconds > 0.0f)
    {
        if (hv::World* Where = Pawn.GetWorld())
            Where->GetTimerManager().SetTimer(
                &Pawn,
                [&Pawn, Pattern] {
                    // Repeated because a run may have begun counting during the wait.
                    Pawn.Run().StopRunCounting();
                    Pawn.LeaveMode(EZvkPawnMode::Posed);
                    Pawn.ResetToStart();
                    ZvkDrive(Pawn, Pattern, 0.0f);
                },
                DelaySeconds, false);
        return;
    }
    FZvkAutoDrive& Drive = Pawn.Input().AutoDrive();
    Drive.bActive = Pattern != 0;
    // Pattern 2 only drops the jumps, 3 also zigzags, 4 zigzags with jumps and 5 spins; any other
    // nonzero value drives like 1.
    Drive.bNoJump = Pattern == 2 || Pattern == 3;
    Drive.bZigzag = Pattern == 3 || Pattern == 4;
    Drive.bSpin = Pattern == 5;
    Drive.BaseYaw = Pawn.View().Yaw();
    Drive.Clock = 0.0f;
    if (Pattern != 0)
        Pawn.LeaveMode(EZvkPawnMode::Posed);
    else
    {
        // Releases what the drive last held, or the pawn would keep moving and jumping.
        Pawn.Input().SetForwardAxis(0.0f);
        Pawn.Input().SetRightAxis(0.0f);
        Pawn.Input().SetHeld(EZvkHeldKey::Jump, false);
    }
}

bool ZvkRunPhotoCommand(AZvkPawn& Pawn, const std::string& Name, const std::string& Rest)
{
    // Missing words read as 0, so a bare drive stops driving and a bare autoshot uses the default
    // delay.
    const std::vector<std::string> Given = ZvkSplitAtSpace(Rest);
    if (Name == "shotcam")
    {
        const float Point[3] = {NumberAt(Given, 0), NumberAt(Given, 1), NumberAt(Given, 2)};
        ZvkPosePlayer(Pawn, Point, NumberAt(Given, 3), NumberAt(Given, 4));
    }
    else if (Name == "autoshot")
        ZvkAutoShot(Pawn, NumberAt(Given, 0), Given.size() > 1 ? Given[1] : std::string());
    else if (Name == "drive")
        ZvkDrive(Pawn, static_cast<int32_t>(NumberAt(Given, 0)), NumberAt(Given, 1));
    // runbot is kept as a word that does nothing, for the scripts that type it.
    else if (Name != "runbot")
        return false;
    return true;
}
