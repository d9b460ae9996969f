/*
 * Drives what accompanies a run: the best run's ghost with its trail, the boost trail, the neon
 * sky and the floor mirror. Each update reads the pawn's race view, which must be filled first,
 * and writes to the actors and components found there. The ghost steps a replay cursor up to the
 * run's tick and is drawn between its last two states, while a still pose takes precedence over
 * playback. Trails and mirror are skipped in frames nobody sees, but the ghost still keeps its
 * place.
 */
#include "Game/Figures/Public/ZvkRunCompanions.h"

#include "Game/Figures/Ghosts/ZvkPlayedGhostFrames.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Quake3/Public/ZvkOriginalMapComponent.h"
#include "Game/Quake3/Public/ZvkPawnQ3Effects.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkComponentLookup.h"
#include "Platform/Public/World/ZvkUnseenFrames.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double PoseSideways = 250.0;
constexpr double PoseForward = 40.0;
constexpr double PoseHeight = 24.0;
constexpr double PoseYaw = 25.0;
constexpr int32_t PoseTrailPoints = 24;
constexpr double SkyMargin = 8192.0;
constexpr double SkyMeshScale = 0.02;
constexpr float SkyPaletteAmount = 1.8f;
constexpr float FeetBelowOrigin = 24.0f;
constexpr float MirrorProbeDepth = 16384.0f;
constexpr double ClipPlaneLift = 2.0;

// The name is lowered before the search, so the text looked for must stay in lower case. A null
// material is no match.
bool NamedNeonSky(const hv::MaterialInterface* Material)
{
    return Material && hv::ZvkLowerAscii(Material->GetName()).find("neonsky") != std::string::npos;
}

// Turns a course position or velocity into engine space by scaling it and flipping Y: (100, 200,
// 24) at scale 2 becomes (200, -400, 48).
hv::Vector3 EngineOf(const float Origin[3], double Scale)
{
    return {Origin[0] * Scale, -Origin[1] * Scale, Origin[2] * Scale};
}
}

// Builds the companions on the first call, when the owner can be checked. With an owner that is
// not an AZvkPawn it returns null and tries again next time.
FZvkRunCompanions* UZvkRunCompanions::Get()
{
    if (!Companions)
        if (auto* OwnPawn = dynamic_cast<AZvkPawn*>(GetOwner()))
        {
            Companions = std::make_unique<FZvkRunCompanions>(*OwnPawn);
            Companions->GhostFigure.Set(std::make_shared<FZvkPlayedGhostFrames>(OwnPawn->RaceView()));
        }
    return Companions.get();
}

// Null when the actor has no such component or the component's owner is not a pawn, so callers
// must check.
FZvkRunCompanions* ZvkRunCompanionsOf(hv::Actor& Owner)
{
    // Asked every frame.
    thread_local hv::ComponentByClassLookup<UZvkRunCompanions> Lookup;
    UZvkRunCompanions* Held = Lookup.Find(Owner);
    return Held ? Held->Get() : nullptr;
}

// Returns the first matching slot, or -1. A dynamic instance also counts by its parent's name, so
// the sky is still found once UpdateSky has put a painted instance in the slot.
int32_t ZvkNeonSkySlot(const hv::PrimitiveComponent& Component)
{
    for (int32_t Slot = 0; Slot < Component.GetNumMaterials(); ++Slot)
    {
        const std::shared_ptr<hv::MaterialInterface> Material = Component.GetMaterial(Slot);
        const auto* Instance = dynamic_cast<const hv::MaterialInstanceDynamic*>(Material.get());
        if (NamedNeonSky(Material.get()) || (Instance && NamedNeonSky(Instance->GetParent().get())))
            return Slot;
    }
    return -1;
}

// 0 ends the pose, 2 poses crouched and other values pose standing. The trail is emptied either
// way, so the points of a pose and of a run never join into one ribbon.
void FZvkRunCompanions::SetGhostPose(int32_t bOn)
{
    bGhostPose = bOn != 0;
    bGhostPoseCrouched = bOn == 2;
    GhostTrail.Clear();
}

