#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkConsoleExecute.h"
#include "Game/Figures/Public/ZvkFigureCrowdCommands.h"
#include "Game/Figures/Public/ZvkRunCompanions.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Weapons/Public/ZvkPhotoTools.h"

#include <string>

// The reflected tool commands: each runs as its console word does, so a
// line typed at the console and a call of the reflected function agree.

void AZvkPawn::ghostpose(int32_t bOn)
{
    if (FZvkRunCompanions* Companions = ZvkRunCompanionsOf(*this))
        Companions->SetGhostPose(bOn);
}

void AZvkPawn::connectlobby(const std::string& Host, int32_t Port)
{
    ConnectLobby(Host, Port);
}

void AZvkPawn::disconnectlobby()
{
    DisconnectLobby();
}

void AZvkPawn::figurecrowd(int32_t Count, int32_t Layout, int32_t bPark)
{
    RefreshRaceView();
    ZvkRunCrowdCommand(*this, "figurecrowd", ZvkJoinWords({std::to_string(Count), std::to_string(Layout), std::to_string(bPark)}, " "));
}

void AZvkPawn::figurepose(int32_t Mode, int32_t View)
{
    RefreshRaceView();
    ZvkRunCrowdCommand(*this, "figurepose", ZvkJoinWords({std::to_string(Mode), std::to_string(View)}, " "));
}

void AZvkPawn::suitlineup(int32_t View, const std::string& Colors)
{
    RefreshRaceView();
    ZvkRunCrowdCommand(*this, "suitlineup", ZvkJoinWords({std::to_string(View), Colors}, " "));
}

void AZvkPawn::shotcam(float X, float Y, float Z, float Pitch, float Yaw)
{
    const float Point[3] = {X, Y, Z};
    ZvkPosePlayer(*this, Point, Pitch, Yaw);
}

void AZvkPawn::autoshot(float Delay, const std::string& Name)
{
    ZvkAutoShot(*this, Delay, Name);
}

void AZvkPawn::drive(int32_t bOn, float DelaySec)
{
    ZvkDrive(*this, bOn, DelaySec);
}

void AZvkPawn::runbot()
{
    ZvkRunPhotoCommand(*this, "runbot", {});
}

void AZvkPawn::gun(const std::string& Which)
{
    // One command, never split at separators: a name cannot smuggle in a second one.
    GetPlayerConsole().ExecuteConsoleCommand(ZvkMakeScriptCommand("gun " + Which, EZvkCommandSource::Typed), EZvkCommandSource::Typed);
}
