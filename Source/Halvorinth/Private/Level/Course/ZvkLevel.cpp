/*
 * Registers the level actor's class, creates its components and answers questions about the loaded
 * map: where players start, which surfaces take shadows, and the map's hash and course id.
 * BeginPlay builds the level through RebuildFromMap and EndPlay clears it again. The answers rest
 * on state shared between these steps, above all LoadedCourse, MapEntities and the bHasMapEntities
 * flag. An optional part, stored by a registrar, adds its own properties to the class record and
 * its own look object to the constructor; without it both simply go on.
 */
#include "Game/Level/Public/ZvkLevel.h"

#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <cstdlib>
#include <cstring>

namespace
{
FZvkLevelOriginalMapPart& RegisteredOriginalMapPart()
{
    // Made on first use: the part is handed in from another file's static object.
    static FZvkLevelOriginalMapPart Part;
    return Part;
}

// Adds nothing when no part is registered. It is included right after Mesh, the same place at
// which the constructor calls the part's Make.
void ReflectOriginalMap(hv::ClassBuilder<AZvkLevel>& Builder)
{
    if (const FZvkLevelOriginalMapPart& Part = ZvkLevelOriginalMapPart(); Part.Reflect)
        Part.Reflect(Builder);
}

void BuildLevelRecord(hv::PackageBuilder& Package)
{
    Package.Class<AZvkLevel>("ZvkLevel")
        .Property("MapFile", &AZvkLevel::MapFile, hv::EditAnywhere)
        .Property("WorldScale", &AZvkLevel::WorldScale, hv::EditAnywhere)
        .Property("DefaultTextureSize", &AZvkLevel::DefaultTextureSize, hv::EditAnywhere)
        .Property("bDrawToolTextures", &AZvkLevel::bDrawToolTextures, hv::EditAnywhere)
        .Property("DefaultMaterial", &AZvkLevel::DefaultMaterial, hv::EditAnywhere)
        .Property("MaterialPath", &AZvkLevel::MaterialPath, hv::EditAnywhere)
        .Property("Mesh", &AZvkLevel::Mesh, hv::VisibleAnywhere)
        .Include(ReflectOriginalMap)
        .Property("TriggerEffects", &AZvkLevel::TriggerEffects, hv::VisibleAnywhere)
        .Property("CityArchitecture", &AZvkLevel::CityArchitecture, hv::VisibleAnywhere)
        .Property("ClipBrushMeshes", &AZvkLevel::ClipBrushMeshes, hv::Transient)
        .Property("OriginalSkyMaterial", &AZvkLevel::OriginalSkyMaterial, hv::Transient)
        .Property("ReflectionRT", &AZvkLevel::ReflectionRT, hv::Transient)
        .Property("SectionMids", &AZvkLevel::SectionMids, hv::Transient)
        .Callable("RebuildFromMap", &AZvkLevel::RebuildFromMap);
}

// Constructing this static object hands BuildLevelRecord to the class registry; nothing in this
// code calls that function directly.
const hv::CompiledInRecord GLevelRecord(17, "/Script/Halvorinth", &BuildLevelRecord);

// Numbers of the city palette before any city course is loaded.
constexpr float InitialCityNumbers[ZvkCityPaletteNumberCount] = {0.0f, 1.0f, 0.8f, 0.55f, 0.0f, 1.05f, 0.7f,
                                                                  1.55f, 0.0025f, 38.0f, 80.0f, 0.7f, 1.0f, 1.05f};

// A value that reads as a decimal integer gives it; anything else gives 0.
long LeadingInteger(const char* Text)
{
    return Text ? std::strtol(Text, nullptr, 10) : 0;
}
}

// There is a single slot, so a later registrar replaces the earlier part as a whole.
FZvkLevelOriginalMapRegistrar::FZvkLevelOriginalMapRegistrar(const FZvkLevelOriginalMapPart& Part)
{
    RegisteredOriginalMapPart() = Part;
}

const FZvkLevelOriginalMapPart& ZvkLevelOriginalMapPart()
{
    return RegisteredOriginalMapPart();
}

