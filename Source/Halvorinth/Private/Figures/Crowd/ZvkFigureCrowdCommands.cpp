/*
 * Carries out the console commands that place figures for a look, and drives the figures
 * afterwards. Each command clears the pawn's scene, kept in a holder component, takes origin and
 * collision from the race view, asks a layout function for positions in course units and spawns
 * the actors. Crowd figures are stored with a motion record and moved by ZvkUpdatePawnFigureCrowd;
 * lineup figures and ghosts get a fixed pose. ZvkPoseFiguresInView hands the race's ghosts, the
 * remote racers and the crowd to the pose scheduler.
 */
#include "Game/Figures/Public/ZvkFigureCrowdCommands.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Figures/Crowd/ZvkFigureCrowdLayout.h"
#include "Game/Figures/Crowd/ZvkFigurePicture.h"
#include "Game/Figures/Public/ZvkFigureCrowd.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPhotoTools.h"
#include "Game/Profile/Public/ZvkPlayerColor.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/World/ZvkComponentLookup.h"
#include "Platform/Public/World/ZvkUnseenFrames.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace
{
// The scheduler's clock runs well clear of zero so that never-posed (-1)
// stays apart from any real time.
constexpr double PoseClockOffset = 16777216.0;

// The sum has to stay a double: near 2^24 a double still resolves about 4 ns, while a float would
// step by two whole seconds.
double PoseClock()
{
    return hv::MonotonicSeconds() + PoseClockOffset;
}

double WorldSeconds(const AZvkPawn& Pawn)
{
    const hv::World* Where = Pawn.RaceView().World;
    return Where ? Where->GetTimeSeconds() : 0.0;
}

// Adds the holder on first use, so a command can store figures for a pawn that had none.
// ZvkFigureCrowdSceneOf looks without adding.
FZvkFigureCrowdScene& SceneOf(hv::Actor& Owner)
{
    auto* Holder = Owner.FindComponentByClass<UZvkFigureCrowdHolder>();
    if (!Holder)
        Holder = Owner.NewComponent<UZvkFigureCrowdHolder>("FigureCrowd");
    return Holder->Scene;
}

// The player's core position and yaw, or the course's spawn point.
FZvkCrowdOrigin OriginOf(const AZvkPawn& Pawn)
{
    FZvkCrowdOrigin Origin;
    const FZvkRaceView& View = Pawn.RaceView();
    const float* At = View.Simulation->current.origin;
    Origin.Position = {At[0], At[1], At[2]};
    Origin.Yaw = View.ViewYaw;
    // The course's spawn replaces the player's place, so a repeated command starts from the same
    // point wherever the player has gone. CollisionOf needs a level too, so the layouts below
    // start from the spawn.
    if (const AZvkLevel* Course = View.Level)
    {
        float Spawn[3] = {0.0f, 0.0f, 0.0f};
        float Yaw = 0.0f;
        Course->GetSpawn(Spawn, Yaw);
        Origin.Position = {Spawn[0], Spawn[1], Spawn[2]};
        Origin.Yaw = Yaw;
    }
    return Origin;
}

// Scales to world units and mirrors Y, as ZvkCrowdFigureMotion does for its samples: at scale 2
// the point (10, 20, 24) becomes (20, -40, 48).
hv::Vector3 WorldOf(const AZvkPawn& Pawn, const hv::Vector3& Core)
{
    const float At[3] = {static_cast<float>(Core.X), static_cast<float>(Core.Y), static_cast<float>(Core.Z)};
    const double Scale = Pawn.RaceView().WorldScale;
    return {At[0] * Scale, -At[1] * Scale, At[2] * Scale};
}

void ParkCamera(AZvkPawn& Pawn, const FZvkCrowdCamera& Camera)
{
    const float Point[3] = {static_cast<float>(Camera.Position.X), static_cast<float>(Camera.Position.Y), static_cast<float>(Camera.Position.Z)};
    ZvkPosePlayer(Pawn, Point, static_cast<float>(Camera.Pitch), static_cast<float>(Camera.Yaw));
}

// A figure standing at a course point with a library yaw.
FZvkFigureMotionSample PlacedAt(const AZvkPawn& Pawn, const hv::Vector3& Core, double Yaw)
{
    FZvkFigureMotionSample Sample;
    Sample.Position = WorldOf(Pawn, Core);
    // Mirroring Y reverses the sense of turning, so the yaw changes sign with it.
    Sample.Yaw = static_cast<float>(-Yaw);
    Sample.bHasFlags = 1;
    Sample.bGrounded = 1;
    return Sample;
}

// Turned 30 degrees off the line to the camera.
FZvkFigureMotionSample StandingAt(const AZvkPawn& Pawn, const hv::Vector3& Core, const hv::Vector3& Camera)
{
    // A figure at (420, 0) sees a camera at (90, 0) in direction 180 and so gets yaw 150.
    return PlacedAt(Pawn, Core, std::atan2(Camera.Y - Core.Y, Camera.X - Core.X) * 180.0 / std::numbers::pi - 30.0);
}

// A missing argument, or one that does not begin with a number, reads as 0. As first argument that
// just clears the scene for the crowd and pose commands, while the suit lineup takes it as view 0.
int32_t IntegerAt(const std::vector<std::string>& Given, size_t Index)
{
    return Index < Given.size() ? static_cast<int32_t>(std::strtol(Given[Index].c_str(), nullptr, 10)) : 0;
}

const zvk_world* CollisionOf(const AZvkPawn& Pawn)
{
    const FZvkRaceView& View = Pawn.RaceView();
    return View.World && View.Level ? View.Level->LoadedCourse.world : nullptr;
}
}