void FZvkRunCompanions::UpdateGhost(double Now)
{
    const FZvkRaceView& View = Pawn.RaceView();
    AZvkGhostFigure* Ghost = View.Ghost.Get();
    if (!Ghost)
        return;
    if (bGhostPose)
    {
        PoseGhost(*Ghost, Now);
        return;
    }
    // PlayGhost stands last because it moves the cursor and the ghost, which may happen only when
    // the other conditions hold. It returns false only without a course world, before changing
    // anything, and the ghost is then hidden below.
    if (View.bBestReplayLoaded && View.bShowGhost && View.Timer->state == ZVK_TIMER_RUNNING && PlayGhost(*Ghost, Now))
        return;
    Ghost->SetActorHiddenInGame(true);
    GhostFigure->ResetWeaponEvents(*Ghost);
    if (FZvkPawnQ3Effects* Q3Effects = ZvkPawnQ3EffectsOf(Pawn))
        Q3Effects->ClearGhost(*Ghost);
    GhostTrail.Clear();
    // Clearing the points leaves the mesh as it was; showing the empty trail replaces the old
    // ribbon with an empty section.
    ShowGhostTrail(Now);
}

void FZvkRunCompanions::PoseGhost(AZvkGhostFigure& Ghost, double Now)
{
    const FZvkRaceView& View = Pawn.RaceView();
    const double S = View.WorldScale;
    float Spawn[3] = {0.0f, 0.0f, 0.0f};
    float Yaw = 0.0f;
    if (const AZvkLevel* Course = View.Level)
        Course->GetSpawn(Spawn, Yaw);
    FZvkGhostFrame Frame;
    // Only X and Y follow the spawn; the height is fixed. A spawn at (100, 200) puts the ghost at
    // (350, -240, 24) before scaling.
    Frame.Position = {(Spawn[0] + PoseSideways) * S, -(Spawn[1] + PoseForward) * S, PoseHeight * S};
    Frame.Rotation = {0.0, PoseYaw, 0.0};
    Frame.bCrouched = bGhostPoseCrouched;
    Ghost.SetActorHiddenInGame(false);
    Ghost.SetActorLocationAndRotation(Frame.Position, Frame.Rotation);
    GhostFigure->ApplyFrame(Ghost, Frame);
    if (View.Camera)
        GhostFigure->UpdateViewFade(Ghost, View.Camera->GetComponentLocation());
    GhostTrail.Clear();
    for (int32_t Index = 0; Index < PoseTrailPoints; ++Index)
    {
        // The tail starts 190 units behind in X. At Index 23 both 8.26087 x 23 - 190 and the
        // sine's angle come to about 0, so the ribbon ends at the ghost.
        GhostTrail.Points.push_back({Frame.Position.X + (8.26087 * Index - 190.0) * S, Frame.Position.Y + 60.0 * std::sin(2.2 - 0.09565218 * Index) * S,
                                     PoseHeight * S});
        // Ages run from 1 s at the tail to 0 at the head, under the ghost trail's life of 1.1 s,
        // so Advance drops none of them.
        GhostTrail.Times.push_back(Now - (1.0 - Index / 23.0));
    }
    // The head passed is the last point itself, so Advance sees no distance and adds nothing.
    UpdateGhostTrail(GhostTrail.Points.back(), Now);
}

