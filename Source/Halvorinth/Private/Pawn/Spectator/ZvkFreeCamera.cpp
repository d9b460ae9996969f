/*
 * Flies a box-shaped spectator camera through the course and picks which racer to follow.
 * ZvkFreeCameraMove cuts a frame into short steps; each one turns the velocity toward the wish,
 * slides the box along what it hits and then clamps it to the bounds. The follow functions are
 * separate from the flight and keep no state. Both draw on FollowCandidates, so stepping through
 * racers and naming one agree on who may be followed.
 */
#include "Game/Pawn/Spectator/ZvkFreeCamera.h"

#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "zvk.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr float CameraHalf = 10.0f;
constexpr uint32_t CameraMask = 3;
// Bounds the work for one step in a corner, where each slide can meet another plane; motion left
// after the fifth trace is dropped.
constexpr int MostTraces = 5;

// Lands exactly on To once it is within MaxStep, so the velocity neither overshoots nor swings
// around its target.
hv::Vector3 Toward(const hv::Vector3& From, const hv::Vector3& To, double MaxStep)
{
    const hv::Vector3 Left = To - From;
    const double Length = Left.Length();
    return Length <= MaxStep || Length <= 0.0 ? To : From + Left * (MaxStep / Length);
}

zvk_trace_result TraceBox(const zvk_world* World, const zvk_player_state* MoverState, const hv::Vector3& From, const hv::Vector3& To)
{
    const float Start[3] = {static_cast<float>(From.X), static_cast<float>(From.Y), static_cast<float>(From.Z)};
    const float End[3] = {static_cast<float>(To.X), static_cast<float>(To.Y), static_cast<float>(To.Z)};
    const float Mins[3] = {-CameraHalf, -CameraHalf, -CameraHalf};
    const float Maxs[3] = {CameraHalf, CameraHalf, CameraHalf};
    zvk_trace_result Result{};
    zvk_trace(World, &Result, Start, End, Mins, Maxs, CameraMask, MoverState, 0);
    return Result;
}

}

bool ZvkFreeCameraInSolid(const zvk_world* World, const zvk_player_state* MoverState, const hv::Vector3& Position)
{
    if (!World)
        return false;
    // A trace from a point to itself tests just the spot where the box stands.
    const zvk_trace_result Hit = TraceBox(World, MoverState, Position, Position);
    return Hit.startsolid || Hit.allsolid;
}

namespace
{
// Moves along Move, sliding on what it hits; false when it starts in solid.
bool SlideMove(FZvkFreeCameraState& Camera, hv::Vector3 Move, const zvk_world* World, const zvk_player_state* MoverState)
{
    if (!World)
    {
        Camera.Position = Camera.Position + Move;
        return true;
    }
    for (int Trace = 0; Trace < MostTraces && hv::Dot(Move, Move) > 0.0; ++Trace)
    {
        const zvk_trace_result Hit = TraceBox(World, MoverState, Camera.Position, Camera.Position + Move);
        // The position is left as it is, and the caller clears the velocity.
        if (Hit.startsolid)
            return false;
        Camera.Position = {Hit.endpos[0], Hit.endpos[1], Hit.endpos[2]};
        if (Hit.fraction >= 1.0f)
            break;
        const hv::Vector3 Normal{Hit.plane_normal[0], Hit.plane_normal[1], Hit.plane_normal[2]};
        // Only the untravelled part goes on, less its share into the plane. A Move of (10, 0, -10)
        // stopped at fraction 0.25 by a floor with normal (0, 0, 1) leaves (7.5, 0, -7.5), which
        // becomes (7.5, 0, 0). The min with 0 keeps motion away from the plane untouched.
        Move = Move * (1.0 - Hit.fraction);
        Move = Move - Normal * std::min(hv::Dot(Move, Normal), 0.0);
        // The velocity loses the same share, or speed into the surface would be carried into the
        // next step.
        Camera.Velocity = Camera.Velocity - Normal * std::min(hv::Dot(Camera.Velocity, Normal), 0.0);
    }
    return true;
}

// Stops the motion on this axis alone, so the camera can still glide along the edge of the bounds.
// A position exactly on the limit keeps its velocity.
void ClampAxis(double& Position, double& Velocity, double Min, double Max)
{
    if (Position < Min || Position > Max)
    {
        Position = std::clamp(Position, Min, Max);
        Velocity = 0.0;
    }
}
}

FZvkFreeCameraBounds ZvkFreeCameraBoundsOf(const zvk_world* World)
{
    FZvkFreeCameraBounds Bounds;
    float Mins[3];
    float Maxs[3];
    // Without a world or its bounds bValid stays false, and the flight then skips the clamping.
    if (!World || !zvk_world_bounds(World, Mins, Maxs))
        return Bounds;
    // The inset equals CameraHalf, so at the limit the box's side just meets the edge of the
    // world's bounds. The two values must change together.
    Bounds.Min = {Mins[0] + 10.0, Mins[1] + 10.0, Mins[2] + 10.0};
    Bounds.Max = {Maxs[0] - 10.0, Maxs[1] - 10.0, Maxs[2] - 10.0};
    Bounds.bValid = true;
    return Bounds;
}

