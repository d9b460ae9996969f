/*
 * Loads a course from its map file and shows it in one of two ways. The old level is cleared, the
 * text is parsed into course, entities and a temporary face mesh, and worldspawn and player start
 * are read before either presentation is built, since both depend on them. The face mesh belongs
 * to the load: whichever path ends it, failure included, frees it. Whether the entities are held
 * is kept in bHasMapEntities, by which ClearLevel decides to free them.
 */
#include "Game/Level/City/ZvkCityLights.h"
#include "Game/Level/Course/ZvkLevelTraversal.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <cstdlib>
#include <cstring>

namespace
{
void AddGrindRails(zvk_world* World, const zvk_face_mesh& FaceMesh)
{
    zvk_world_add_course_rails(World, &FaceMesh);
}
}

void AZvkLevel::RebuildFromMap()
{
    ClearLevel();
    LoadError.clear();
    // A relative map path is taken from the project directory, not from the working directory.
    const std::string Path = hv::ZvkIsAbsolutePath(MapFile) ? MapFile : hv::ZvkMakeAbsolutePath(MapFile, hv::ZvkProjectDir());

    ++BuildNumber;
    // Worked out here, on the thread that loads, so that the readers of a
    // loaded course find it made.
    RememberCourseId();
    zvk_face_mesh FaceMesh;
    // Must come before the first possible failure, because FailLoad frees the mesh even when
    // nothing was parsed into it.
    zvk_mesh_init(&FaceMesh);
    zvk_face_options Options{};
    // A size of 0 or less becomes 64.
    Options.default_size = DefaultTextureSize < 1 ? 64 : DefaultTextureSize;
    Options.keep_tool_faces = bDrawToolTextures ? 1 : 0;
    char Error[256] = {0};

    std::string Text;
    std::string ReadError;
    if (!ZvkReadCourseFile(Path, Text, ReadError))
        return FailLoad(FaceMesh, ReadError);
    if (!zvk_course_load(&LoadedCourse, Text.c_str(), &MapEntities, &FaceMesh, &Options, Error, sizeof Error))
    {
        // The flag for held entities is still false here, so ClearLevel would not free them later.
        zvk_map_free(&MapEntities);
        return FailLoad(FaceMesh, Error);
    }

    bHasMapEntities = true;
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    SetClipBrushesShown(Preferences.showClipBrushes);
    PaletteIndex = 0;
    bool bOriginal = false;
    // Decides the look, and the player start gives the origin and yaw that BuildGates uses, so
    // both are read before the branch below.
    ReadWorldspawn(bOriginal);
    ReadPlayerStart();
    if (bOriginal)
        LoadOriginalPresentation(Path, FaceMesh);
    else
        BuildBrushPresentation(FaceMesh);
}

// Frees the mesh and the course but not the entities, which a caller that has parsed them must
// free itself. Error is taken by value, so it may come from a local buffer.
void AZvkLevel::FailLoad(zvk_face_mesh& FaceMesh, std::string Error)
{
    zvk_mesh_free(&FaceMesh);
    zvk_course_free(&LoadedCourse);
    LoadError = std::move(Error);
}

void AZvkLevel::ReadWorldspawn(bool& bOutOriginal)
{
    bCityStyle = false;
    bOutOriginal = false;
    const zvk_map_entity* Worldspawn = zvk_map_find_entity(&MapEntities, "worldspawn");
    if (!Worldspawn)
        return;
    // The look is chosen by the exact word: "City" is neither.
    if (const char* Style = zvk_entity_value(Worldspawn, "visual_style"))
    {
        bCityStyle = std::strcmp(Style, "city") == 0;
        bOutOriginal = std::strcmp(Style, "original_bsp") == 0;
    }
    // Text that does not begin with a number gives 0, and "3abc" gives 3. Both the city and the
    // original look set the index back to 0, so the key counts for plain brush courses.
    if (const char* Palette = zvk_entity_value(Worldspawn, "palette"))
        PaletteIndex = static_cast<int32_t>(std::strtol(Palette, nullptr, 10));
}