// Brings the cursor to the run's current tick, then places the ghost between the last two states.
// Returns false, with nothing touched, when there is no loaded world to replay in.
bool FZvkRunCompanions::PlayGhost(AZvkGhostFigure& Ghost, double Now)
{
    const FZvkRaceView& View = Pawn.RaceView();
    const AZvkLevel* Course = View.Level;
    const zvk_world* World = Course ? Course->LoadedCourse.world : nullptr;
    if (!World)
        return false;
    Ghost.SetActorHiddenInGame(false);
    // Both ticks are widened before subtracting, so a start tick ahead of the count gives a
    // negative number that the next line raises to 0.
    const int64_t Since = static_cast<int64_t>(View.Simulation->tick_count) - static_cast<int64_t>(View.Timer->start_tick);
    const int32_t Target = static_cast<int32_t>(std::max<int64_t>(Since, 0));
    zvk_replay_cursor& Cursor = *View.GhostCursor;
    const double TickSeconds = View.Rules.command_msec * 0.001;
    // The ghost's figure, its weapons' events, fade, trail and effects are
    // only pictures: for frames nobody sees, the ghost keeps its place in the
    // best run and its standing (shown, where it is) for what reads them.
    const bool bSeen = hv::AreRunningFramesSeen();
    // A cursor ahead of the run means the run restarted.
    FZvkPawnQ3Effects* Q3Effects = bSeen ? ZvkPawnQ3EffectsOf(Pawn) : nullptr;
    if (Cursor.tick > Target)
    {
        GhostFigure->ResetWeaponEvents(Ghost);
        if (Q3Effects)
            Q3Effects->ClearGhost(Ghost);
        zvk_replay_cursor_begin(&Cursor, View.BestReplay);
        // Both ends of the blend are now the replay's start, so the ghost holds still there until
        // a tick is played.
        GhostPrevOrigin = {Cursor.state.origin[0], Cursor.state.origin[1], Cursor.state.origin[2]};
    }
    // Goes one tick at a time so that each tick's events are played and GhostPrevOrigin ends one
    // state behind. From tick 10 to a target of 25 that is 15 rounds, ending between states 24 and
    // 25. The replay's command count bounds it when the run lasts longer than the best one.
    while (Cursor.tick < Target && Cursor.tick < static_cast<int32_t>(View.BestReplay->command_count))
    {
        GhostPrevOrigin = {Cursor.state.origin[0], Cursor.state.origin[1], Cursor.state.origin[2]};
        zvk_replay_cursor_seek(&Cursor, Course->GetLoadedCourse(), &View.Rules, Cursor.tick + 1);
        if (bSeen)
            GhostFigure->PlayWeaponEventsTo(Ghost, Cursor.state, TickSeconds);
        if (Q3Effects)
            Q3Effects->PlayGhostTick(Ghost, Ghost.GetGhostColor(), Cursor.state);
        // A teleport jumps: nothing in between to draw or trail across.
        if (Cursor.state.pm_flags & ZVK_PMF_TELEPORTED)
        {
            GhostPrevOrigin = {Cursor.state.origin[0], Cursor.state.origin[1], Cursor.state.origin[2]};
            GhostTrail.Clear();
        }
    }
    float Drawn[3];
    float Fraction = 0.0f;
    // Only the fraction is wanted here. Sharing the pawn's own keeps both figures at the same
    // moment within a tick.
    zvk_sim_lerp_origin(View.Simulation, Drawn, nullptr, &Fraction);
    const double S = View.WorldScale;
    const float* Now3 = Cursor.state.origin;
    // Blended in course space and converted afterwards: from 0 to 8 at a fraction of 0.25 gives 2.
    const float Between[3] = {static_cast<float>(GhostPrevOrigin.X + (Now3[0] - GhostPrevOrigin.X) * Fraction),
                              static_cast<float>(GhostPrevOrigin.Y + (Now3[1] - GhostPrevOrigin.Y) * Fraction),
                              static_cast<float>(GhostPrevOrigin.Z + (Now3[2] - GhostPrevOrigin.Z) * Fraction)};
    FZvkGhostFrame Frame;
    Frame.Position = EngineOf(Between, S);
    // Yaw changes sign because EngineOf mirrors Y; pitch is kept.
    Frame.Rotation = {Cursor.state.view_angles[0], -Cursor.state.view_angles[1], 0.0};
    Frame.Velocity = EngineOf(Cursor.state.velocity, S);
    Frame.bOnGround = Cursor.state.walking != 0;
    Frame.bCrouched = (Cursor.state.pm_flags & ZVK_PMF_DUCKED) != 0;
    // Points into the live cursor, so it describes this frame only until the cursor is moved
    // again.
    Frame.State = &Cursor.state;
    // The actor itself only turns; the view's pitch travels in Frame for ApplyFrame to use.
    Ghost.SetActorLocationAndRotation(Frame.Position, {0.0, Frame.Rotation.Yaw, 0.0});
    if (!bSeen)
        return true;
    // Uses the run's tick rather than the cursor's, so this time goes on after the replay has run
    // out of commands.
    GhostFigure->SeekWeaponEvents(Ghost, Target * TickSeconds);
    GhostFigure->ApplyFrame(Ghost, Frame);
    if (View.Camera)
        GhostFigure->UpdateViewFade(Ghost, View.Camera->GetComponentLocation());
    UpdateGhostTrail(Frame.Position, Now);
    if (Q3Effects)
        Q3Effects->UpdateGhost(Ghost, Ghost.GetGhostColor(), Cursor.state, Now);
    return true;
}