AZvkLevel::AZvkLevel()
{
    PrimaryActorTick.bCanEverTick = true;
    // The actor is able to tick but starts with ticking off, so it costs nothing per frame until
    // something turns it on.
    PrimaryActorTick.bStartWithTickEnabled = false;
    PrimaryActorTick.Group = hv::TickGroup::PostUpdateWork;
    SetActorTickEnabled(false);

    Mesh = CreateDefaultSubobject<hv::ProceduralMeshComponent>("Mesh");
    SetRootComponent(Mesh);
    // Make receives the level after Mesh has become the root, so the part can already attach to
    // it. TriggerEffects and CityArchitecture do not exist yet at this point.
    if (const FZvkLevelOriginalMapPart& Part = ZvkLevelOriginalMapPart(); Part.Make)
        OriginalMapLook.Set(Part.Make(*this));
    TriggerEffects = CreateDefaultSubobject<hv::ProceduralMeshComponent>("TriggerEffects");
    TriggerEffects->SetupAttachment(Mesh);
    CityArchitecture = CreateDefaultSubobject<hv::ProceduralMeshComponent>("CityArchitecture");
    CityArchitecture->SetupAttachment(Mesh);
    for (hv::ProceduralMeshComponent* Component : {Mesh, TriggerEffects, CityArchitecture})
        Component->SetCollisionEnabled(false);
    Sky.CreateComponents(*this, Mesh);

    for (int Index = 0; Index < ZvkCityPaletteNumberCount; ++Index)
        CityPalette.Numbers[static_cast<size_t>(Index)] = InitialCityNumbers[Index];
}

// MapEntities is freed only when the flag says it holds a map, while LoadedCourse is handed over
// in either case and so must always be in a state that can be freed.
AZvkLevel::~AZvkLevel()
{
    if (bHasMapEntities)
        zvk_map_free(&MapEntities);
    zvk_course_free(&LoadedCourse);
}

void AZvkLevel::BeginPlay()
{
    Super::BeginPlay();
    RebuildFromMap();
}

void AZvkLevel::EndPlay(hv::EndPlayReason Reason)
{
    // Cleared before the base class ends play, the reverse of the order in BeginPlay.
    ClearLevel();
    Super::EndPlay(Reason);
}

void AZvkLevel::GetSpawn(float OutOrigin[3], float& OutYaw) const
{
    std::memcpy(OutOrigin, StartOrigin, sizeof StartOrigin);
    OutYaw = StartYaw;
}

// Takes the first info_player_start in map order that does not exclude the style. If the first
// start has "notvq3" set to 1 and the second has no such key, the legacy style gets the second and
// any other style the first.
void AZvkLevel::FindPlayerStart(uint32_t Style, float OutOrigin[3], float& OutYaw) const
{
    // The fallback is written first, so both outputs are set even when there are no entities or
    // every start is excluded.
    GetSpawn(OutOrigin, OutYaw);
    if (!bHasMapEntities)
        return;
    const char* ExcludingKey = Style == ZVK_STYLE_LEGACY ? "notvq3" : "notcpm";
    for (int32_t Index = 0; Index < MapEntities.entity_count; ++Index)
    {
        const zvk_map_entity& Entity = MapEntities.entities[Index];
        if (std::strcmp(Entity.classname, "info_player_start") != 0 || LeadingInteger(zvk_entity_value(&Entity, ExcludingKey)) != 0)
            continue;
        std::memcpy(OutOrigin, Entity.origin, sizeof Entity.origin);
        OutYaw = Entity.yaw;
        return;
    }
}

// Shared ownership lets a caller go on using its tree after the level has dropped it in a rebuild.
std::shared_ptr<FZvkSurfaceTree> AZvkLevel::GetShadowSurfaces() const
{
    if (OriginalMapLook->IsActive())
        return OriginalMapLook->GetShadowSurfaces();
    return ShadowSurfaces;
}

// 0 stands for no map. Both conditions are needed, since the hash is stored with the entities
// while the world belongs to the course.
uint32_t AZvkLevel::GetMapHash() const
{
    return LoadedCourse.world && bHasMapEntities ? MapEntities.text_hash : 0;
}

// The reference is to the cached string, so its text changes when a later call finds another
// MapFile.
const std::string& AZvkLevel::GetCourseId() const
{
    // Asked several times a frame: the id is kept beside the MapFile it was
    // worked out from, and worked out again whenever MapFile reads otherwise,
    // so a MapFile set without a rebuild is still followed.
    if (!bCourseIdKnown || MapFile != CourseIdMapFile)
        RememberCourseId();
    return CourseId;
}

// Drops the folder first, so a dot in a folder name is not taken for an extension. Only the last
// extension goes: "maps/run.v2.map" gives "run.v2" to normalize. A name such as ".map" is kept
// whole, because its only dot is at position 0.
void AZvkLevel::RememberCourseId() const
{
    std::string Name = hv::ZvkPathFileName(MapFile);
    if (const size_t Dot = Name.rfind('.'); Dot != std::string::npos && Dot > 0)
        Name.resize(Dot);
    CourseId = ZvkNormalizeCourseId(Name);
    CourseIdMapFile = MapFile;
    bCourseIdKnown = true;
}