void ZvkFreeCameraMove(FZvkFreeCameraState& Camera, const hv::Vector3& Wish, float Speed, float DeltaSeconds, const zvk_world* World,
                       const zvk_player_state* MoverState, const FZvkFreeCameraBounds& Bounds)
{
    const double Top = std::clamp(static_cast<double>(Speed), 1.0, 10000.0);
    const double WishLength = Wish.Length();
    // Only a wish longer than 1 is scaled down, so a diagonal is no faster, while a wish of length
    // 0.5 at speed 800 aims for 400.
    const hv::Vector3 Target = (WishLength > 1.0 ? Wish * (1.0 / WishLength) : Wish) * Top;
    const bool bMoving = std::abs(Target.X) > 0.0001 || std::abs(Target.Y) > 0.0001 || std::abs(Target.Z) > 0.0001;
    // Full speed in 0.18 s, a stop in 0.14 s.
    const double Rate = bMoving ? 5.5555553 : 7.142857;
    // A long frame counts as 0.1 s, at most 13 steps, and a negative one gives no step at all.
    double Left = std::clamp(static_cast<double>(DeltaSeconds), 0.0, 0.1);
    while (Left > 0.0)
    {
        const double Step = std::min(Left, 0.008);
        Left -= Step;
        const hv::Vector3 Before = Camera.Velocity;
        // The change is in proportion to Top, so the time to full speed is the same at any speed:
        // at 1600 a step of 0.008 s adds about 71.1.
        Camera.Velocity = Toward(Camera.Velocity, Target, Top * Rate * Step);
        // Moves by the mean of the old and new velocity, which fits a steady acceleration. From
        // rest at speed 1000 the first step reaches 44.4 and covers 44.4 * 0.5 * 0.008, about 0.18
        // units.
        if (!SlideMove(Camera, (Before + Camera.Velocity) * (0.5 * Step), World, MoverState))
            Camera.Velocity = {};
        if (Bounds.bValid)
        {
            ClampAxis(Camera.Position.X, Camera.Velocity.X, Bounds.Min.X, Bounds.Max.X);
            ClampAxis(Camera.Position.Y, Camera.Velocity.Y, Bounds.Min.Y, Bounds.Max.Y);
            ClampAxis(Camera.Position.Z, Camera.Velocity.Z, Bounds.Min.Z, Bounds.Max.Z);
        }
    }
}

namespace
{
// The racers a spectator may follow, in roster order.
std::vector<const FZvkLobbyPlayer*> FollowCandidates(std::span<const FZvkLobbyPlayer> Roster, std::string_view OwnId)
{
    std::vector<const FZvkLobbyPlayer*> Candidates;
    for (const FZvkLobbyPlayer& Player : Roster)
        if (!Player.bSpectating && !Player.bLiveHidden && Player.Id != OwnId)
            Candidates.push_back(&Player);
    return Candidates;
}

// Trims again after the codes are gone, since a code can hide a space at the edge: "^1 Al" becomes
// " Al" and then "al".
std::string FollowKey(std::string_view Name)
{
    return hv::ZvkLowerAscii(ZvkTrimSpaces(ZvkStripNameCodes(ZvkTrimSpaces(Name))));
}
}

std::string ZvkNextFollowTarget(std::span<const FZvkLobbyPlayer> Roster, std::string_view OwnId, std::string_view Current)
{
    const std::vector<const FZvkLobbyPlayer*> Candidates = FollowCandidates(Roster, OwnId);
    if (Candidates.empty())
        return {};
    // The remainder wraps the end to the start: of three candidates, index 2 leads to (2 + 1) % 3
    // = 0. A lone candidate follows itself.
    for (size_t Index = 0; Index < Candidates.size(); ++Index)
        if (Candidates[Index]->Id == Current)
            return Candidates[(Index + 1) % Candidates.size()]->Id;
    return Candidates.front()->Id;
}

const FZvkLobbyPlayer* ZvkFollowTargetNamed(std::span<const FZvkLobbyPlayer> Roster, std::string_view OwnId, std::string_view Name)
{
    const std::string Key = FollowKey(Name);
    // An empty key would count as the beginning of every name and match the first candidate.
    if (Key.empty())
        return nullptr;
    const std::vector<const FZvkLobbyPlayer*> Candidates = FollowCandidates(Roster, OwnId);
    // The whole roster is searched for a full name before beginnings count, so "al" finds "Al"
    // even when "Alina" stands earlier.
    for (const bool bWhole : {true, false})
        for (const FZvkLobbyPlayer* Candidate : Candidates)
        {
            const std::string Plain = FollowKey(Candidate->Name);
            if (bWhole ? Plain == Key : Plain.starts_with(Key))
                return Candidate;
        }
    return nullptr;
}