void FZvkRunCompanions::UpdateGhostTrail(const hv::Vector3& Head, double Now)
{
    GhostTrail.Advance(Head, Now, Pawn.RaceView().WorldScale, true);
    ShowGhostTrail(Now);
}

void FZvkRunCompanions::ShowGhostTrail(double Now)
{
    const FZvkRaceView& View = Pawn.RaceView();
    hv::ProceduralMeshComponent* Mesh = View.GhostTrailMesh;
    // The trail is only a picture: none is built for frames nobody sees.
    if (!Mesh || !hv::AreRunningFramesSeen())
        return;
    // The points are in world space, wherever the ghost stands.
    Mesh->SetUsingAbsoluteLocation(true);
    Mesh->SetUsingAbsoluteRotation(true);
    Mesh->SetWorldLocation({});
    Mesh->SetWorldRotation({});
    Mesh->CreateMeshSection(0, GhostTrail.Build(Now, View.WorldScale));
}

// Advances even while not boosting, with growth off, so the points already laid age away. Unseen
// frames return before that; points that expired meanwhile go at the next seen frame.
void FZvkRunCompanions::UpdateBoostTrail(double Now)
{
    const FZvkRaceView& View = Pawn.RaceView();
    hv::ProceduralMeshComponent* Mesh = View.BoostTrailMesh;
    if (!Mesh || !hv::AreRunningFramesSeen())
        return;
    const bool bBoosting = View.Rules.boost_accelerate > 0.0f && View.Simulation->current.boost_time > 0;
    BoostTrail.Advance(View.Body ? View.Body->GetComponentLocation() : hv::Vector3(), Now, View.WorldScale, bBoosting);
    Mesh->CreateMeshSection(0, BoostTrail.Build(Now, View.WorldScale));
}

void FZvkRunCompanions::FindSky()
{
    // Set before looking, so a world without a neon sky is searched once and not every frame.
    // Resetting it asks for a new search.
    bSkySearched = true;
    hv::World* Where = Pawn.RaceView().World;
    if (!Where)
        return;
    for (hv::Actor* Each : Where->GetActors())
        for (hv::ActorComponent* Component : Each->GetComponents())
            if (auto* Mesh = dynamic_cast<hv::StaticMeshComponent*>(Component); Mesh && ZvkNeonSkySlot(*Mesh) >= 0)
            {
                SkyMesh = Mesh;
                return;
            }
}

// Follows the camera every frame, but rescales only when the course's size changes and repaints
// only when its palette index does.
void FZvkRunCompanions::UpdateSky()
{
    const FZvkRaceView& View = Pawn.RaceView();
    if (!View.Camera)
        return;
    if (!bSkySearched)
        FindSky();
    if (!SkyMesh)
        return;
    hv::Actor* Sky = SkyMesh->GetOwner();
    // The sky follows the camera, so it must be free to move.
    if (hv::SceneComponent* SkyRoot = Sky ? Sky->GetRootComponent() : nullptr; SkyRoot && !SkyRoot->IsMovable())
        SkyRoot->SetMobility(hv::ComponentMobility::Movable);
    AZvkLevel* Course = View.Level;
    float Low[3];
    float High[3];
    if (Course && Course->LoadedCourse.world && zvk_world_bounds(Course->LoadedCourse.world, Low, High))
    {
        const double S = View.WorldScale;
        // The diagonal of the course's bounds plus a margin. For 8192 x 8192 x 16 at scale 1 that
        // is about 11585 + 8192 = 19777, and so an actor scale of about 395.5.
        const double Size = std::hypot(High[0] - Low[0], High[1] - Low[1], High[2] - Low[2]) * S + SkyMargin * S;
        if (std::abs(Size - SkyScale) > 1.0 && Sky)
        {
            SkyScale = Size;
            Sky->SetActorScale3D({Size * SkyMeshScale, Size * SkyMeshScale, Size * SkyMeshScale});
        }
    }
    if (Course && Course->PaletteIndex != SkyPaletteIndex)
        if (const int32_t Slot = ZvkNeonSkySlot(*SkyMesh); Slot >= 0)
        {
            std::shared_ptr<hv::MaterialInterface> Base = SkyMesh->GetMaterial(Slot);
            // Goes back to the parent of an earlier instance, or each palette change would stack a
            // new instance on the last.
            if (const auto* Earlier = dynamic_cast<const hv::MaterialInstanceDynamic*>(Base.get()))
                Base = Earlier->GetParent();
            std::shared_ptr<hv::MaterialInstanceDynamic> Painted = hv::MaterialInstanceDynamic::Create(Base, SkyMesh, Base ? Base->GetName() : "");
            Course->ApplyPaletteToMaterial(Painted.get(), SkyPaletteAmount);
            SkyMesh->SetMaterial(Slot, Painted);
            SkyPaletteIndex = Course->PaletteIndex;
        }
    if (Sky)
        Sky->SetActorLocation(View.Camera->GetComponentLocation());
}

