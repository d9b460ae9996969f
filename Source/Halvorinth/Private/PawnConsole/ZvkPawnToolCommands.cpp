#include "FigureCrowd/ZvkFigureCrowdCommands.h"
#include "GhostTrails/ZvkRunCompanions.h"
#include "Pawn/ZvkPawn.h"

#include <string>

// The reflected tool commands: each runs as its console word does, so a
// line typed at the console and a call of the reflected function agree.

namespace
{
std::string Words(std::initializer_list<std::string> Parts)
{
    std::string Line;
    for (const std::string& Part : Parts)
        Line += (Line.empty() ? "" : " ") + Part;
    return Line;
}
}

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
    ZvkRunCrowdCommand(*this, "figurecrowd", Words({std::to_string(Count), std::to_string(Layout), std::to_string(bPark)}));
}

void AZvkPawn::figurepose(int32_t Mode, int32_t View)
{
    ZvkRunCrowdCommand(*this, "figurepose", Words({std::to_string(Mode), std::to_string(View)}));
}

void AZvkPawn::suitlineup(int32_t View, const std::string& Colors)
{
    ZvkRunCrowdCommand(*this, "suitlineup", Words({std::to_string(View), Colors}));
}
