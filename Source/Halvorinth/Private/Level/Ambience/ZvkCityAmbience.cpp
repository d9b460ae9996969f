/*
 * Animates vehicle traffic and distant lightning for a city level, both driven by one clock,
 * AmbienceTime, that Tick advances. Build clears what an earlier build left, reads lanes and
 * vehicles from the map, makes the instanced meshes with their dynamic materials, draws the time
 * of the first strike and turns ticking on. A tick first moves the storm on, which waits for
 * NextStrike, has a bolt built, fades it and schedules the next; then it poses the vehicles and
 * pulses their lights. A cue takes over the waiting or running strike through the same fields.
 */
#include "Game/Level/Public/ZvkCityAmbience.h"

#include "Game/Level/Ambience/ZvkCityStorm.h"
#include "Game/Level/Architecture/ZvkCityMeshBuilder.h"
#include "Game/Level/City/ZvkCityColor.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkConsoleManager.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace
{
const hv::CompiledInRecord GAmbienceRecord(11, "/Script/Halvorinth",
                                           [](hv::PackageBuilder& Package) {
                                               Package.Class<AZvkCityAmbience>("ZvkCityAmbience").Flags(hv::ClassTransient);
                                           });

constexpr const char* BoltMaterial = "/Game/Materials/City/MI_city_white.MI_city_white";
// Xored into the map's text hash to seed LightningStream, so a rebuild from the same hash starts
// the same random sequence.
constexpr uint32_t StormSeedMask = 0x6ca42e19u;
// A fixed seed gives cued bolts the same shape every time, unlike scheduled ones.
constexpr int32_t ForcedBoltState = 19073;
constexpr double ForcedYawOffset = 18.0;
// Single-precision pi widened to double, so it differs slightly from the std::numbers::pi used for
// the angle conversions; swapping one for the other shifts the bolt's points.
constexpr double Pi = static_cast<double>(std::numbers::pi_v<float>);
// Without traffic only the storm needs the clock, and it needs no more than
// this between its looks at it; a running flash ticks every frame.
constexpr float StormOnlyTickInterval = 0.1f;
constexpr const char* DefaultSurface = "/Game/Materials/M_DefaultSurface.M_DefaultSurface";
// Indices into two separate palette arrays: the first five pick from Colors and the last three
// from Numbers, which is why 11 can appear twice.
enum : size_t
{
    AccentColor = 6,
    SecondaryColor = 7,
    HullColor = 11,
    TrafficGlassColor = 12,
    LightningColor = 13,
    LightningMin = 9,
    LightningMax = 10,
    LightningStrength = 11,
};

double Radians(double Degrees)
{
    return Degrees * std::numbers::pi / 180.0;
}

// Only the ratios of the components matter, so the direction need not be unit length. Straight up
// gives pitch 90 and yaw 0, and a zero vector gives no rotation.
hv::Rotator OrientationOf(const hv::Vector3& Direction)
{
    const double Yaw = std::atan2(Direction.Y, Direction.X) * 180.0 / std::numbers::pi;
    const double Pitch = std::atan2(Direction.Z, std::hypot(Direction.X, Direction.Y)) * 180.0 / std::numbers::pi;
    return {Pitch, Yaw, 0.0};
}

// Stretches the 100-unit cube between two points: the centre is their midpoint and the X scale is
// length * 0.01, so points 420 apart give 4.2. Thickness is already a scale, so 0.1 means 10
// units.
hv::Transform Segment(const hv::Vector3& From, const hv::Vector3& To, double Thickness)
{
    const hv::Vector3 Along = To - From;
    return {(From + To) * 0.5, OrientationOf(Along), {Along.Length() * 0.01, Thickness, Thickness}};
}

// Reads as far as the text is numeric, so "3s" gives 3. A missing argument, plain words, infinity
// and NaN all give 0.
double LeadingNumber(const std::vector<std::string>& Arguments, size_t Index)
{
    if (Index >= Arguments.size())
        return 0.0;
    const double Value = std::strtod(Arguments[Index].c_str(), nullptr);
    return std::isfinite(Value) ? Value : 0.0;
}

// city.lightning [delay seconds] [hold seconds]: cues a strike on every city
// ambience of the world, the delay capped at 60 s and the hold at 5 s;
// words that are not numbers read as 0.
void CueCityLightning(const std::vector<std::string>& Arguments, hv::World* InWorld)
{
    if (!InWorld)
        return;
    const double Delay = LeadingNumber(Arguments, 0);
    const double Hold = LeadingNumber(Arguments, 1);
    for (AZvkCityAmbience* Ambience : InWorld->GetActorsOf<AZvkCityAmbience>())
        if (!Ambience->IsActorBeingDestroyed())
            Ambience->CueLightning(Delay, Hold);
}

// The module's one console command beside its variables; it lives until
// the process ends.
const hv::AutoConsoleCommand CityLightningCommand(
    "city.lightning", "Cue distant city lightning: city.lightning [delaySeconds=0] [holdSeconds=0]. Capture hold is capped at 5 seconds.",
    [](const std::vector<std::string>& Arguments, hv::World* InWorld) { CueCityLightning(Arguments, InWorld); });
}

