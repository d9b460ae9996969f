#pragma once

// The pawn's developer commands that fill the scene with figures:
// figurecrowd (up to 64 scripted racers on their circles), figurepose (a
// group picture at the start) and suitlineup (a row of posed figures in
// given colours with a ghost at its end).
#include "Game/Figures/Public/ZvkCrowdMotion.h"
#include "Platform/Public/Objects/ZvkObject.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkMath.h"

#include <span>
#include <string>
#include <vector>

class AZvkPawn;
class AZvkRacerFigure;

// The crowd and the lineup of one pawn; each command removes both.
class FZvkFigureCrowdScene
{
public:
    void Clear();
    void SpawnCrowdFigure(AZvkPawn& Pawn, const FZvkCrowdFigure& Figure, const hv::LinearColor& Glow);
    // Moves every live crowd figure to its scripted place at WorldSeconds.
    void ApplyCrowdMotion(double WorldSeconds, float WorldScale) const;
    std::vector<AZvkRacerFigure*> LiveCrowdFigures() const;

    std::vector<hv::Handle<AZvkRacerFigure>> Figures;
    std::vector<FZvkCrowdFigure> Records;
    std::vector<hv::Handle<hv::Actor>> Lineup;
    // A group picture of view 4 keeps its lineup's outlines as posed.
    bool bLineupFrozen = false;
};

// Holds the scene on the pawn, made on the first command.
class UZvkFigureCrowdHolder : public hv::ActorComponent
{
    HV_CLASS(UZvkFigureCrowdHolder, hv::ActorComponent)

public:
    FZvkFigureCrowdScene Scene;
};

// Null until a command made it.
FZvkFigureCrowdScene* ZvkFigureCrowdSceneOf(const hv::Actor& Owner);

void ZvkFigureCrowdCommand(AZvkPawn& Pawn, int32_t Count, int32_t Layout, bool bPark);
// Mode 0 only clears; Mode 1 to 4 builds a group picture at the start.
void ZvkFigurePoseCommand(AZvkPawn& Pawn, int32_t Mode, int32_t View);
void ZvkSuitLineupCommand(AZvkPawn& Pawn, int32_t View, const std::string& Colors);
// figurecrowd, figurepose and suitlineup typed at the console; false for other words.
bool ZvkRunCrowdCommand(AZvkPawn& Pawn, const std::string& Name, const std::string& Rest);
// Once a frame, after the run's step: the crowd moves to its scripted places.
void ZvkUpdatePawnFigureCrowd(AZvkPawn& Pawn);
// The ghosts, the given remote racers' figures and the crowd, in that order.
std::vector<AZvkRacerFigure*> ZvkGatherFiguresInView(const AZvkPawn& Pawn, std::span<AZvkRacerFigure* const> RemoteFigures);
// The same into OutFigures, which keeps its room.
void ZvkGatherFiguresInView(const AZvkPawn& Pawn, std::span<AZvkRacerFigure* const> RemoteFigures, std::vector<AZvkRacerFigure*>& OutFigures);
// Once a frame: the scheduler poses every gathered figure under its budget.
void ZvkPoseFiguresInView(const AZvkPawn& Pawn, std::span<AZvkRacerFigure* const> RemoteFigures, double DeltaSeconds);