void FZvkFigureCrowdScene::Clear()
{
    // Handles whose actor has already gone are skipped. Figures and Records are emptied together
    // because they are paired by index.
    for (const hv::Handle<AZvkRacerFigure>& Figure : Figures)
        if (AZvkRacerFigure* Live = Figure.Get())
            Live->Destroy();
    for (const hv::Handle<hv::Actor>& Placed : Lineup)
        if (hv::Actor* Live = Placed.Get())
            Live->Destroy();
    Figures.clear();
    Records.clear();
    Lineup.clear();
}

void FZvkFigureCrowdScene::SpawnCrowdFigure(AZvkPawn& Pawn, const FZvkCrowdFigure& Figure, const hv::LinearColor& Glow)
{
    const FZvkRaceView& View = Pawn.RaceView();
    hv::World* Where = View.World;
    AZvkRacerFigure* Made = Where ? Where->SpawnActor<AZvkRacerFigure>() : nullptr;
    // Nothing is stored for a failed spawn, so Figures and Records keep equal lengths.
    if (!Made)
        return;
    Made->RefreshBody(View.WorldScale, ZvkRelayFigureKind);
    Made->SetSkinGlow(Glow);
    // Motion and a first pose are applied before the figure is shown, so it does not wait for the
    // scheduler's turn.
    Made->ApplyMotionState(ZvkCrowdFigureMotion(Figure, WorldSeconds(Pawn), View.WorldScale), WorldSeconds(Pawn));
    Made->ApplyPoseFrame(PoseClock(), nullptr);
    Made->SetActorHiddenInGame(false);
    Figures.push_back(Made);
    Records.push_back(Figure);
}

void FZvkFigureCrowdScene::ApplyCrowdMotion(double Seconds, float WorldScale) const
{
    // A figure that has gone keeps its slot, so the others stay matched with their own records.
    for (size_t Index = 0; Index < Figures.size() && Index < Records.size(); ++Index)
        if (AZvkRacerFigure* Live = Figures[Index].Get())
            Live->ApplyMotionState(ZvkCrowdFigureMotion(Records[Index], Seconds, WorldScale), Seconds);
}

std::vector<AZvkRacerFigure*> FZvkFigureCrowdScene::LiveCrowdFigures() const
{
    // Gaps are left out, so positions in this list need not match Records.
    std::vector<AZvkRacerFigure*> Live;
    for (const hv::Handle<AZvkRacerFigure>& Figure : Figures)
        if (AZvkRacerFigure* Shown = Figure.Get())
            Live.push_back(Shown);
    return Live;
}

FZvkFigureCrowdScene* ZvkFigureCrowdSceneOf(const hv::Actor& Owner)
{
    // Asked every frame.
    thread_local hv::ComponentByClassLookup<UZvkFigureCrowdHolder> Lookup;
    UZvkFigureCrowdHolder* Holder = Lookup.Find(Owner);
    return Holder ? &Holder->Scene : nullptr;
}

void ZvkFigureCrowdCommand(AZvkPawn& Pawn, int32_t Count, int32_t Layout, bool bPark)
{
    FZvkFigureCrowdScene& Scene = SceneOf(Pawn);
    // Clearing comes before the checks, so a count of zero or less removes the crowd.
    Scene.Clear();
    const zvk_world* World = CollisionOf(Pawn);
    if (Count <= 0 || !World)
        return;
    const FZvkCrowdOrigin Origin = OriginOf(Pawn);
    const std::vector<FZvkCrowdFigure> Crowd = ZvkLayOutFigureCrowd(World, Origin, Count, Layout);
    const std::vector<FZvkNameColorPreset>& Presets = ZvkNameColorPresets();
    // Glows repeat when the crowd outnumbers the presets: with twelve of them the figure at index
    // 12 wears the first again.
    for (size_t Index = 0; Index < Crowd.size(); ++Index)
        Scene.SpawnCrowdFigure(Pawn, Crowd[Index], ZvkNameColorToLinear(Presets[Index % Presets.size()].Color));
    // The number laid out is framed, not the number asked for: a request for 100 gives 64.
    if (bPark)
        ParkCamera(Pawn, ZvkFigureCrowdCamera(World, Origin, static_cast<int32_t>(Crowd.size()), Layout));
}