// The cube is 100 units on a side and centred on the origin. Bolt segments and vehicle parts turn
// sizes into scales with a factor of 0.01, so changing its size here resizes both.
std::shared_ptr<hv::StaticMesh> ZvkCityCubeMesh()
{
    FZvkCityMeshBuilder Builder(1, 12);
    Builder.AddBox(0, {-50.0, 0.0, 0.0}, {50.0, 0.0, 0.0}, 100.0, 100.0, {0.0, 0.0, 1.0});
    std::shared_ptr<hv::StaticMesh> Cube = hv::NewObject<hv::StaticMesh>(nullptr, "CityCube");
    Cube->SetSections(std::move(Builder.GetSections()));
    return Cube;
}

// Ticking is allowed but starts off; Build turns it on once the state that Tick reads is in place.
AZvkCityAmbience::AZvkCityAmbience()
{
    Root = CreateDefaultSubobject<hv::SceneComponent>("TrafficRoot");
    SetRootComponent(Root);
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.bStartWithTickEnabled = false;
}

AZvkCityAmbience::~AZvkCityAmbience() = default;

// Can be called again to rebuild. An unusable scale returns 0 after the old storm and traffic are
// gone, and leaves ticking off.
int32_t AZvkCityAmbience::Build(const zvk_map& Map, float InWorldScale, const FZvkCityPalette& Palette)
{
    SetActorTickEnabled(false);
    ClearStorm();
    ClearTraffic();
    AmbienceTime = 0.0;
    // Has to go back to 0 with the clock, or after a rebuild the lights would stand still until
    // the new time had passed the old deadline.
    NextLightUpdate = 0.0;
    AmbiencePalette = Palette;
    // The negated comparison rejects zero and negative scales; infinity and NaN are caught by
    // isfinite.
    if (!std::isfinite(InWorldScale) || !(InWorldScale > 0.0f))
        return 0;
    WorldScale = InWorldScale;
    ZvkReadTrafficLanes(Map, WorldScale, TrafficLanes, TrafficVehicles);
    const std::shared_ptr<hv::StaticMesh> Cube = ZvkCityCubeMesh();
    LightningStream.Initialize(static_cast<int32_t>(Map.text_hash ^ StormSeedMask));
    // Reads the palette, the clock and the random stream, so it must come after all three are set.
    ScheduleNextLightning();
    // A negative FlashStart means that no flash is running; UpdateStorm then waits for NextStrike.
    FlashStart = -1.0;
    FlashHold = 0.0f;
    PendingHold = 0.0f;
    bStrikePending = false;
    // Without this material LightningMesh stays null, and that turns the storm off: UpdateStorm,
    // StrikeLightning and CueLightning all return early on it. Traffic is built regardless.
    if (std::shared_ptr<hv::MaterialInterface> White = hv::LoadAsset<hv::MaterialInterface>(BoltMaterial))
    {
        LightningMaterial = hv::MaterialInstanceDynamic::Create(White, this);
        LightningMaterial->SetVectorParameterValue("LightColor", {0.0f, 0.0f, 0.0f, 1.0f});
        LightningMesh = NewComponent<hv::InstancedStaticMeshComponent>("Lightning");
        LightningMesh->SetupAttachment(Root);
        LightningMesh->SetMobility(hv::ComponentMobility::Movable);
        LightningMesh->SetStaticMesh(Cube);
        LightningMesh->SetMaterial(0, LightningMaterial);
        LightningMesh->SetCastShadow(false);
        LightningMesh->RegisterComponent();
        LightningMesh->SetVisibility(false);
    }
    if (!TrafficVehicles.empty())
        BuildTraffic(Cube);
    SetActorTickInterval(TrafficVehicles.empty() ? StormOnlyTickInterval : 0.0f);
    SetActorTickEnabled(true);
    return GetVehicleCount();
}

