/*
 * Places a city course's lamp lights and reflection captures on an actor, warms the captures up
 * and takes everything away again. Both kinds are spread the same way: begin near a reference
 * point, then keep taking the candidate farthest from all those chosen, until the spacing or a cap
 * ends it. Place makes the components and starts the warm-up. TickWarmUp then has the render side
 * count the captures into shared atomics, which a later tick reads. Restore ends the warm-up and
 * destroys what is still in the world; Place calls it first.
 */
#include "Game/Level/City/ZvkCityLamps.h"

#include "Game/Level/Architecture/ZvkCityProbe.h"
#include "Game/Level/City/ZvkCityColor.h"
#include "Game/Level/City/ZvkCityLightUnits.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Distances at world scale 1. The two spacings are multiplied by the scale where they are used;
// the stand-offs and the floor drop apply to points already converted to map space.
constexpr double LampSpacing = 650.0;
constexpr double NearestStandOff = 4.0;
constexpr double FarthestStandOff = 96.0;
constexpr double LampShortfall = 4.0;
constexpr double CaptureSpacing = 3600.0;
constexpr double CaptureFloorDrop = 300.0;
// The least upward part of a floor's normal, which allows slopes up to about 49 degrees.
constexpr double CaptureFloorNormalZ = 0.65;
constexpr int32_t FramesBetweenCounts = 12;
constexpr double WarmUpSeconds = 60.0;

// Left squared to save the root, so callers compare it with a squared spacing.
double Squared(const hv::Vector3& A, const hv::Vector3& B)
{
    const hv::Vector3 D = A - B;
    return D.X * D.X + D.Y * D.Y + D.Z * D.Z;
}

bool HasFloorBelow(const zvk_world& World, const hv::Vector3& Engine, float WorldScale)
{
    const hv::Vector3 Map = ZvkCityMapPoint(Engine, WorldScale);
    const FZvkCityProbe Probe = ZvkCityProbe(World, Map, Map - hv::Vector3{0.0, 0.0, CaptureFloorDrop});
    return Probe.bHit && Probe.Normal.Z >= CaptureFloorNormalZ;
}

// Looks the pointer up among the components of the world's actors before using it, because a
// component may have gone with its owner while the list here still holds its address.
bool StillIn(hv::World* Where, const hv::ActorComponent* Component)
{
    if (!Where || !Component)
        return false;
    for (hv::Actor* Each : Where->GetActors())
    {
        const std::vector<hv::ActorComponent*>& Components = Each->GetComponents();
        if (std::find(Components.begin(), Components.end(), Component) != Components.end())
            return !Component->IsBeingDestroyed();
    }
    return false;
}
}

std::vector<FZvkCityLampAnchor> ZvkPickLampLightAnchors(const std::vector<FZvkCityLampAnchor>& Anchors, const hv::Vector3& Reference,
                                                        float WorldScale)
{
    std::vector<FZvkCityLampAnchor> Picked;
    if (Anchors.empty())
        return Picked;
    // The strict comparison keeps the earlier of two anchors equally near the reference.
    size_t Next = 0;
    for (size_t Index = 1; Index < Anchors.size(); ++Index)
        if (Squared(Anchors[Index].Position, Reference) < Squared(Anchors[Next].Position, Reference))
            Next = Index;
    // Squared distance from each anchor to its closest pick so far. Each round needs to compare
    // with the latest pick alone, as the earlier ones are already in the minimum.
    std::vector<double> Nearest(Anchors.size(), std::numeric_limits<double>::infinity());
    std::vector<bool> bTaken(Anchors.size(), false);
    const double Spacing = LampSpacing * WorldScale;
    while (true)
    {
        Picked.push_back(Anchors[Next]);
        bTaken[Next] = true;
        if (Picked.size() >= ZvkMostCityLampLights)
            break;
        // Next still names the anchor just taken, so the first free one must replace it whatever
        // its distance; the flag forces that.
        bool bFound = false;
        const hv::Vector3 Last = Anchors[Next].Position;
        for (size_t Index = 0; Index < Anchors.size(); ++Index)
        {
            Nearest[Index] = std::min(Nearest[Index], Squared(Anchors[Index].Position, Last));
            if (bTaken[Index])
                continue;
            // The earlier anchor keeps a tie.
            if (!bFound || Nearest[Index] > Nearest[Next])
                Next = Index;
            bFound = true;
        }
        // If even the farthest free anchor is too close, all the others are as well. At scale 2
        // the limit is 1300, so a best distance of 1000 ends the search.
        if (!bFound || Nearest[Next] < Spacing * Spacing)
            break;
    }
    return Picked;
}

