#pragma once
// Turning the movement library's face mesh into mesh sections: the shared
// conversion into the game's axes and the pieces the level's build passes
// have in common.
#include "Game/Level/Course/ZvkLevelTraversal.h"
#include "Game/Level/Public/ZvkSurfaceTree.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "zvk.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Map position (x, y, z) to the game's (x·s, −y·s, z·s).
hv::Vector3 ZvkMapToWorld(const float Position[3], double Scale);
hv::Vector3 ZvkMapToWorld(const hv::Vector3& Position, double Scale);
// Map normal (x, y, z) to the game's (x, −y, z).
hv::Vector3 ZvkMapNormalToWorld(const hv::Vector3& Normal);

// The unit vector, or zero when its squared length is below 1e-8.
hv::Vector3 ZvkUnitOrZero(const hv::Vector3& V);
// Some component's magnitude exceeds 0.0001.
bool ZvkHasDirection(const hv::Vector3& V);

// "%s/MI_%s.MI_%s" with every "/" and "." of the name made "_".
std::string ZvkMaterialInstancePath(const std::string& Folder, const std::string& Prefix, const std::string& Name);
// The material at Path, else Fallback, else the engine's default surface
// when bEngineDefault is set.
std::shared_ptr<hv::MaterialInterface> ZvkLoadMaterialOr(const std::string& Path, const std::shared_ptr<hv::MaterialInterface>& Fallback,
                                                         bool bEngineDefault);

// A square tube of four corners a ring, from ring at A to ring at B, each side
// two-sided: four triangles for each of the four sides.
void ZvkAppendTube(hv::ProceduralMeshSection& Section, const hv::Vector3 RingA[4], const hv::Vector3 RingB[4], const hv::Vector3& Normal,
                   double U0, double U1, double Scale);

// One section of the course's geometry as built from a face group.
struct FZvkGeometrySection
{
    int32_t Index = 0;
    std::string Shader;
    std::string MaterialPath;
    hv::ProceduralMeshSection Mesh;
    std::optional<int32_t> WeaponDoor;
};

struct FZvkGeometryOptions
{
    float WorldScale = 1.0f;
    std::string MaterialPath = "/Game/Materials";
    bool bCity = false;
    // Glass on these beam brushes is left out, so beams are not walled in.
    std::vector<FZvkMapBox> BeamBoxes;
};

// Everything the build pass makes of a face mesh, before it meets the level.
struct FZvkLevelGeometry
{
    std::vector<FZvkGeometrySection> Sections;
    // Index = the number of face groups; absent without any strip.
    std::optional<FZvkGeometrySection> EdgeStrips;
    std::shared_ptr<FZvkSurfaceTree> ShadowSurfaces;
    hv::Vector3 CityMin;
    hv::Vector3 CityMax;
    bool bCityBoundsValid = false;
};

FZvkLevelGeometry ZvkBuildLevelGeometry(const zvk_face_mesh& Faces, const FZvkGeometryOptions& Options);

// The door number of a shader "weaponN/...", taking the name past the slash.
std::optional<int32_t> ZvkTakeWeaponDoor(std::string& Shader);