void ZvkSuitLineupCommand(AZvkPawn& Pawn, int32_t View, const std::string& Colors)
{
    FZvkFigureCrowdScene& Scene = SceneOf(Pawn);
    Scene.Clear();
    const zvk_world* World = CollisionOf(Pawn);
    hv::World* Where = Pawn.RaceView().World;
    // A negative view just clears the scene, as view 0 is a real one.
    if (View < 0 || !World || !Where)
        return;
    const std::vector<std::string> Entries = ZvkSuitLineupColors(Colors);
    if (Entries.empty())
        return;
    const FZvkSuitLineup Lineup = ZvkLayOutSuitLineup(World, OriginOf(Pawn), static_cast<int32_t>(Entries.size()), View);
    const hv::Vector3& Camera = Lineup.Camera.Position;
    // One position was laid out per entry, so the index fits both lists; a failed spawn leaves a
    // gap in the row.
    for (size_t Index = 0; Index < Lineup.Figures.size(); ++Index)
    {
        AZvkRacerFigure* Made = Where->SpawnActor<AZvkRacerFigure>();
        if (!Made)
            continue;
        Made->RefreshBody(Pawn.RaceView().WorldScale, ZvkRelayFigureKind);
        Made->SetNameColor(Entries[Index], "Runner");
        Made->ApplyStaticPose(StandingAt(Pawn, Lineup.Figures[Index], Camera), 0);
        Made->SetActorHiddenInGame(false);
        Scene.Lineup.push_back(Made);
    }
    if (AZvkGhostFigure* Ghost = Where->SpawnActor<AZvkGhostFigure>())
    {
        Ghost->ApplyGhostLook(Pawn.RaceView().WorldScale);
        Ghost->ApplyFrame(StandingAt(Pawn, Lineup.Ghost, Camera));
        // The eye that the camera's pitch is worked out from is 26 over its position. WorldOf has
        // already scaled the point, so the 26 is scaled here as well.
        Ghost->UpdateViewFade(WorldOf(Pawn, Camera) + hv::Vector3{0.0, 0.0, 26.0 * Pawn.RaceView().WorldScale});
        // Its look leaves the ghost hidden; the row ends with it in view.
        Ghost->SetActorHiddenInGame(false);
        Scene.Lineup.push_back(Ghost);
    }
    ParkCamera(Pawn, Lineup.Camera);
}

void ZvkFigurePoseCommand(AZvkPawn& Pawn, int32_t Mode, int32_t View)
{
    FZvkFigureCrowdScene& Scene = SceneOf(Pawn);
    Scene.Clear();
    // Set ahead of the checks, so it follows the view of the latest pose command even when nothing
    // is placed.
    Scene.bLineupFrozen = View == 4;
    const zvk_world* World = CollisionOf(Pawn);
    hv::World* Where = Pawn.RaceView().World;
    if (Mode <= 0 || !World || !Where)
        return;
    const FZvkFigurePicture Picture = ZvkLayOutFigurePicture(World, OriginOf(Pawn), Mode, View);
    for (size_t Index = 0; Index < Picture.Crowd.size(); ++Index)
        Scene.SpawnCrowdFigure(Pawn, Picture.Crowd[Index], Picture.CrowdGlows[Index]);
    // Posed figures get no motion record, so ApplyCrowdMotion does not touch them.
    for (const FZvkPictureFigure& Figure : Picture.Posed)
    {
        AZvkRacerFigure* Made = Where->SpawnActor<AZvkRacerFigure>();
        if (!Made)
            continue;
        Made->RefreshBody(Pawn.RaceView().WorldScale, ZvkRelayFigureKind);
        Made->SetSkinGlow(Figure.Glow);
        Made->ApplyStaticPose(PlacedAt(Pawn, Figure.Position, Figure.Yaw), Figure.PoseKind);
        Made->SetActorHiddenInGame(false);
        Scene.Lineup.push_back(Made);
    }
    if (Picture.bGhost)
        if (AZvkGhostFigure* Ghost = Where->SpawnActor<AZvkGhostFigure>())
        {
            Ghost->ApplyGhostLook(Pawn.RaceView().WorldScale);
            Ghost->ApplyFrame(PlacedAt(Pawn, Picture.Ghost.Position, Picture.Ghost.Yaw));
            // GhostViewer is the eye itself, so no height is added: over ground at 24, view 0 has
            // the camera at 44 and the viewer at 70.
            Ghost->UpdateViewFade(WorldOf(Pawn, Picture.GhostViewer));
            Ghost->SetActorHiddenInGame(false);
            Scene.Lineup.push_back(Ghost);
        }
    ParkCamera(Pawn, Picture.Camera);
}

