#pragma once
// The player's own racer figure in third person, hidden while the camera is
// inside or at the player's box; in first person in the original look it is
// kept for mirrors and portals only.
#include "Platform/Public/Objects/ZvkObject.h"
#include "Platform/Public/World/ZvkMath.h"

#include "zvk.h"

class AZvkPawn;
class AZvkRacerFigure;
struct FZvkFigureMotionSample;
struct FZvkMotionFlags;

// The figure's sample from the player's state: engine units and axes, the
// engine's yaw and pitch, the ground and crouch straight from the simulation,
// and its Force Jump move.
FZvkFigureMotionSample ZvkOwnFigureSample(const hv::Vector3& WorldOrigin, const zvk_player_state& State, float ViewPitch, float ViewYaw,
                                          float WorldScale);

// What the ticks since the last frame leave for the figure: on the ground
// or surfing at any of them, and a jump when the jump count moved since the
// last frame (LastJumpCount, -1 before the first). The marks are cleared.
void ZvkTakeOwnFigureMotion(FZvkFigureMotionSample& Sample, FZvkMotionFlags& Marks, int32_t& LastJumpCount);

// Racing in the original look of a course, seen by the player: the own
// figure stays in first person too, for mirrors and portals.
bool ZvkIsOriginalLookRaceView(const AZvkPawn& Pawn);

// Every part of the figure drawn by the main view as well as by scene
// captures, or by the captures alone. Parts come and go with the held
// weapon, so this is set again whenever they may have changed.
void ZvkDrawFigureInMainPass(AZvkRacerFigure& Figure, bool bMainPass);

class FZvkOwnFigure
{
public:
    explicit FZvkOwnFigure(AZvkPawn& InPawn) : Pawn(InPawn) {}

    // Origin and camera in the library's units and axes. Mirror-only, the
    // figure is drawn by scene captures alone and the camera never hides it.
    void Update(const hv::Vector3& Origin, const zvk_player_state& State, const hv::Vector3& Camera, bool bMirrorOnly);
    void Release();
    AZvkRacerFigure* GetFigure() const { return Figure.Get(); }
    // The figure's lower body from the view yaw, engine degrees; 0 without it.
    double GetBodyYawOffset() const;
    bool IsShown() const;

private:
    void Spawn();

    AZvkPawn& Pawn;
    hv::Handle<AZvkRacerFigure> Figure;
    bool bCameraClear = false;
    int32_t LastJumpCount = -1;
};
