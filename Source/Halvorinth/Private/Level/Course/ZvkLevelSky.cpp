#include "Game/Level/Course/ZvkLevelSky.h"

#include "Game/Level/Public/ZvkLevel.h"

#include <algorithm>
#include <array>

namespace
{
constexpr const char* SkyMaterial = "/Game/Materials/M_Sky.M_Sky";
// Far enough that the course never reaches the sky, near enough for the
// depth buffer.
constexpr double SkyMargin = 65536.0;
// A late-morning sun from behind the start's left; the sky light keeps faces
// turned away from it readable.
const hv::Rotator SunRotation{-55.0, 35.0, 0.0};
constexpr float SunIntensity = 1.0f;
constexpr hv::LinearColor SunColor{1.0f, 0.95f, 0.85f, 1.0f};
constexpr float SkyLightIntensity = 0.35f;
constexpr hv::LinearColor SkyLightColor{0.75f, 0.85f, 1.0f, 1.0f};
}

hv::ProceduralMeshSection ZvkSkyBoxSection(const hv::Vector3& Center, double HalfSize)
{
    hv::ProceduralMeshSection Section;
    for (int32_t Corner = 0; Corner < 8; ++Corner)
    {
        const hv::Vector3 Offset{Corner & 1 ? HalfSize : -HalfSize, Corner & 2 ? HalfSize : -HalfSize, Corner & 4 ? HalfSize : -HalfSize};
        Section.Vertices.push_back(Center + Offset);
        Section.Normals.push_back(Offset * (-1.0 / Offset.Length()));
    }
    // Each side's four corners in order round it.
    constexpr std::array<std::array<int32_t, 4>, 6> Sides{{{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}}};
    for (const std::array<int32_t, 4>& Side : Sides)
        Section.Triangles.insert(Section.Triangles.end(), {Side[0], Side[1], Side[2], Side[0], Side[2], Side[3]});
    return Section;
}

void FZvkLevelSky::CreateComponents(AZvkLevel& Level, hv::SceneComponent* Root)
{
    Sky = Level.CreateDefaultSubobject<hv::ProceduralMeshComponent>("Sky");
    Sun = Level.CreateDefaultSubobject<hv::DirectionalLightComponent>("Sun");
    SkyLight = Level.CreateDefaultSubobject<hv::SkyLightComponent>("SkyLight");
    for (hv::SceneComponent* Component : std::initializer_list<hv::SceneComponent*>{Sky, Sun, SkyLight})
        Component->SetupAttachment(Root);
    Sky->SetCollisionEnabled(false);
    Sky->SetCastShadow(false);
    Sun->SetRelativeRotation(SunRotation);
    Sun->Intensity = SunIntensity;
    Sun->LightColor = SunColor;
    SkyLight->Intensity = SkyLightIntensity;
    SkyLight->LightColor = SkyLightColor;
}

void FZvkLevelSky::Build(const hv::Vector3& Low, const hv::Vector3& High)
{
    const hv::Vector3 Extent = High - Low;
    Sky->CreateMeshSection(0, ZvkSkyBoxSection((Low + High) * 0.5, std::max({Extent.X, Extent.Y, Extent.Z}) + SkyMargin));
    Sky->SetMaterial(0, hv::LoadAsset<hv::MaterialInterface>(SkyMaterial));
}

void FZvkLevelSky::Clear()
{
    Sky->ClearAllMeshSections();
}
