#pragma once

#include "Platform/Public/World/ZvkComponents.h"

class AZvkLevel;

// A box seen from inside, centred on Center: 8 corners, 12 triangles, with
// normals pointing in.
hv::ProceduralMeshSection ZvkSkyBoxSection(const hv::Vector3& Center, double HalfSize);

// The sky and the light of a brush course: a sky box round the course, a sun
// and a sky light.
class FZvkLevelSky
{
public:
    // In the level's constructor: the components, attached to Root.
    void CreateComponents(AZvkLevel& Level, hv::SceneComponent* Root);
    // Around the course's box, in the game's axes.
    void Build(const hv::Vector3& Low, const hv::Vector3& High);
    void Clear();

    hv::ProceduralMeshComponent* Sky = nullptr;
    hv::DirectionalLightComponent* Sun = nullptr;
    hv::SkyLightComponent* SkyLight = nullptr;
};
