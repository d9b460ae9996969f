#pragma once

#include "Game/Pawn/Public/ZvkMotionFlags.h"
#include "zvk.h"

#include <cstdint>

// The first-person weapon's bob and landing kick.
struct FZvkViewBob
{
    int32_t BobPhase = 0;
    float Speed = 0.0f;
    float LastVerticalSpeed = 0.0f;
    float SinceLanding = 1.0f;
    float LandingKick = 0.0f;
    bool bPrimed = false;
    bool bWasGrounded = false;
};

// The racer's motion as the pawn's readers take it after every tick: the
// lobby state line's marks, the own figure's marks (each reader clears its
// own) and the first-person weapon's sway.
class FZvkPawnMotion
{
public:
    // Both readers' marks after a tick the racer ran.
    void NoteTick(const zvk_player_state& State);
    FZvkMotionFlags& Lobby() { return LobbyMarks; }
    const FZvkMotionFlags& Lobby() const { return LobbyMarks; }
    FZvkMotionFlags& Figure() { return FigureMarks; }
    const FZvkMotionFlags& Figure() const { return FigureMarks; }
    FZvkViewBob& Viewmodel() { return ViewmodelSway; }
    const FZvkViewBob& Viewmodel() const { return ViewmodelSway; }

private:
    FZvkMotionFlags LobbyMarks;
    FZvkMotionFlags FigureMarks;
    FZvkViewBob ViewmodelSway;
};
