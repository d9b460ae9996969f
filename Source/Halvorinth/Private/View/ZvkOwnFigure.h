#pragma once
// The player's own racer figure in third person, hidden while the camera is
// inside or at the player's box.
#include "ZvkMath.h"
#include "ZvkObject.h"

#include "zvk.h"

class AZvkPawn;
class AZvkRacerFigure;
struct FZvkFigureMotionSample;

// The figure's sample from the player's state: engine units and axes, the
// engine's yaw and pitch, the ground and crouch straight from the simulation.
FZvkFigureMotionSample ZvkOwnFigureSample(const hv::Vector3& WorldOrigin, const zvk_player_state& State, float ViewPitch, float ViewYaw,
                                          float WorldScale);

class FZvkOwnFigure
{
public:
    explicit FZvkOwnFigure(AZvkPawn& InPawn) : Pawn(InPawn) {}

    // Origin and camera in the library's units and axes.
    void Update(const hv::Vector3& Origin, const zvk_player_state& State, const hv::Vector3& Camera);
    void Release();
    AZvkRacerFigure* GetFigure() const { return Figure.Get(); }
    bool IsShown() const;

private:
    void Spawn();

    AZvkPawn& Pawn;
    hv::Handle<AZvkRacerFigure> Figure;
    bool bCameraClear = false;
};