// Makes one instanced component and one dynamic material per part group, then hands the vehicles'
// boxes out to the groups. Components are pushed in group order because UpdateTraffic pairs
// Components[Group] with TrafficGroups[Group].
void AZvkCityAmbience::BuildTraffic(const std::shared_ptr<hv::StaticMesh>& Cube)
{
    const hv::LinearColor& Accent = AmbiencePalette.Colors[AccentColor];
    const hv::LinearColor& Secondary = AmbiencePalette.Colors[SecondaryColor];
    // Indexed by group. Groups 3 and 5 share a parent, as do 4 and 6, but each gets its own
    // dynamic instance so that the engine and beacon lights can pulse while the plain trim and
    // amber stay steady.
    constexpr std::array<const char*, ZvkTrafficGroupCount> Names{"wall", "glass", "white", "trim", "amber", "trim", "amber"};
    for (int32_t Group = 0; Group < ZvkTrafficGroupCount; ++Group)
    {
        const std::string Name = Names[static_cast<size_t>(Group)];
        std::shared_ptr<hv::MaterialInterface> Parent = hv::LoadAsset<hv::MaterialInterface>("/Game/Materials/City/MI_city_" + Name + ".MI_city_" + Name);
        if (!Parent)
            Parent = hv::LoadAsset<hv::MaterialInterface>(DefaultSurface);
        std::shared_ptr<hv::MaterialInstanceDynamic> Material = hv::MaterialInstanceDynamic::Create(Parent, this);
        // Groups 0 and 1 are surfaces with a base colour and sheen; the others only set a light
        // colour. Group 2 mixes 12 percent of the accent into white and multiplies by 2.2, so an
        // accent channel of 0 still gives 0.88 * 2.2 = 1.936.
        if (Group <= 1)
        {
            const hv::LinearColor& Hull = AmbiencePalette.Colors[Group == 0 ? HullColor : TrafficGlassColor];
            Material->SetVectorParameterValue("BaseColor", ZvkCityColor(Hull));
            Material->SetVectorParameterValue("SecondaryColor", ZvkCityColor(Accent, 0.16f));
            Material->SetScalarParameterValue("SheenStrength", Group == 0 ? 0.22f : 0.42f);
            Material->SetScalarParameterValue("DetailStrength", 0.0f);
            Material->SetScalarParameterValue("EmissionStrength", 0.0f);
        }
        else if (Group == 2)
            Material->SetVectorParameterValue("LightColor", {((Accent.R - 1.0f) * 0.12f + 1.0f) * 2.2f, ((Accent.G - 1.0f) * 0.12f + 1.0f) * 2.2f,
                                                             ((Accent.B - 1.0f) * 0.12f + 1.0f) * 2.2f, ((Accent.A - 1.0f) * 0.12f + 1.0f) * 2.2f});
        else if (Group == 3 || Group == 5)
            Material->SetVectorParameterValue("LightColor", ZvkCityColor(Accent, 1.8f));
        else if (Group == 4)
            Material->SetVectorParameterValue("LightColor", {1.7f, 0.045f, 0.012f, 1.0f});
        else
            Material->SetVectorParameterValue("LightColor", ZvkCityColor(Secondary, 1.8f));
        hv::InstancedStaticMeshComponent* Component = NewComponent<hv::InstancedStaticMeshComponent>("Traffic" + std::to_string(Group));
        Component->SetupAttachment(Root);
        Component->SetMobility(hv::ComponentMobility::Movable);
        Component->SetStaticMesh(Cube);
        Component->SetMaterial(0, Material);
        Component->SetCastShadow(false);
        Component->RegisterComponent();
        Components.push_back(Component);
        Materials.push_back(Material);
        // Kept apart from Materials so that AnimateTrafficLights can reach these two without
        // knowing their group numbers.
        if (Group == 5)
            EngineMaterial = Material;
        if (Group == 6)
            BeaconMaterial = Material;
    }
    // A part's place in its group's list is also its instance index in that component. A car has
    // five boxes in group 0, so if the first two vehicles are cars, the second one's start at
    // index 5.
    for (size_t Vehicle = 0; Vehicle < TrafficVehicles.size(); ++Vehicle)
        for (const FZvkTrafficPart& Part : ZvkTrafficParts(TrafficLanes[static_cast<size_t>(TrafficVehicles[Vehicle].Lane)].bShip))
            TrafficGroups[static_cast<size_t>(Part.Group)].push_back({static_cast<int32_t>(Vehicle), Part.Relative});
    // The first pass adds the instances that later passes only move. The lights can be set right
    // away because the clock and NextLightUpdate both stand at 0.
    UpdateTraffic(true);
    AnimateTrafficLights();
}

