#pragma once

// What the figures do in the pawn's frame: the ghosts, the run's companions
// (the personal-best ghost and its trail, the boost trail, the neon sky and
// the mirror under the racer), the scene the figure commands fill (the crowd,
// the group picture and the suit lineup), the player's own figure and the
// other racers' figures.
#include "Game/Pawn/Public/ZvkViewInfo.h"
#include "Platform/Public/Objects/ZvkObject.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class AZvkGhostFigure;
class AZvkRacerFigure;
class IZvkOwnFigure;
class IZvkRacerFigures;
struct FZvkGhostAppearance;

namespace hv
{
class Actor;
class ProceduralMeshComponent;
class World;
}

// The ghosts the pawn holds, as the figures make them when play begins.
struct FZvkPawnGhosts
{
    hv::Handle<AZvkGhostFigure> Ghost;
    // The personal-best ghost's ribbon trail.
    hv::ProceduralMeshComponent* GhostTrail = nullptr;
    hv::Handle<AZvkGhostFigure> RecordGhost;
};

class IZvkPawnFigures
{
public:
    virtual ~IZvkPawnFigures() = default;

    // When play begins: the personal-best ghost, in the look stored with
    // its best run, and the record ghost, both hidden until they play.
    virtual FZvkPawnGhosts MakeGhosts(hv::World& Where, float WorldScale, const FZvkGhostAppearance& Appearance) = 0;
    // A new best run, or the board's: the ghost takes the look stored with it.
    virtual void SetGhostAppearance(const hv::Handle<AZvkGhostFigure>& Ghost, const FZvkGhostAppearance& Appearance) = 0;
    // Where a ghost stands; nothing without one.
    virtual std::optional<hv::Vector3> GetGhostLocation(const hv::Handle<AZvkGhostFigure>& Ghost) const = 0;

    // Once a frame after the run's step and the view's placement, at the
    // world's time: the ghost, the boost trail and the mirror keep up, and
    // the crowd moves to its scripted places.
    virtual void UpdateAfterRunStep(double Now) = 0;
    // Once a frame: the sky round the camera in the course's palette.
    virtual void UpdateSky() = 0;
    virtual void UpdateMirrorCapture() = 0;
    // The ghost's replay stops: the ghost hides and its trail empties.
    virtual void HideGhost(const hv::Handle<AZvkGhostFigure>& Ghost) = 0;
    // Nothing drawn for undone ticks stays in either trail.
    virtual void ClearTrails() = 0;
    // ghostpose: the still life on (non-zero), crouched at 2.
    virtual void SetGhostPose(int32_t bOn) = 0;
    // The sky's actor once found; null before.
    virtual hv::Actor* GetSkyActor() const = 0;

    // figurecrowd, figurepose and suitlineup; false for other words.
    virtual bool RunCommand(const std::string& Name, const std::string& Rest) = 0;
    // A group picture or lineup stands.
    virtual bool IsPictureUp() const = 0;
    virtual std::vector<hv::Actor*> GetCrowdFigures() const = 0;
    // Once a frame: the given racers' figures and the scene's fit their
    // outlines to the camera, whose view is asked for only when there is
    // a figure to face it.
    virtual void FaceToward(const std::function<FZvkViewInfo()>& ViewOf, std::vector<AZvkRacerFigure*> RacerFigures) = 0;
    void FaceToward(const FZvkViewInfo& View, std::vector<AZvkRacerFigure*> RacerFigures)
    {
        FaceToward([&View] { return View; }, std::move(RacerFigures));
    }
    // Once a frame: the ghosts, the given remote racers' figures and the
    // crowd are posed within the frame's budget.
    virtual void PoseInView(std::span<AZvkRacerFigure* const> RemoteFigures, double DeltaSeconds) = 0;

    // The player's own figure for a chase view to show; null for none.
    virtual std::shared_ptr<IZvkOwnFigure> MakeOwnFigure() = 0;
    // The other racers' figures and the landing shadows, for the pawn's
    // racers to drive; null for none.
    virtual std::shared_ptr<IZvkRacerFigures> MakeRacerFigures() = 0;
};

// Does nothing: no figure stands with the pawn until the figures land.
class FZvkNullPawnFigures : public IZvkPawnFigures
{
public:
    FZvkPawnGhosts MakeGhosts(hv::World&, float, const FZvkGhostAppearance&) override { return {}; }
    void SetGhostAppearance(const hv::Handle<AZvkGhostFigure>&, const FZvkGhostAppearance&) override {}
    std::optional<hv::Vector3> GetGhostLocation(const hv::Handle<AZvkGhostFigure>&) const override { return std::nullopt; }
    void UpdateAfterRunStep(double) override {}
    void UpdateSky() override {}
    void UpdateMirrorCapture() override {}
    void HideGhost(const hv::Handle<AZvkGhostFigure>&) override {}
    void ClearTrails() override {}
    void SetGhostPose(int32_t) override {}
    hv::Actor* GetSkyActor() const override { return nullptr; }
    bool RunCommand(const std::string&, const std::string&) override { return false; }
    bool IsPictureUp() const override { return false; }
    std::vector<hv::Actor*> GetCrowdFigures() const override { return {}; }
    using IZvkPawnFigures::FaceToward;
    void FaceToward(const std::function<FZvkViewInfo()>&, std::vector<AZvkRacerFigure*>) override {}
    void PoseInView(std::span<AZvkRacerFigure* const>, double) override {}
    std::shared_ptr<IZvkOwnFigure> MakeOwnFigure() override { return nullptr; }
    std::shared_ptr<IZvkRacerFigures> MakeRacerFigures() override { return nullptr; }
};
