#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkConsoleExecute.h"
#include "Game/Pawn/Commands/ZvkPawnCommands.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPhotoTools.h"

#include <string>

// The tool words as the pawn's reflected functions give them: each runs as
// its console word does, so a line typed at the console and a call of the
// reflected function agree.

void FZvkPawnCommands::GhostPose(int32_t bOn)
{
    Pawn.Figures->SetGhostPose(bOn);
}

void FZvkPawnCommands::FigureCrowd(int32_t Count, int32_t Layout, int32_t bPark)
{
    Pawn.RefreshRaceView();
    Pawn.Figures->RunCommand("figurecrowd", ZvkJoinWords({std::to_string(Count), std::to_string(Layout), std::to_string(bPark)}, " "));
}

void FZvkPawnCommands::FigurePose(int32_t Mode, int32_t View)
{
    Pawn.RefreshRaceView();
    Pawn.Figures->RunCommand("figurepose", ZvkJoinWords({std::to_string(Mode), std::to_string(View)}, " "));
}

void FZvkPawnCommands::SuitLineup(int32_t View, const std::string& Colors)
{
    Pawn.RefreshRaceView();
    Pawn.Figures->RunCommand("suitlineup", ZvkJoinWords({std::to_string(View), Colors}, " "));
}

void FZvkPawnCommands::ShotCamera(float X, float Y, float Z, float Pitch, float Yaw)
{
    const float Point[3] = {X, Y, Z};
    ZvkPosePlayer(Pawn, Point, Pitch, Yaw);
}

void FZvkPawnCommands::AutoShot(float Delay, const std::string& Name)
{
    ZvkAutoShot(Pawn, Delay, Name);
}

void FZvkPawnCommands::Drive(int32_t Mode, float DelaySeconds)
{
    ZvkDrive(Pawn, Mode, DelaySeconds);
}

void FZvkPawnCommands::RunBot()
{
    ZvkRunPhotoCommand(Pawn, "runbot", {});
}

void FZvkPawnCommands::Gun(const std::string& Which)
{
    // One command, never split at separators: a name cannot smuggle in a second one.
    Pawn.GetPlayerConsole().ExecuteConsoleCommand(ZvkMakeScriptCommand("gun " + Which, EZvkCommandSource::Typed), EZvkCommandSource::Typed);
}
