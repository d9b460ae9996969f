#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <string>
#include <vector>

class AZvkPawn;
class FZvkHudCanvas;
class FZvkRemoteShotEffects;
struct zvk_player_state;
struct zvk_world;

namespace hv
{
class PlayerController;
struct SceneView;
}

// A grenade in flight: its world position and the fuse it has left.
struct FZvkLiveGrenade
{
    hv::Vector3 Position;
    double FuseMs = 0.0;
};

// The state's grenades with fuse left, bouncing ones included, in world units.
std::vector<FZvkLiveGrenade> ZvkLiveGrenades(const zvk_player_state& State, double WorldScale);

// The grenades in flight of the racer a spectator follows, with fuse left;
// none for a racer not watched.
std::vector<FZvkLiveGrenade> ZvkFollowedRacerGrenades(const FZvkRemoteShotEffects& Shots, const std::string& FollowId);

// A small bar above every grenade the camera sees, filled with the fuse
// left (red for the last quarter). Grenades behind the near limit, beyond
// 900 units, off the canvas or hidden by the course get none.
void ZvkDrawFuseBars(FZvkHudCanvas& Panels, const std::vector<FZvkLiveGrenade>& Grenades, const hv::SceneView& View, const zvk_world* World,
                     double WorldScale, bool bTrialGrenadeLook);

// The pawn's own grenades seen from the player's view; while spectating
// (no demo playing) those of the racer followed.
void ZvkDrawGrenadeFuseBars(FZvkHudCanvas& Panels, const AZvkPawn& Pawn, const hv::PlayerController* Controller);
