#pragma once

#include "Game/Level/City/ZvkCityLook.h"
#include "Game/Level/Course/ZvkLevelSky.h"
#include "Game/Level/Course/ZvkLevelTraversal.h"
#include "Game/Level/Public/ZvkLevelMeshBuild.h"
#include "Game/Pawn/Public/ZvkCourseFileRead.h"
#include "Game/Pawn/Public/ZvkSubsystemSlot.h"
#include "Game/Profile/Public/ZvkCityPalette.h"
#include "Game/Quake3/Public/Slots/ZvkLevelOriginalMap.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "zvk.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AZvkCityAmbience;
class AZvkCityBackdrop;
class UZvkOriginalMapComponent;
struct FZvkSurfaceTree;

// The course of the start-up map: the movement library's collision world
// and entities of one .map file, and everything drawn for it.
class AZvkLevel : public hv::Actor
{
    HV_CLASS(AZvkLevel, hv::Actor)

public:
    AZvkLevel();
    ~AZvkLevel() override;

    void BeginPlay() override;
    void EndPlay(hv::EndPlayReason Reason) override;

    // Unloads the course, then loads MapFile; success leaves a collision world.
    void RebuildFromMap();
    void ClearLevel();

    void GetSpawn(float OutOrigin[3], float& OutYaw) const;
    // The first info_player_start the style may use, else the level spawn.
    void FindPlayerStart(uint32_t Style, float OutOrigin[3], float& OutYaw) const;
    std::shared_ptr<FZvkSurfaceTree> GetShadowSurfaces() const;

    // The FNV-1a hash of the loaded course text; 0 without a course.
    uint32_t GetMapHash() const;
    // The loaded course; null while no collision world is loaded.
    const zvk_course* GetLoadedCourse() const { return LoadedCourse.world ? &LoadedCourse : nullptr; }
    // Counts the rebuilds from the map, so that a new collision world that
    // happens to take the old one's address is still seen as new.
    uint64_t GetBuildNumber() const { return BuildNumber; }
    // MapFile's base name as a catalogued course id; empty when unknown.
    // The answer reads so until MapFile changes; keep a copy past that.
    const std::string& GetCourseId() const;
    // Why the last load failed; nothing shows it.
    const std::string& GetLoadError() const { return LoadError; }

    // Geometry and materials: one section per face group, the edge strips,
    // then the gates; every section with a material gets a dynamic instance.
    void BuildLevelGeometry(const zvk_face_mesh& FaceMesh);
    void BuildGates(const zvk_face_mesh& FaceMesh);
    void RebuildSectionMaterials();
    void ApplyPaletteToMaterial(hv::MaterialInstanceDynamic* Material, float Scale) const;
    void SetOwnMeshVisible(bool bVisible);

    // What the section materials read of the pawn's mirror.
    void SetReflectionTexture(std::shared_ptr<hv::Texture> Texture);
    void SetReflectionPlaneZ(float Z);
    void SetReflectionStrength(float Strength);

    // The clip-brush overlay, built on first show, one mesh per owner.
    void SetClipBrushesShown(bool bShown);
    bool AreClipBrushesShown() const { return bClipOverlayShown; }
    void PlaceClipBrushMesh(int32_t Key, const hv::Vector3& Origin, const hv::Vector3& Pivot, const hv::Rotator& Angles, bool bVisible);
    // Door overlays and door sections to where the state's door timers put them.
    void UpdateClipBrushMovers(const zvk_player_state& State);
    void DestroyClipBrushMeshes();

    // A city course's look: the theme over the world's fog, sky and lights,
    // and the skyline round it; all undone when the course goes.
    void ApplyCityTheme();
    void RestoreCityTheme();
    void BuildCityDressing();
    void ClearCityDressing();

    std::string MapFile = "Maps/test_room.map";
    float WorldScale = 1.0f;
    int32_t DefaultTextureSize = 64;
    bool bDrawToolTextures = false;
    std::shared_ptr<hv::MaterialInterface> DefaultMaterial;
    std::string MaterialPath = "/Game/Materials";
    hv::ProceduralMeshComponent* Mesh = nullptr;
    // The map's own look as the later subsystems reach it; null without the
    // Quake III subsystem, which puts it in with OriginalMapLook.
    UZvkOriginalMapComponent* OriginalMap = nullptr;
    TZvkSubsystemSlot<IZvkLevelOriginalMap, FZvkNullLevelOriginalMap> OriginalMapLook;
    hv::ProceduralMeshComponent* TriggerEffects = nullptr;
    hv::ProceduralMeshComponent* CityArchitecture = nullptr;
    std::vector<hv::ProceduralMeshComponent*> ClipBrushMeshes;
    std::shared_ptr<hv::MaterialInterface> OriginalSkyMaterial;
    std::shared_ptr<hv::Texture> ReflectionRT;
    std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>> SectionMids;

    // The loaded course: its collision world (null until a map loads) and
    // what plays on it.
    zvk_course LoadedCourse{};
    zvk_map MapEntities{};
    bool bHasMapEntities = false;
    bool bHasPlayerStart = false;
    float StartOrigin[3] = {0.0f, 0.0f, 64.0f};
    float StartYaw = 0.0f;
    bool bCityStyle = false;
    FZvkCityPalette CityPalette;
    int32_t PaletteIndex = 0;
    std::shared_ptr<FZvkSurfaceTree> ShadowSurfaces;
    FZvkLevelSky Sky;
    FZvkTraversalStats TraversalStats;
    FZvkCityLook CityLook;
    AZvkCityBackdrop* CityBackdrop = nullptr;
    AZvkCityAmbience* CityAmbience = nullptr;

    std::map<int32_t, int32_t> WeaponDoorSections;
    std::map<int32_t, std::vector<hv::Vector3>> WeaponDoorBaseVertices;
    std::map<int32_t, hv::Vector3> WeaponDoorOffsets;
    std::map<int32_t, std::string> CitySectionShaders;
    hv::Vector3 CityBoundsMin;
    hv::Vector3 CityBoundsMax;
    bool bCityBoundsValid = false;
    float ReflectionPlaneZ = 0.0f;
    float ReflectionStrength = 1.0f;
    std::vector<int32_t> ClipOverlayKeys;
    bool bClipOverlayBuilt = false;
    bool bClipOverlayShown = false;
    int32_t ClipBrushCount = 0;

private:
    uint64_t BuildNumber = 0;
    // The course id as last worked out, and the MapFile it was worked out from.
    mutable std::string CourseId;
    mutable std::string CourseIdMapFile;
    mutable bool bCourseIdKnown = false;
    void RememberCourseId() const;
    bool LoadCourseText(std::string& OutText);
    void ReadWorldspawn(bool& bOutOriginal);
    void ReadPlayerStart();
    void LoadOriginalPresentation(const std::string& Path, zvk_face_mesh& FaceMesh);
    void BuildBrushPresentation(zvk_face_mesh& FaceMesh);
    void FailLoad(zvk_face_mesh& FaceMesh, std::string Error);

    void BuildClipOverlay();
    void AddSection(FZvkGeometrySection& Section);
    float ReflectionScale() const;

    std::string LoadError;
};