// Finds the floor's height, then films from the camera's reflection about it. The height is
// settled first because the reflected position and the clip plane are both worked out from it.
void FZvkRunCompanions::UpdateMirrorCapture()
{
    const FZvkRaceView& View = Pawn.RaceView();
    hv::SceneCaptureComponent2D* Capture = View.MirrorCapture;
    // The mirror is drawn only into frames that somebody sees.
    if (!Capture || !View.Camera || !hv::AreRunningFramesSeen())
        return;
    AZvkLevel* Course = View.Level;
    if (Course && Course->OriginalMap && Course->OriginalMap->BringsOwnMirrors())
    {
        Capture->SetVisibility(false);
        return;
    }
    Capture->SetVisibility(true);
    const float S = View.WorldScale;
    // On the ground the floor follows from the origin: a Z of 24 puts the plane at 0. Editor and
    // posed modes skip this and trace from the view instead, whatever the simulation says about
    // walking.
    if (!View.Mode->Is(EZvkPawnMode::Editor) && !View.Mode->Is(EZvkPawnMode::Posed) && View.Simulation->current.walking != 0)
        MirrorPlaneZ = (View.Simulation->current.origin[2] - FeetBelowOrigin) * S;
    else if (Course && Course->LoadedCourse.world)
    {
        // A chase camera may hang over another floor than the racer's: look
        // down from the racer's eye then.
        float From[3];
        if (View.ViewHelpers->IsThirdPersonActive())
        {
            float ViewHeight = 0.0f;
            zvk_sim_lerp_origin(View.Simulation, From, &ViewHeight, nullptr);
            From[2] += ViewHeight;
        }
        else
        {
            const hv::Vector3 Eye = View.Camera->GetComponentLocation();
            // Undoes EngineOf, dividing by the scale and flipping Y back, because the trace runs
            // in course space.
            From[0] = static_cast<float>(Eye.X / S);
            From[1] = static_cast<float>(-Eye.Y / S);
            From[2] = static_cast<float>(Eye.Z / S);
        }
        const float To[3] = {From[0], From[1], From[2] - MirrorProbeDepth};
        const float NoExtent[3] = {0.0f, 0.0f, 0.0f};
        zvk_trace_result Trace{};
        zvk_trace_box(Course->LoadedCourse.world, &Trace, From, To, NoExtent, NoExtent, 3u);
        // A trace that starts in solid or meets nothing leaves MirrorPlaneZ at its last value, so
        // the mirror stays where it was.
        if (!Trace.startsolid && Trace.fraction < 1.0f)
            MirrorPlaneZ = Trace.endpos[2] * S;
    }
    if (Course)
        Course->SetReflectionPlaneZ(MirrorPlaneZ);
    const hv::Vector3 Eye = View.Camera->GetComponentLocation();
    const hv::Rotator Look = View.Camera->GetComponentRotation();
    // As far below the plane as the camera is above it: with the plane at 0, an eye at 80 is
    // filmed from -80.
    Capture->SetWorldLocation({Eye.X, Eye.Y, 2.0 * MirrorPlaneZ - Eye.Z});
    // Mirroring about a level plane flips pitch and roll and keeps yaw, so a camera looking 20
    // degrees down gives a capture looking 20 up.
    Capture->SetWorldRotation({-Look.Pitch, Look.Yaw, -Look.Roll});
    Capture->ClipPlaneBase = {0.0, 0.0, MirrorPlaneZ + ClipPlaneLift * S};
    Capture->FieldOfView = View.Camera->FieldOfView;
}