// Works out each vehicle's transform once and composes it with that vehicle's parts in every
// group. Poses come from the clock rather than from the previous pose, so no error builds up from
// frame to frame.
void AZvkCityAmbience::UpdateTraffic(bool bFirstBuild)
{
    std::vector<hv::Transform> Vehicles;
    Vehicles.reserve(TrafficVehicles.size());
    for (const FZvkTrafficVehicle& Vehicle : TrafficVehicles)
        Vehicles.push_back(ZvkTrafficVehicleTransform(TrafficLanes[static_cast<size_t>(Vehicle.Lane)], Vehicle.Offset, AmbienceTime, WorldScale));
    for (size_t Group = 0; Group < Components.size(); ++Group)
    {
        const std::vector<FPlacedPart>& Parts = TrafficGroups[Group];
        for (size_t Index = 0; Index < Parts.size(); ++Index)
        {
            const hv::Transform Placed = Vehicles[static_cast<size_t>(Parts[Index].Vehicle)].Compose(Parts[Index].Relative);
            // Adding in list order is what makes Index valid for the updates. Reordering or
            // removing entries in TrafficGroups without rebuilding the instances would move the
            // wrong boxes.
            if (bFirstBuild)
                Components[Group]->AddInstance(Placed);
            else
                Components[Group]->UpdateInstanceTransform(static_cast<int32_t>(Index), Placed);
        }
    }
}

void AZvkCityAmbience::AnimateTrafficLights()
{
    // Limits the material writes to about 20 a second, while the vehicles themselves move on every
    // tick.
    if (AmbienceTime < NextLightUpdate)
        return;
    NextLightUpdate = AmbienceTime + 0.05;
    const float Wave = std::sin(1.65f * static_cast<float>(AmbienceTime));
    const hv::LinearColor& Accent = AmbiencePalette.Colors[AccentColor];
    const hv::LinearColor& Secondary = AmbiencePalette.Colors[SecondaryColor];
    // The engine glow swings gently between 1.584 and 1.8 times the accent colour.
    if (EngineMaterial)
        EngineMaterial->SetVectorParameterValue("LightColor", ZvkCityColor(Accent, 0.108f * std::sin(1.35f * static_cast<float>(AmbienceTime)) + 1.692f));
    // With Wave as w the factor equals 0.288 * (w + 1)² + 0.648. It runs from 0.648 at w = -1
    // through 0.936 at 0 to 1.8 at 1, so the beacon lingers near its dim end and peaks briefly.
    if (BeaconMaterial)
        BeaconMaterial->SetVectorParameterValue("LightColor", ZvkCityColor(Secondary, (Wave * Wave + 2.0f * Wave) * 0.288f + 0.936f));
}

// Leaves the traffic state empty, as BuildTraffic appends to these lists and counts on group 0
// being the first component.
void AZvkCityAmbience::ClearTraffic()
{
    for (hv::InstancedStaticMeshComponent* Component : Components)
        Component->DestroyComponent();
    Components.clear();
    Materials.clear();
    EngineMaterial.reset();
    BeaconMaterial.reset();
    TrafficLanes.clear();
    TrafficVehicles.clear();
    // The array of groups keeps its size; only the part lists inside it are emptied.
    for (std::vector<FPlacedPart>& Group : TrafficGroups)
        Group.clear();
}

