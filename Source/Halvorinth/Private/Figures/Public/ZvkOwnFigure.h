#pragma once
// The player's own racer figure in third person, hidden while the camera is
// inside or at the player's box; in first person in the original look it is
// kept for mirrors and portals only.
#include "Game/Figures/Public/Slots/ZvkOwnFigure.h"
#include "Platform/Public/Objects/ZvkObject.h"
#include "Platform/Public/World/ZvkMath.h"

#include "zvk.h"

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

// Every part of the figure drawn by the main view as well as by scene
// captures, or by the captures alone. Parts come and go with the held
// weapon, so this is set again whenever they may have changed.
void ZvkDrawFigureInMainPass(AZvkRacerFigure& Figure, bool bMainPass);

class FZvkOwnFigure final : public IZvkOwnFigure
{
public:
    void Update(const FZvkOwnFigureFrame& Frame) override;
    void Release() override;
    AZvkRacerFigure* GetFigure() const override { return Figure.Get(); }
    double GetBodyYawOffset() const override;
    bool IsShown() const override;

private:
    void Spawn(const FZvkOwnFigureFrame& Frame);

    hv::Handle<AZvkRacerFigure> Figure;
    bool bCameraClear = false;
    int32_t LastJumpCount = -1;
};