// The result is in map units, so the caller multiplies it by the world scale.
double ZvkLampStandOff(const zvk_world& World, const FZvkCityLampAnchor& Anchor, float WorldScale)
{
    const hv::Vector3 Origin = ZvkCityMapPoint(Anchor.Position, WorldScale);
    const hv::Vector3 Along = ZvkCityEngineDirection(Anchor.Direction);
    const FZvkCityProbe Probe = ZvkCityProbe(World, Origin + Along * NearestStandOff, Origin + Along * FarthestStandOff);
    if (Probe.bInSolid)
        return NearestStandOff;
    if (!Probe.bHit)
        return FarthestStandOff;
    // The fraction counts from the probe's start, 4 off the anchor. At 0.25 the hit lies 27 off
    // and the lamp stands at 92 x 0.25 - 4 = 19; at 0.05 the sum gives 0.6, which is raised to 4.
    return std::clamp((FarthestStandOff - NearestStandOff) * Probe.Fraction - LampShortfall, NearestStandOff, FarthestStandOff);
}

// Takes its candidates by value because it erases them as they are tried. The first one is the
// reference.
std::vector<hv::Vector3> ZvkPlaceCapturePoints(std::vector<hv::Vector3> Candidates, const zvk_world& World, float WorldScale)
{
    std::vector<hv::Vector3> Placed;
    if (Candidates.empty())
        return Placed;
    const hv::Vector3 Reference = Candidates.front();
    const double Spacing = CaptureSpacing * WorldScale;
    while (!Candidates.empty() && Placed.size() < ZvkMostCityCaptures)
    {
        size_t Pick = 0;
        double PickDistance = 0.0;
        for (size_t Index = 0; Index < Candidates.size(); ++Index)
        {
            // Until a capture stands there is no distance to spread by, so the candidate nearest
            // the reference is tried, then the next nearest if that one has no floor.
            if (Placed.empty())
            {
                if (Squared(Candidates[Index], Reference) < Squared(Candidates[Pick], Reference))
                    Pick = Index;
                continue;
            }
            double Nearest = std::numeric_limits<double>::infinity();
            for (const hv::Vector3& Capture : Placed)
                Nearest = std::min(Nearest, Squared(Candidates[Index], Capture));
            if (Nearest > PickDistance)
            {
                Pick = Index;
                PickDistance = Nearest;
            }
        }
        // Skipped for the first capture, whose pick distance is still 0 and would end the search
        // at once.
        if (!Placed.empty() && PickDistance < Spacing * Spacing)
            break;
        const hv::Vector3 Chosen = Candidates[Pick];
        // Erased whether or not it has a floor, so the loop shrinks the list each round and can't
        // pick a rejected point again.
        Candidates.erase(Candidates.begin() + static_cast<std::ptrdiff_t>(Pick));
        if (HasFloorBelow(World, Chosen, WorldScale))
            Placed.push_back(Chosen);
    }
    return Placed;
}

