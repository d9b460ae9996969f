#pragma once

// The racers the pawn shows as figures: the other racers on the course,
// the avatars of those a spectator watches, and the landing shadows under
// them and under the player's own run.
#include "Game/Pawn/Public/RacerRecords/ZvkLobbyPlayer.h"
#include "Game/Pawn/Public/RacerRecords/ZvkRacerTracks.h"
#include "Game/Pawn/Public/ZvkViewInfo.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class AZvkRacerFigure;
class FZvkFigureHeldWeapon;
struct FZvkSurfaceTree;
class IZvkRacersShots;
struct zvk_player_state;
struct zvk_world;

namespace hv
{
class World;
}

// What the racers' figures take of the pawn's frame.
struct FZvkRacerFiguresFrame
{
    // --- The player's run, under which the own landing shadow falls ---
    hv::World* World = nullptr;
    // Null while no course is loaded.
    const zvk_world* Collision = nullptr;
    const FZvkSurfaceTree* Surfaces = nullptr;
    float WorldScale = 1.0f;
    // The figures' clock.
    double Clock = 0.0;
    // Where the run stands between its ticks, in the library's units and
    // axes, and in the engine's.
    float Origin[3] = {0.0f, 0.0f, 0.0f};
    hv::Vector3 WorldOrigin;
    // The run's state now; movers stand where it has them.
    const zvk_player_state* State = nullptr;
    float ViewYaw = 0.0f;
    // The own figure's lower body from the view yaw, while the chase camera
    // shows it.
    std::optional<double> OwnFigureBodyYaw;
    // Racing on a course: not spectating, posed or editing.
    bool bOwnShadowAllowed = false;

    // --- The other racers ---
    // Null while no server streams racers: their figures and shadows go.
    const FZvkRacerTracks* Tracks = nullptr;
    FZvkFindLobbyPlayer FindPlayer;
    // The avatars of the racers watched, else the race figures.
    bool bSpectating = false;
    // Racing: the race figures shown, else kept hidden.
    bool bShowRaceFigures = false;
    // Neither posed nor editing.
    bool bRacerShadowsAllowed = false;
    // Whether a roster row's course is the player's.
    std::function<bool(const FZvkLobbyPlayer&)> OnPlayersCourse;
    std::string FollowId;
    bool bChaseCamera = false;
    bool bChatBubbles = false;
    // 1 character bodies, 0 plain ones.
    uint8_t FigureKind = 1;
    // The camera, engine units.
    hv::Vector3 Camera;
    // The shots of the racers watched: ticked once their avatars stand,
    // cleared otherwise. Never null.
    IZvkRacersShots* Shots = nullptr;

    // --- Posing every figure in view ---
    // The camera's view, asked for only when a figure is to face it, as
    // most frames have none. Never empty.
    std::function<FZvkViewInfo()> View;
    float DeltaSeconds = 0.0f;
};

class IZvkRacerFigures
{
public:
    virtual ~IZvkRacerFigures() = default;

    // Once a frame after the run branch.
    virtual void Update(const FZvkRacerFiguresFrame& Frame) = 0;
    // A watched racer's avatar, and the built-in weapon it holds, where
    // its shots leave from; null for none.
    virtual AZvkRacerFigure* FindAvatar(std::string_view Id) const = 0;
    virtual const FZvkFigureHeldWeapon* FindAvatarWeapon(std::string_view Id) const = 0;
    // The other racers' figures, avatars and shadows go.
    virtual void Release() = 0;
    // The race figures go; the avatars stand in for them.
    virtual void DestroyRaceFigures() = 0;
    // The racers' shadows go; the next frame places them again.
    virtual void ClearRacerShadows() = 0;
    // End of play: the own shadow hides too.
    virtual void ReleaseAll() = 0;
};

// Shows no racer: no figure or shadow stands until the figures land.
class FZvkNullRacerFigures final : public IZvkRacerFigures
{
public:
    void Update(const FZvkRacerFiguresFrame&) override {}
    AZvkRacerFigure* FindAvatar(std::string_view) const override { return nullptr; }
    const FZvkFigureHeldWeapon* FindAvatarWeapon(std::string_view) const override { return nullptr; }
    void Release() override {}
    void DestroyRaceFigures() override {}
    void ClearRacerShadows() override {}
    void ReleaseAll() override {}
};