// True means that the name was one of these three, not that figures were placed. For example,
// figurecrowd 12 1 1 asks for twelve figures in the compact layout with the camera parked.
bool ZvkRunCrowdCommand(AZvkPawn& Pawn, const std::string& Name, const std::string& Rest)
{
    const std::vector<std::string> Given = ZvkSplitAtSpace(Rest);
    if (Name == "figurecrowd")
        ZvkFigureCrowdCommand(Pawn, IntegerAt(Given, 0), IntegerAt(Given, 1), IntegerAt(Given, 2) != 0);
    else if (Name == "figurepose")
        ZvkFigurePoseCommand(Pawn, IntegerAt(Given, 0), IntegerAt(Given, 1));
    else if (Name == "suitlineup")
        ZvkSuitLineupCommand(Pawn, IntegerAt(Given, 0), Given.size() > 1 ? Given[1] : std::string());
    else
        return false;
    return true;
}

void ZvkUpdatePawnFigureCrowd(AZvkPawn& Pawn)
{
    const FZvkFigureCrowdScene* Scene = ZvkFigureCrowdSceneOf(Pawn);
    if (Scene && !Scene->Records.empty() && Pawn.RaceView().World)
        Scene->ApplyCrowdMotion(WorldSeconds(Pawn), Pawn.RaceView().WorldScale);
}

namespace
{
// The ghosts, the remote racers' figures and the crowd, in that order,
// until Visit returns true; true when it did.
template <class FVisit>
bool AnyFigureInView(const AZvkPawn& Pawn, std::span<AZvkRacerFigure* const> RemoteFigures, FVisit&& Visit)
{
    const FZvkRaceView& View = Pawn.RaceView();
    for (const hv::Handle<AZvkGhostFigure>* Ghost : {&View.Ghost, &View.RecordGhost})
        if (AZvkGhostFigure* Shown = Ghost->Get(); Shown && Visit(Shown))
            return true;
    // Remote figures are passed on unchecked, so Visit has to accept null. MayPose does, and
    // Update later drops a null that was gathered.
    for (AZvkRacerFigure* Remote : RemoteFigures)
        if (Visit(Remote))
            return true;
    // The scene's Lineup is not walked: its actors got their pose when they were placed.
    if (const FZvkFigureCrowdScene* Scene = ZvkFigureCrowdSceneOf(Pawn))
        for (const hv::Handle<AZvkRacerFigure>& Figure : Scene->Figures)
            if (AZvkRacerFigure* Shown = Figure.Get(); Shown && Visit(Shown))
                return true;
    return false;
}
}

void ZvkGatherFiguresInView(const AZvkPawn& Pawn, std::span<AZvkRacerFigure* const> RemoteFigures, std::vector<AZvkRacerFigure*>& OutFigures)
{
    OutFigures.clear();
    AnyFigureInView(Pawn, RemoteFigures, [&OutFigures](AZvkRacerFigure* Figure) {
        OutFigures.push_back(Figure);
        // False keeps the walk going to the end, whereas MayPose as the visitor stops it at the
        // first match.
        return false;
    });
}

std::vector<AZvkRacerFigure*> ZvkGatherFiguresInView(const AZvkPawn& Pawn, std::span<AZvkRacerFigure* const> RemoteFigures)
{
    std::vector<AZvkRacerFigure*> Gathered;
    ZvkGatherFiguresInView(Pawn, RemoteFigures, Gathered);
    return Gathered;
}

void ZvkPoseFiguresInView(const AZvkPawn& Pawn, std::span<AZvkRacerFigure* const> RemoteFigures, double DeltaSeconds)
{
    // Every frame asks, and most hold only hidden ghosts, or a ghost too
    // near the viewer to be drawn: the figures are gathered, into the same
    // room each time, and the viewer and the clocks read only when one of
    // them may be posed. A pose is only a picture: none is made for frames
    // nobody sees.
    if (!hv::AreRunningFramesSeen() || !AnyFigureInView(Pawn, RemoteFigures, &FZvkFigureCrowd::MayPose))
        return;
    thread_local std::vector<AZvkRacerFigure*> Gathered;
    ZvkGatherFiguresInView(Pawn, RemoteFigures, Gathered);
    const FZvkRaceView& View = Pawn.RaceView();
    // The viewer just decides which figures count as far, so the body or the zero point can stand
    // in when there is no camera.
    const hv::Vector3 Viewer = View.Camera ? View.Camera->GetComponentLocation() : View.Body ? View.Body->GetComponentLocation() : hv::Vector3();
    FZvkFigureCrowd::Update(Gathered, Viewer, View.WorldScale, PoseClock(), DeltaSeconds);
}
