/*
 * Builds muzzle flash geometry out of flat quads that can be seen from both sides, laid around the
 * X axis along which the flash points. ZvkBuildMuzzleFlash picks the shape by weapon kind: a plain
 * cone in one section, or a gun flash of rings and spikes with its flames in section 0 and its
 * core in section 1. The helpers append to the section they are given, so several shapes can share
 * one.
 */
#include "Game/Weapons/Public/ZvkMuzzleFlash.h"

#include "Game/Weapons/Meshes/ZvkWeaponMeshKit.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkVectorMath.h"
#include "Game/Weapons/Public/ZvkWeaponFinishes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace
{
using hv::Vector3;

constexpr double Pi = std::numbers::pi;

Vector3 Across(double X, double Radius, double Angle)
{
    return {X, Radius * std::cos(Angle), Radius * std::sin(Angle)};
}
}

// Corners go round the quad in order, and the one normal comes from the first three, which must
// not lie on a line.
void ZvkAddFlashQuad(hv::ProceduralMeshSection& Section, const Vector3& A, const Vector3& B, const Vector3& C, const Vector3& D)
{
    const Vector3 Normal = ZvkMeshNormalize(hv::Cross(B - A, C - A));
    const int32_t Base = static_cast<int32_t>(Section.Vertices.size());
    Section.Vertices.insert(Section.Vertices.end(), {A, B, C, D});
    Section.Normals.insert(Section.Normals.end(), {Normal, Normal, Normal, Normal});
    Section.UV0.insert(Section.UV0.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Two triangles face one way and the same two, wound backwards, face the other, so neither
    // side is culled. Base shifts the indices past the vertices already in the section.
    Section.Triangles.insert(Section.Triangles.end(), {Base, Base + 1, Base + 2, Base, Base + 2, Base + 3, Base, Base + 2, Base + 1, Base, Base + 3, Base + 2});
}

void ZvkBuildConeFlash(hv::ProceduralMeshSection& Section, const Vector3& Origin, double Length, double Radius)
{
    // Each quad spans both sides of the axis, so three at 60 degree steps give six evenly spaced
    // arms.
    for (const double Degrees : {0.0, 60.0, 120.0})
    {
        const double Angle = Degrees * Pi / 180.0;
        const Vector3 Side{0.0, std::cos(Angle), std::sin(Angle)};
        const Vector3 Near = Origin + Vector3{0.2, 0.0, 0.0}, Far = Origin + Vector3{Length, 0.0, 0.0};
        // Each quad narrows to 7 percent of its width: with a Radius of 10 it is 20 wide near the
        // muzzle and 1.4 at the far end.
        ZvkAddFlashQuad(Section, Near - Side * Radius, Near + Side * Radius, Far + Side * (0.07 * Radius), Far - Side * (0.07 * Radius));
    }
}

void ZvkAddFlameRing(hv::ProceduralMeshSection& Section, double Distance, double Radius, double InnerRatio, int32_t Points, double Phase)
{
    constexpr std::array<double, 3> Reach{1.0, 0.72, 0.86};
    const Vector3 Centre{Distance, 0.0, 0.0};
    for (int32_t Point = 0; Point < Points; ++Point)
    {
        const double Tip = 2.0 * Pi * Point / Points + Phase;
        const Vector3 Before = Across(Distance, InnerRatio * Radius, 2.0 * Pi * (Point - 0.5) / Points + Phase);
        const Vector3 After = Across(Distance, InnerRatio * Radius, 2.0 * Pi * (Point + 0.5) / Points + Phase);
        // Each point is a kite from the centre through its tip. Its sides lie half a step either
        // way, so neighbours meet without a gap. Reach varies the tips: a Radius of 10 gives 10,
        // 7.2, 8.6 and round again.
        ZvkAddFlashQuad(Section, Centre, Before, Across(Distance, Radius * Reach[static_cast<size_t>(Point % 3)], Tip), After);
    }
}

void ZvkBuildGunFlash(hv::ProceduralMeshSection& Flames, hv::ProceduralMeshSection& Core, double Length, double Radius)
{
    const double A = Length, B = Radius;
    ZvkAddFlameRing(Flames, 0.5 * A, 1.8 * B, 0.45, 7, 0.2);
    ZvkAddFlameRing(Flames, 0.8 * A, 1.35 * B, 0.4, 6, 0.9);
    ZvkAddFlameRing(Flames, 1.1 * A, 0.8 * B, 0.35, 5, 0.5);
    constexpr std::array<std::array<double, 2>, 3> Spikes{{{2.3, 0.80499995}, {1.5, 0.525}, {1.9, 0.66499996}}};
    for (int32_t Spike = 0; Spike < 7; ++Spike)
    {
        const double Angle = Spike * 2.0 * Pi / 7.0 + (Spike % 2 == 1 ? 0.15 : -0.1);
        const Vector3 Out{0.0, std::cos(Angle), std::sin(Angle)};
        const Vector3 Side{0.0, -std::sin(Angle), std::cos(Angle)};
        const double BaseX = 0.3 + 0.03 * Spike;
        // Both numbers are multiples of the radius, outward and forward. Spike 4 takes row 1, so
        // with B at 2 its tip lies 3 out and 1.05 ahead of its base.
        const auto& [Reach, Ahead] = Spikes[static_cast<size_t>(Spike % 3)];
        const Vector3 Base{BaseX, 0.0, 0.0};
        const Vector3 Tip = Vector3{BaseX + Ahead * B, 0.0, 0.0} + Out * (Reach * B);
        ZvkAddFlashQuad(Flames, Base - Side * (0.45 * B), Base + Side * (0.45 * B), Tip + Side * (0.05 * B), Tip - Side * (0.05 * B));
    }
    ZvkAddFlameRing(Core, 0.15, 1.15 * B, 0.75, 6, 0.0);
    ZvkAddFlameRing(Core, 0.25 * A, 1.35 * B, 0.6, 5, 0.4);
}

void ZvkBuildMuzzleFlash(hv::ProceduralMeshComponent& Mesh, int32_t Kind)
{
    // A cone fills section 0 alone, so without this a gun's core would stay in section 1 after a
    // change of kind.
    Mesh.ClearAllMeshSections();
    const FZvkWeaponStyle Style = ZvkWeaponStyleForKind(Kind);
    if (Kind < 4 || Kind > 11)
    {
        hv::ProceduralMeshSection Cone;
        ZvkBuildConeFlash(Cone, {}, Style.FlashLength, Style.FlashRadius);
        Mesh.CreateMeshSection(0, std::move(Cone));
        return;
    }
    // Kinds 4 to 11 are entries 0 to 7 of the gun catalogue, hence the offset; the range test
    // above keeps the index within them.
    const double Scale = ZvkGunInfoAt(Kind - 4).FlashScale;
    hv::ProceduralMeshSection Flames, Core;
    ZvkBuildGunFlash(Flames, Core, Style.FlashLength * Scale, Style.FlashRadius * Scale);
    Mesh.CreateMeshSection(0, std::move(Flames));
    Mesh.CreateMeshSection(1, std::move(Core));
}