// Without a start entity the origin and yaw keep their former values; bHasPlayerStart tells
// whether they come from this map.
void AZvkLevel::ReadPlayerStart()
{
    bHasPlayerStart = false;
    const zvk_map_entity* Start = zvk_map_find_entity(&MapEntities, "info_player_start");
    if (!Start)
        return;
    std::memcpy(StartOrigin, Start->origin, sizeof StartOrigin);
    StartYaw = Start->yaw;
    bHasPlayerStart = true;
}

void AZvkLevel::LoadOriginalPresentation(const std::string& Path, zvk_face_mesh& FaceMesh)
{
    PaletteIndex = 0;
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    std::string Error;
    if (!OriginalMapLook->Load(Path, WorldScale, Preferences.fullbright, Preferences.gamma, Error))
    {
        zvk_mesh_free(&FaceMesh);
        // Undoes the parsed course and entities too. The error is stored afterwards, and the level
        // is left empty.
        ClearLevel();
        LoadError = Error;
        return;
    }
    // An empty mesh has no drawn gate edges, so BuildGates makes timer gates alone.
    zvk_face_mesh NoFaces;
    zvk_mesh_init(&NoFaces);
    BuildGates(NoFaces);
    zvk_mesh_free(&NoFaces);
    // The map's own look replaces the brushes; only the trigger markers show.
    if (OriginalMapLook->IsActive())
        Mesh->SetVisibility(Preferences.raceTriggerMarkers, true);
    // The rails are still worked out from the parsed brush faces, although these are not drawn, so
    // the mesh is freed after this.
    AddGrindRails(LoadedCourse.world, FaceMesh);
    zvk_mesh_free(&FaceMesh);
}

void AZvkLevel::BuildBrushPresentation(zvk_face_mesh& FaceMesh)
{
    if (bCityStyle)
    {
        PaletteIndex = 0;
        CityPalette = ZvkLoadCoursePalette(MapFile);
    }
    // Has to be the first to fill the mesh, because it clears all sections.
    BuildLevelGeometry(FaceMesh);
    AddGrindRails(LoadedCourse.world, FaceMesh);
    if (bCityStyle)
        ZvkDressCityRouteEdges(*this, FaceMesh);
    BuildGates(FaceMesh);
    TraversalStats = ZvkBuildTraversalVisuals(MapEntities, &LoadedCourse, FaceMesh, TriggerEffects, WorldScale,
                                              bCityStyle ? CityPalette : ZvkDefaultCityPalette());
    if (bCityStyle)
    {
        ZvkDressCityArchitecture(*this, FaceMesh);
        ZvkGatherCityCaptureCandidates(*this, FaceMesh);
    }
    zvk_mesh_free(&FaceMesh);
    // Runs after the gates, so that their sections get dynamic materials as well. It no longer
    // needs the face mesh.
    RebuildSectionMaterials();
    if (bCityStyle)
        BuildCityDressing();
}

// Brings the level back to its empty state before a load and after a failed original look.
// LoadError is not touched, which lets a caller set it before or after.
void AZvkLevel::ClearLevel()
{
    ClearCityDressing();
    DestroyClipBrushMeshes();
    ShadowSurfaces.reset();
    OriginalMapLook->Clear();
    Mesh->ClearAllMeshSections();
    Mesh->SetVisibility(true, true);
    SectionMids.clear();
    WeaponDoorSections.clear();
    WeaponDoorBaseVertices.clear();
    WeaponDoorOffsets.clear();
    bHasPlayerStart = false;
    PaletteIndex = 0;
    bCityStyle = false;
    CitySectionShaders.clear();
    bCityBoundsValid = false;
    TriggerEffects->ClearAllMeshSections();
    TraversalStats = {};
    CityArchitecture->ClearAllMeshSections();
    ZvkForgetCityLightPlaces(*this);
    Sky.Clear();
    // Guarded by the flag, unlike the course below, which is freed on every call and so must be in
    // a state that can be freed even before the first load.
    if (bHasMapEntities)
        zvk_map_free(&MapEntities);
    bHasMapEntities = false;
    zvk_course_free(&LoadedCourse);
}