// Sets NextStrike from the current clock. For limits of 20 and 60 and a draw of 0.25 the wait is
// 20 + 40 * 0.25 = 30 seconds.
void AZvkCityAmbience::ScheduleNextLightning()
{
    const float Strength = AmbiencePalette.Numbers[LightningStrength];
    if (Strength <= 0.0f)
    {
        // No scheduled strike ever comes due at this time, but CueLightning can still overwrite it
        // and force one.
        NextStrike = std::numeric_limits<double>::max();
        return;
    }
    const double Low = std::clamp(static_cast<double>(AmbiencePalette.Numbers[LightningMin]), 12.0, 180.0);
    // Raising High to at least Low keeps the range from turning round. Limits of 5 and 8 become 12
    // and 12, which gives a fixed wait of 12 seconds.
    const double High = std::max(std::min(static_cast<double>(AmbiencePalette.Numbers[LightningMax]), 240.0), Low);
    NextStrike = AmbienceTime + Low + (High - Low) * static_cast<double>(LightningStream.GetFraction());
}

// Builds a new bolt in front of the first player's view and starts its flash. Returns false, with
// nothing changed, when there is no lightning mesh or no player to place it for. A forced strike
// uses a fixed bearing and shape; otherwise both come from LightningStream.
bool AZvkCityAmbience::StrikeLightning(bool bForced, float Hold)
{
    hv::World* Where = GetWorld();
    const std::vector<hv::PlayerController*> Controllers = Where ? Where->GetPlayerControllers() : std::vector<hv::PlayerController*>{};
    if (!LightningMesh || Controllers.empty())
        return false;
    hv::Vector3 Eye;
    hv::Rotator View;
    Controllers.front()->GetPlayerViewPoint(Eye, View);

    hv::RandomStream Bolt;
    double YawOffset = ForcedYawOffset;
    if (bForced)
        Bolt.Initialize(ForcedBoltState);
    else
    {
        // One draw from the main stream seeds everything random about this strike, so the number
        // of draws the bolt needs has no effect on later schedules.
        hv::RandomStream Side(LightningStream.RandRange(1, 0x7fffffff));
        const float SideDraw = Side.GetFraction();
        const float SpreadDraw = Side.GetFraction();
        // The bearing lies 35 to 85 degrees to one side of the view. Draws of 0.7 and 0.4 give +1
        // * (35 + 20) = 55 degrees; a first draw below 0.5 picks the negative side.
        YawOffset = (std::trunc(2.0f * SideDraw) != 0.0f ? 1.0 : -1.0) * (35.0 + 50.0 * static_cast<double>(SpreadDraw));
        Bolt.Initialize(Side.GetCurrentSeed());
    }
    // Only the yaw of the view is used, so the bolt stands upright at the same height whether the
    // player looks up or down.
    const double Yaw = Radians(View.Yaw + YawOffset);
    const hv::Vector3 Forward{std::cos(Yaw), std::sin(Yaw), 0.0};
    const hv::Vector3 Up{0.0, 0.0, 1.0};
    const hv::Vector3 Right = hv::Cross(Up, Forward);
    const double S = WorldScale;
    const hv::Vector3 Base = Eye + Forward * (16000.0 * S) + Up * (7800.0 * S);

    // Eleven points run from 1800 above Base down to 2400 below it, before scaling. A sine of
    // amplitude 650 sweeps the trunk sideways, with a random offset of up to 220 either way, and
    // up to 120 either way in depth.
    std::vector<hv::Vector3> Trunk;
    for (int32_t Index = 0; Index <= 10; ++Index)
    {
        // Drawn in separate statements because the order of draws decides the shape, and C++ does
        // not fix the order of calls within one arithmetic expression.
        const double A = Bolt.GetFraction();
        const double B = Bolt.GetFraction();
        const double I = static_cast<double>(Index);
        const double Lateral = S * (650.0 * std::sin(0.14 * Pi * I) + 440.0 * A - 220.0);
        Trunk.push_back(Base + Up * ((1800.0 - 420.0 * I) * S) + Right * Lateral + Forward * (S * (240.0 * B - 120.0)));
    }
    LightningMesh->ClearInstances();
    // Ten segments join the points, with the thickness scale falling from 0.154 at the top to 0.1
    // at the bottom, times the world scale.
    for (size_t Index = 1; Index < Trunk.size(); ++Index)
        LightningMesh->AddInstance(Segment(Trunk[Index - 1], Trunk[Index], S * (0.16 - 0.006 * static_cast<double>(Index))));
    // Three side branches leave the trunk at points 3, 5 and 7, the middle one towards the
    // opposite side. The loop bounds of the trunk must keep those points in existence.
    for (const size_t Branch : {size_t{0}, size_t{1}, size_t{2}})
    {
        const double Side = Branch == 1 ? -1.0 : 1.0;
        hv::Vector3 Start = Trunk[3 + 2 * Branch];
        for (int32_t Step = 0; Step < 3; ++Step)
        {
            const double A = Bolt.GetFraction();
            const double B = Bolt.GetFraction();
            // Each step goes 240 to 460 outwards and 160 to 420 down, before scaling, and starts
            // where the last one ended.
            const hv::Vector3 End = Start + Right * (Side * (220.0 * A + 240.0) * S) - Up * ((260.0 * B + 160.0) * S);
            LightningMesh->AddInstance(Segment(Start, End, S * (0.09 - 0.02 * static_cast<double>(Step))));
            Start = End;
        }
    }
    // The new shape stays hidden until UpdateStorm finds the flash bright enough to show.
    LightningMesh->SetVisibility(false);
    FindSkyStormMaterial(ZvkCityNormal(Base - Eye));

    const float Strength = AmbiencePalette.Numbers[LightningStrength];
    FlashHold = Hold;
    // Marks the flash as running; UpdateStorm measures its age from here.
    FlashStart = AmbienceTime;
    if (bForced)
    {
        // A cue has to be visible even where the palette sets the strength to 0, hence the floor
        // of 0.75.
        FlashStrength = std::max(Strength, 0.75f);
        bDoubleFlash = false;
    }
    else
    {
        FlashStrength = std::clamp(Strength, 0.0f, 1.0f);
        // True for draws below a third, so roughly one scheduled strike in three flashes twice.
        bDoubleFlash = std::trunc(3.0f * Bolt.GetFraction()) == 0.0f;
    }
    // Depends on bDoubleFlash, so it has to follow the choice above.
    FlashDuration = ZvkCityFlashDuration(Hold, bDoubleFlash);
    SetActorTickInterval(0.0f);
    return true;
}