// Returns whether a warm-up has begun, that is, whether ticking it makes sense.
bool FZvkCityLamps::Place(hv::Actor& Owner, const FPlacement& Placement)
{
    // Must come before the new world is stored, since the old components are looked up in the
    // world they were placed in.
    Restore();
    PlacedIn = Owner.GetWorld();
    const float S = Placement.WorldScale;
    const hv::LinearColor& A = Placement.Accent;
    // Moves the accent 55 percent of the way to a pale blue: a red of 0 becomes 0.429, a red of 1
    // becomes 0.879.
    const hv::LinearColor LampColor{A.R + 0.55f * (0.78f - A.R), A.G + 0.55f * (0.88f - A.G), A.B + 0.55f * (1.0f - A.B), A.A + 0.55f * (1.0f - A.A)};
    if (Placement.World && Placement.Anchors)
        for (const FZvkCityLampAnchor& Anchor : ZvkPickLampLightAnchors(*Placement.Anchors, Placement.Reference, S))
        {
            auto* Light = Owner.NewComponent<hv::PointLightComponent>("CityLampLight");
            Light->SetupAttachment(Owner.GetRootComponent());
            Light->SetUsingAbsoluteLocation(true);
            Light->SetWorldLocation(Anchor.Position + Anchor.Direction * (ZvkLampStandOff(*Placement.World, Anchor, S) * S));
            Light->bCastShadows = false;
            Light->AttenuationRadius = 1100.0f * S;
            Light->Intensity = ZvkCityDirectLight(12.0f);
            Light->SpecularScale = 0.45f;
            Light->SourceRadius = 10.0f * S;
            Light->bUseInverseSquaredFalloff = false;
            Light->LightFalloffExponent = 2.0f;
            // The light bar it stands for, as a tube along the light's axis.
            Light->SourceLength = static_cast<float>(std::clamp(Anchor.Height, 60.0 * S, 160.0 * S));
            Light->SoftSourceRadius = 24.0f * S;
            Light->VolumetricScatteringIntensity = 0.25f;
            Light->LightColor = LampColor;
            Light->RegisterComponent();
            LampLights.push_back(Light);
        }
    if (Placement.World)
        for (const hv::Vector3& Point : ZvkPlaceCapturePoints(Placement.CaptureCandidates, *Placement.World, S))
        {
            auto* Capture = Owner.NewComponent<hv::SphereReflectionCaptureComponent>("CityReflectionCapture");
            Capture->SetupAttachment(Owner.GetRootComponent());
            Capture->SetUsingAbsoluteLocation(true);
            Capture->SetWorldLocation(Point);
            Capture->Brightness = 1.0f;
            Capture->RuntimeSkyLightScale = {0.8f, 0.8f, 0.8f, 1.0f};
            Capture->bRuntimeCapture = true;
            Capture->MaxViewDistance = 12000.0f * S;
            Capture->InfluenceRadius = 3200.0f * S;
            Capture->RegisterComponent();
            Capture->MarkDirtyForRecapture();
            Captures.push_back(Capture);
        }
    // New cells for each placement, so a job still queued for the former one can't write its count
    // into this warm-up.
    CaptureReadyCount = std::make_shared<std::atomic<int32_t>>(0);
    CaptureDataCount = std::make_shared<std::atomic<int32_t>>(0);
    // Zero means that no warm-up is running; a running one counts its ticks from 1.
    ReflectionInitFrame = !Captures.empty() && Placement.bRendersForReal ? 1 : 0;
    ReflectionInitDeadline = Placement.Now + WarmUpSeconds;
    return ReflectionInitFrame > 0;
}

// Filtered when the job is queued, so the job itself walks a ready list and not the world's
// actors.
std::vector<const hv::SphereReflectionCaptureComponent*> FZvkCityLamps::AliveCaptures() const
{
    std::vector<const hv::SphereReflectionCaptureComponent*> Alive;
    for (const hv::SphereReflectionCaptureComponent* Capture : Captures)
        if (StillIn(PlacedIn, Capture))
            Alive.push_back(Capture);
    return Alive;
}

bool FZvkCityLamps::TickWarmUp(hv::World* Where, double Now)
{
    if (!Where || ReflectionInitFrame < 1 || !CaptureReadyCount)
        return false;
    // Reads what a job from an earlier tick has written, so the warm-up ends on the tick after the
    // twelfth at the soonest.
    if (CaptureReadyCount->load() == static_cast<int32_t>(Captures.size()))
    {
        ReflectionInitFrame = 0;
        return false;
    }
    hv::UpdateReflectionCaptures(*Where);
    if (ReflectionInitFrame % FramesBetweenCounts == 0)
    {
        // The job keeps the cells alive itself: a course change meanwhile
        // leaves it writing into cells nobody reads.
        hv::EnqueueRenderCommand(
            [Alive = AliveCaptures(), Ready = CaptureReadyCount, Data = CaptureDataCount]
            {
                // Data is counted just among captures that have a slot, and the warm-up's end
                // rests on the slots alone: a renderer that captures nothing can still finish it.
                int32_t InSlots = 0;
                int32_t WithData = 0;
                for (const hv::SphereReflectionCaptureComponent* Capture : Alive)
                    if (Capture->HasSceneSlot())
                    {
                        ++InSlots;
                        WithData += Capture->HasCapturedData() ? 1 : 0;
                    }
                // Replaces the former count instead of adding to it, so each job's result stands
                // for itself.
                Ready->exchange(InSlots);
                Data->exchange(WithData);
            });
    }
    ++ReflectionInitFrame;
    // Past the deadline the caller is told to stop, but the tick count stays above zero until the
    // next restore.
    return Now <= ReflectionInitDeadline;
}

// Does nothing harmful when nothing was placed: the lists are empty. The world pointer is cleared
// last because both loops need it for their lookup.
void FZvkCityLamps::Restore()
{
    ReflectionInitFrame = 0;
    CaptureReadyCount.reset();
    CaptureDataCount.reset();
    for (hv::PointLightComponent* Light : LampLights)
        if (StillIn(PlacedIn, Light))
            Light->DestroyComponent();
    LampLights.clear();
    for (hv::SphereReflectionCaptureComponent* Capture : Captures)
        if (StillIn(PlacedIn, Capture))
            Capture->DestroyComponent();
    Captures.clear();
    PlacedIn = nullptr;
}
