#pragma once
// Turning the movement library's face mesh into mesh sections: the shared
// conversion into the game's axes and the pieces the level's build passes
// have in common.
#include "Game/Level/Course/ZvkLevelTraversal.h"
#include "Game/Level/Public/ZvkSurfaceTree.h"
#include "Game/Pawn/Public/ZvkMapAxes.h"
#include "Game/Pawn/Public/ZvkMaterialFallback.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "zvk.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// "%s/MI_%s.MI_%s" with every "/" and "." of the name made "_".
std::string ZvkMaterialInstancePath(const std::string& Folder, const std::string& Prefix, const std::string& Name);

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
