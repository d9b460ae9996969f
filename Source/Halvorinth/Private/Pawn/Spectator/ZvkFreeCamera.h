#pragma once

#include "Game/Pawn/Public/RacerRecords/ZvkLobbyPlayer.h"
#include "Platform/Public/World/ZvkMath.h"

#include <span>
#include <string>
#include <string_view>

struct zvk_world;
struct zvk_player_state;

// The spectator's flying camera, in library units.
struct FZvkFreeCameraState
{
    hv::Vector3 Position;
    hv::Vector3 Velocity;
};

// The box the camera may fly in: the course's brushes less 10 on each side.
struct FZvkFreeCameraBounds
{
    hv::Vector3 Min;
    hv::Vector3 Max;
    bool bValid = false;
};

FZvkFreeCameraBounds ZvkFreeCameraBoundsOf(const zvk_world* World);

// Whether the camera's box of 10 each way at Position sits in solid, movers
// placed as MoverState has them.
bool ZvkFreeCameraInSolid(const zvk_world* World, const zvk_player_state* MoverState, const hv::Vector3& Position);

// One frame of flight toward Wish (clamped to length 1) times Speed: the
// frame is spent in steps of at most 8 ms, accelerating to full speed in
// 0.18 s and stopping in 0.14 s, sliding along what the box of 10 each
// way meets and kept inside the bounds.
void ZvkFreeCameraMove(FZvkFreeCameraState& Camera, const hv::Vector3& Wish, float Speed, float DeltaSeconds, const zvk_world* World,
                       const zvk_player_state* MoverState, const FZvkFreeCameraBounds& Bounds);

// The racer to follow after Current: the next candidate in roster order
// (neither spectating, live-hidden nor the player), wrapping; the first
// when Current is none of them; empty when nobody races.
std::string ZvkNextFollowTarget(std::span<const FZvkLobbyPlayer> Roster, std::string_view OwnId, std::string_view Current);

// The racer that follow with a name means, among the same candidates: the
// first whose plain name (colour codes gone, trimmed, ASCII case ignored)
// is the name, else the first whose plain name starts with it; null for
// none and for an empty name.
const FZvkLobbyPlayer* ZvkFollowTargetNamed(std::span<const FZvkLobbyPlayer> Roster, std::string_view OwnId, std::string_view Name);
