#pragma once

#include "ZvkComponents.h"
#include "zvk.h"

class AZvkLevel;

// The course's brush faces in the game's axes: each vertex at (x·s, −y·s,
// z·s), normals mirrored the same way, and each triangle's last two corners
// swapped so that mirroring keeps it facing its normal. Each vertex is a
// grey by the way its face turns (0.7 + 0.25 nz + 0.1 nx + 0.05 ny).
hv::ProceduralMeshSection ZvkBrushFacesSection(const zvk_face_mesh& Faces, float WorldScale);

// A box seen from inside, centred on Center: 8 corners, 12 triangles, with
// normals pointing in.
hv::ProceduralMeshSection ZvkSkyBoxSection(const hv::Vector3& Center, double HalfSize);

// What the window shows of a course until the level-geometry subsystem
// lands: the brush faces flat-shaded in one lit section, under a sky box,
// a sun and a sky light.
class FZvkLevelPreview
{
public:
    // In the level's constructor: the components, attached to Root.
    void CreateComponents(AZvkLevel& Level, hv::SceneComponent* Root);
    void Build(const zvk_face_mesh& Faces, float WorldScale);
    void Clear();

    hv::ProceduralMeshComponent* Brushes = nullptr;
    hv::ProceduralMeshComponent* Sky = nullptr;
    hv::DirectionalLightComponent* Sun = nullptr;
    hv::SkyLightComponent* SkyLight = nullptr;
};