// Searches the world for the first material slot that shows the storm sky and aims its storm at
// the bolt. The search is repeated for each strike, so a sky that was added or replaced in the
// meantime is found. StrikeLightning has already checked that there is a world.
void AZvkCityAmbience::FindSkyStormMaterial(const hv::Vector3& Towards)
{
    SkyStormMaterial.reset();
    for (hv::Actor* Each : GetWorld()->GetActors())
        for (hv::ActorComponent* Component : Each->GetComponents())
        {
            auto* Primitive = dynamic_cast<hv::PrimitiveComponent*>(Component);
            if (!Primitive || SkyStormMaterial)
                continue;
            for (int32_t Slot = 0; Slot < Primitive->GetNumMaterials() && !SkyStormMaterial; ++Slot)
            {
                std::shared_ptr<hv::MaterialInterface> Material = Primitive->GetMaterial(Slot);
                if (!ZvkIsCityStormSky(Material.get()))
                    continue;
                // A slot that already holds a dynamic instance is reused. Otherwise a new one goes
                // into the slot, since parameters set on an instance that the component does not
                // use would not show.
                SkyStormMaterial = std::dynamic_pointer_cast<hv::MaterialInstanceDynamic>(Material);
                if (!SkyStormMaterial)
                {
                    SkyStormMaterial = hv::MaterialInstanceDynamic::Create(Material, this);
                    Primitive->SetMaterial(Slot, SkyStormMaterial);
                }
            }
        }
    if (SkyStormMaterial)
    {
        SkyStormMaterial->SetVectorParameterValue("StormDirection", {static_cast<float>(Towards.X), static_cast<float>(Towards.Y),
                                                                     static_cast<float>(Towards.Z), 1.0f});
        SkyStormMaterial->SetScalarParameterValue("StormFlash", 0.0f);
    }
}

