#pragma once

// The player's own racer figure as the chase view shows it: in third
// person, and in first person in the original look for mirrors and portals.
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

class AZvkRacerFigure;
struct FZvkMotionFlags;
struct zvk_player_state;

namespace hv
{
class World;
}

// What the chase view hands the own figure each frame.
struct FZvkOwnFigureFrame
{
    // Where the figure is made the first time.
    hv::World* World = nullptr;
    float WorldScale = 1.0f;
    // The library's units and axes.
    hv::Vector3 Origin;
    hv::Vector3 Camera;
    // The origin in the engine's.
    hv::Vector3 WorldOrigin;
    const zvk_player_state* State = nullptr;
    // The view's angles in the engine's degrees.
    float ViewPitch = 0.0f;
    float ViewYaw = 0.0f;
    // The figures' clock.
    double Clock = 0.0;
    // The marks the ticks since the last frame left; the figure takes them.
    FZvkMotionFlags* Marks = nullptr;
    // Drawn by scene captures alone, and never hidden by the camera.
    bool bMirrorOnly = false;
};

class IZvkOwnFigure
{
public:
    virtual ~IZvkOwnFigure() = default;

    // Made the first time it is needed.
    virtual void Update(const FZvkOwnFigureFrame& Frame) = 0;
    virtual void Release() = 0;
    // Null while none stands.
    virtual AZvkRacerFigure* GetFigure() const = 0;
    // The figure's lower body from the view yaw, engine degrees; 0 without it.
    virtual double GetBodyYawOffset() const = 0;
    virtual bool IsShown() const = 0;
};

// Shows nothing: no own figure stands until the figures land.
class FZvkNullOwnFigure final : public IZvkOwnFigure
{
public:
    void Update(const FZvkOwnFigureFrame&) override {}
    void Release() override {}
    AZvkRacerFigure* GetFigure() const override { return nullptr; }
    double GetBodyYawOffset() const override { return 0.0; }
    bool IsShown() const override { return false; }
};
