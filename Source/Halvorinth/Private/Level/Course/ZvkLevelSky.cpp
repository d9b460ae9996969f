#include "Game/Level/Course/ZvkLevelSky.h"

#include "Game/Level/Public/ZvkLevel.h"
#include "Platform/Scene/ZvkTextureCube.h"

#include <algorithm>
#include <array>
#include <cmath>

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
// The sky light is the sky itself (its cube below) at this strength.
constexpr float SkyLightIntensity = 0.6f;
constexpr hv::LinearColor SkyLightColor{1.0f, 1.0f, 1.0f, 1.0f};
// The sky box's colours as M_Sky draws them, from the horizon up.
constexpr std::array<double, 3> Horizon{0.7, 0.8, 0.9};
constexpr std::array<double, 3> Zenith{0.15, 0.3, 0.7};
constexpr double HorizonFalloff = 0.6;
// The ground the course stands on, as the sky light sees it from below.
constexpr double Ground = 0.25;
// The brightening towards the sun: its share at the sun, and how tight it is.
constexpr double SunGlow = 0.5;
constexpr double SunGlowPower = 2.0;
constexpr int32_t SkyCubeSide = 16;

// The light arriving from direction D (game axes, unit): the sky's own
// gradient brightened towards the sun above the horizon, the ground below.
// Lit from it, each way a face can turn takes its own light, so that even
// the faces turned from the sun are told apart, and from the sky.
std::array<double, 3> SkyRadiance(const hv::Vector3& D, const hv::Vector3& TowardsSun)
{
    // The sun's side of the world is the brighter one, the sky and the
    // sunlit ground alike.
    const double Across = std::hypot(TowardsSun.X, TowardsSun.Y) > 0.0 ? (D.X * TowardsSun.X + D.Y * TowardsSun.Y) / std::hypot(TowardsSun.X, TowardsSun.Y) : 0.0;
    const double SunSide = SunGlow * std::max(Across, 0.0);
    if (D.Z < 0.0)
        return {Ground + SunSide * Ground, Ground + SunSide * Ground, Ground + SunSide * Ground};
    const double Up = std::pow(D.Z, HorizonFalloff);
    const double Glow = SunSide + SunGlow * std::pow(std::max(D.X * TowardsSun.X + D.Y * TowardsSun.Y + D.Z * TowardsSun.Z, 0.0), SunGlowPower);
    std::array<double, 3> Seen{};
    for (size_t Channel = 0; Channel < 3; ++Channel)
        Seen[Channel] = std::min(1.0, Horizon[Channel] + Up * (Zenith[Channel] - Horizon[Channel]) + Glow);
    return Seen;
}

// The cube's faces in the order and orientation TextureCube names.
std::shared_ptr<hv::TextureCube> MakeSkyCube(hv::Object* Outer, const hv::Vector3& TowardsSun)
{
    struct FFace
    {
        hv::Vector3 Forward;
        hv::Vector3 Right;
        hv::Vector3 Up;
    };
    static constexpr std::array<FFace, 6> Faces{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                                 {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
                                                 {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
                                                 {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                                 {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
                                                 {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}}};
    std::vector<uint8_t> Strip(static_cast<size_t>(4 * 6 * SkyCubeSide * SkyCubeSide));
    for (int32_t Row = 0; Row < SkyCubeSide; ++Row)
        for (int32_t Face = 0; Face < 6; ++Face)
            for (int32_t Column = 0; Column < SkyCubeSide; ++Column)
            {
                const double U = -1.0 + (Column + 0.5) * 2.0 / SkyCubeSide;
                const double V = 1.0 - (Row + 0.5) * 2.0 / SkyCubeSide;
                const FFace& F = Faces[static_cast<size_t>(Face)];
                hv::Vector3 D = F.Forward + F.Right * U + F.Up * V;
                D = D * (1.0 / D.Length());
                const std::array<double, 3> Seen = SkyRadiance(D, TowardsSun);
                const size_t At = 4 * (static_cast<size_t>(Row) * 6 * SkyCubeSide + static_cast<size_t>(Face) * SkyCubeSide + static_cast<size_t>(Column));
                for (size_t Channel = 0; Channel < 3; ++Channel)
                    Strip[At + Channel] = static_cast<uint8_t>(std::lround(255.0 * Seen[Channel]));
                Strip[At + 3] = 255;
            }
    std::shared_ptr<hv::TextureCube> Cube = hv::TextureCube::CreateTransient(SkyCubeSide, Outer, "LevelSkyLightCube");
    Cube->WritePixels(std::move(Strip));
    return Cube;
}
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
    const hv::Vector3 SunForward = hv::Quat::FromRotator(SunRotation).Rotate({1.0, 0.0, 0.0});
    SkyLight->Cubemap = MakeSkyCube(&Level, SunForward * -1.0);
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