// Runs the storm in two states: waiting while FlashStart is negative, and fading once a strike has
// set it. A successful strike goes straight on to the fading part in the same tick, at age 0.
void AZvkCityAmbience::UpdateStorm()
{
    if (!LightningMesh)
        return;
    if (FlashStart < 0.0)
    {
        if (AmbienceTime < NextStrike)
            return;
        // The pending flag is what makes a strike forced, so it and its hold are cleared
        // afterwards to leave later strikes natural.
        const bool bStruck = StrikeLightning(bStrikePending, PendingHold);
        bStrikePending = false;
        PendingHold = 0.0f;
        if (!bStruck)
        {
            // With no player to place the bolt for, the next try comes two seconds later instead
            // of on every tick.
            NextStrike = AmbienceTime + 2.0;
            return;
        }
    }
    const double Since = AmbienceTime - FlashStart;
    const float Intensity = ZvkCityFlashIntensity(Since, FlashHold, FlashDuration, bDoubleFlash);
    FlashLevel = Intensity * FlashStrength;
    LightningMesh->SetVisibility(Intensity > 0.002f);
    const hv::LinearColor& Colour = AmbiencePalette.Colors[LightningColor];
    LightningMaterial->SetVectorParameterValue("LightColor", ZvkCityColor(Colour, FlashLevel));
    if (SkyStormMaterial)
        SkyStormMaterial->SetScalarParameterValue("StormFlash", FlashLevel);
    // The intensity is already 0 at this age, so the writes above have darkened the bolt and the
    // sky before the flash is closed. The next wait counts from the end of the flash, not from its
    // start.
    if (Since >= FlashDuration)
    {
        FlashStart = -1.0;
        FlashLevel = 0.0f;
        ScheduleNextLightning();
        if (TrafficVehicles.empty())
            SetActorTickInterval(StormOnlyTickInterval);
    }
}

void AZvkCityAmbience::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // Skipping zero, negative and non-finite steps keeps the clock finite and moving forwards; a
    // single NaN would stick in AmbienceTime.
    if (!std::isfinite(DeltaSeconds) || !(DeltaSeconds > 0.0f))
        return;
    AmbienceTime += DeltaSeconds;
    UpdateStorm();
    if (!TrafficVehicles.empty())
    {
        UpdateTraffic(false);
        AnimateTrafficLights();
    }
}

// Replaces both a running flash and the scheduled strike. A cue of 3 and 9 at time 40 strikes at
// 43 with the hold cut to 5.
void AZvkCityAmbience::CueLightning(double DelaySeconds, double HoldSeconds)
{
    if (!LightningMesh)
        return;
    // Checked before the clamp, as clamp would let NaN through. Infinity counts as 0 here rather
    // than as the upper limit.
    const double Delay = std::isfinite(DelaySeconds) ? DelaySeconds : 0.0;
    const double Hold = std::isfinite(HoldSeconds) ? HoldSeconds : 0.0;
    // UpdateStorm looks at NextStrike only while no flash is running, so the old flash must end
    // for the cue to take effect.
    FlashStart = -1.0;
    FlashLevel = 0.0f;
    LightningMesh->SetVisibility(false);
    if (SkyStormMaterial)
        SkyStormMaterial->SetScalarParameterValue("StormFlash", 0.0f);
    bStrikePending = true;
    PendingHold = static_cast<float>(std::clamp(Hold, 0.0, 5.0));
    NextStrike = AmbienceTime + std::clamp(Delay, 0.0, 60.0);
    // Ticking every frame lets the strike begin on time instead of at the next 0.1 second step.
    SetActorTickInterval(0.0f);
}

void AZvkCityAmbience::ClearStorm()
{
    // The sky's component outlives this storm and keeps the material, so its flash is put out
    // before the reference is dropped; otherwise the sky could stay lit.
    if (SkyStormMaterial)
        SkyStormMaterial->SetScalarParameterValue("StormFlash", 0.0f);
    SkyStormMaterial.reset();
    if (LightningMesh)
        LightningMesh->DestroyComponent();
    LightningMesh = nullptr;
    FlashStart = -1.0;
    FlashLevel = 0.0f;
    LightningMaterial.reset();
}

// Ticking stops before the components and lists that Tick reads are taken away.
void AZvkCityAmbience::EndPlay(hv::EndPlayReason Reason)
{
    SetActorTickEnabled(false);
    ClearStorm();
    ClearTraffic();
    Super::EndPlay(Reason);
}
