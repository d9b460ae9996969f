#pragma once

#include "Platform/Public/World/ZvkMath.h"
#include "zvk.h"

class AZvkGhostFigure;

// One frame of the personal-best ghost, engine space.
struct FZvkGhostFrame
{
    hv::Vector3 Position;
    hv::Rotator Rotation;
    hv::Vector3 Velocity;
    bool bOnGround = false;
    bool bCrouched = false;
    // The replay's movement state at the frame; null for the still life.
    const zvk_player_state* State = nullptr;
};

// What the ghost figure does with a frame beyond standing where it is put:
// its body's motion, its weapon events and its fading near the camera.
class IZvkGhostFigureFrames
{
public:
    virtual ~IZvkGhostFigureFrames() = default;
    virtual void ApplyFrame(AZvkGhostFigure& Ghost, const FZvkGhostFrame& Frame) = 0;
    virtual void UpdateViewFade(AZvkGhostFigure& Ghost, const hv::Vector3& CameraLocation) = 0;
    // The events of the ticks up to the state's, each TickSeconds long.
    virtual void PlayWeaponEventsTo(AZvkGhostFigure& Ghost, const zvk_player_state& State, double TickSeconds) = 0;
    virtual void SeekWeaponEvents(AZvkGhostFigure& Ghost, double Seconds) = 0;
    virtual void ResetWeaponEvents(AZvkGhostFigure& Ghost) = 0;
};

// Does nothing: the stand-in figure only stands and turns where the frame
// puts it until the ghost figures land.
class FZvkNullGhostFigureFrames final : public IZvkGhostFigureFrames
{
public:
    void ApplyFrame(AZvkGhostFigure&, const FZvkGhostFrame&) override {}
    void UpdateViewFade(AZvkGhostFigure&, const hv::Vector3&) override {}
    void PlayWeaponEventsTo(AZvkGhostFigure&, const zvk_player_state&, double) override {}
    void SeekWeaponEvents(AZvkGhostFigure&, double) override {}
    void ResetWeaponEvents(AZvkGhostFigure&) override {}
};
