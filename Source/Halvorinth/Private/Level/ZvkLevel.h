#pragma once

#include "City/ZvkCityPalette.h"
#include "Level/ZvkLevelPreviewMesh.h"
#include "ZvkComponents.h"
#include "zvk.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UZvkOriginalMapComponent;
struct FZvkSurfaceTree;

inline constexpr int64_t ZvkLargestCourseFile = 67108864;

// A course file read whole: at most 64 MiB and no zero byte. False with
// "cannot open the file", "larger than 67108864 bytes" or "contains a NUL
// byte".
bool ZvkReadCourseFile(const std::string& Path, std::string& OutText, std::string& OutError);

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
    // MapFile's base name as a catalogued course id; empty when unknown.
    std::string GetCourseId() const;
    // Why the last load failed; nothing shows it.
    const std::string& GetLoadError() const { return LoadError; }

    // The parts that the level's geometry, reflection and clip overlay
    // subsystems fill in; they keep their values and draw nothing yet.
    void SetReflectionTexture(std::shared_ptr<hv::Texture> Texture) { ReflectionRT = std::move(Texture); }
    void SetClipBrushesShown(bool bShown) { bClipBrushesShown = bShown; }
    bool AreClipBrushesShown() const { return bClipBrushesShown; }
    void UpdateClipBrushMovers(const zvk_player_state&) {}

    std::string MapFile = "Maps/test_room.map";
    float WorldScale = 1.0f;
    int32_t DefaultTextureSize = 64;
    bool bDrawToolTextures = false;
    std::shared_ptr<hv::MaterialInterface> DefaultMaterial;
    std::string MaterialPath = "/Game/Materials";
    hv::ProceduralMeshComponent* Mesh = nullptr;
    UZvkOriginalMapComponent* OriginalMap = nullptr;
    hv::ProceduralMeshComponent* TriggerEffects = nullptr;
    hv::ProceduralMeshComponent* CityArchitecture = nullptr;
    std::vector<hv::ProceduralMeshComponent*> ClipBrushMeshes;
    std::shared_ptr<hv::MaterialInterface> OriginalSkyMaterial;
    std::shared_ptr<hv::Texture> ReflectionRT;
    std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>> SectionMids;

    zvk_world* CollisionWorld = nullptr;
    zvk_map MapEntities{};
    bool bHasMapEntities = false;
    bool bHasPlayerStart = false;
    float StartOrigin[3] = {0.0f, 0.0f, 64.0f};
    float StartYaw = 0.0f;
    bool bCityStyle = false;
    FZvkCityPalette CityPalette;
    int32_t PaletteIndex = 0;
    std::shared_ptr<FZvkSurfaceTree> ShadowSurfaces;
    // Stands in for the level-geometry subsystem: the brush faces and a sky.
    FZvkLevelPreview Preview;

private:
    bool LoadCourseText(std::string& OutText);
    void ReadWorldspawn(bool& bOutOriginal);
    void ReadPlayerStart();
    void LoadOriginalPresentation(const std::string& Path, zvk_face_mesh& FaceMesh);
    void BuildBrushPresentation(zvk_face_mesh& FaceMesh);
    void FailLoad(zvk_face_mesh& FaceMesh, std::string Error);

    bool bClipBrushesShown = false;
    std::string LoadError;
};
