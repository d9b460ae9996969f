/*
 * Turns quads and boxes into flat-shaded geometry appended to parallel vertex arrays. AddBox
 * reduces a segment to eight corners and passes six quads to AddQuad, the one place where
 * vertices, indices and the triangle counter change. The counter spans all sections, so a crowded
 * section uses up room that the others could have had. The zero vector stands for a missing
 * direction, and both methods drop a shape that yields one.
 */
#include "Game/Level/Architecture/ZvkCityMeshBuilder.h"

#include <cmath>

namespace
{
constexpr double ShortestDirection = 0.0001;
}

hv::Vector3 ZvkCityNormal(const hv::Vector3& V)
{
    const double Length = V.Length();
    // The comparison is negated so that a NaN length also ends in the zero vector.
    if (!(Length > 1e-8) || !std::isfinite(Length))
        return {};
    return V * (1.0 / Length);
}

bool ZvkCityNearlyZero(const hv::Vector3& V)
{
    return std::abs(V.X) < ShortestDirection && std::abs(V.Y) < ShortestDirection && std::abs(V.Z) < ShortestDirection;
}

FZvkCityMeshBuilder::FZvkCityMeshBuilder(int32_t SectionCount, int32_t InTriangleLimit)
    : Sections(static_cast<size_t>(SectionCount)), TriangleLimit(InTriangleLimit)
{
}

void FZvkCityMeshBuilder::AddQuad(int32_t Section, const hv::Vector3& P0, const hv::Vector3& P1, const hv::Vector3& P2,
                                  const hv::Vector3& P3, const hv::Vector3& Outward)
{
    // A quad goes in whole or not at all: with a limit of 5 and 4 triangles stored, 6 > 5 drops it
    // and the count stays at 4.
    if (Triangles + 2 > TriangleLimit)
        return;
    hv::Vector3 Normal = ZvkCityNormal(hv::Cross(P1 - P0, P2 - P0));
    // The normal is either of unit length or zero here, so this catches quads whose first three
    // corners coincide or lie on one line.
    if (ZvkCityNearlyZero(Normal))
        return;
    if (hv::Dot(Normal, Outward) < 0.0)
        Normal = -Normal;
    hv::ProceduralMeshSection& Target = Sections[static_cast<size_t>(Section)];
    // Read before the corners are pushed, because the indices below count from the quad's first
    // vertex within its section.
    const int32_t First = static_cast<int32_t>(Target.Vertices.size());
    const std::array<hv::Vector3, 4> Corners{P0, P1, P2, P3};
    const hv::Vector3 Tangent = ZvkCityNormal(P1 - P0);
    constexpr std::array<hv::Vector2, 4> Coordinates{{{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}};
    for (size_t Corner = 0; Corner < 4; ++Corner)
    {
        Target.Vertices.push_back(Corners[Corner]);
        Target.Normals.push_back(Normal);
        Target.UV0.push_back(Coordinates[Corner]);
        Target.VertexColors.push_back({1.0f, 1.0f, 1.0f, 1.0f});
        Target.Tangents.push_back(Tangent);
    }
    for (const std::array<int32_t, 3>& Triangle : {std::array<int32_t, 3>{0, 1, 2}, std::array<int32_t, 3>{0, 2, 3}})
    {
        const hv::Vector3& A = Corners[static_cast<size_t>(Triangle[0])];
        const hv::Vector3& B = Corners[static_cast<size_t>(Triangle[1])];
        const hv::Vector3& C = Corners[static_cast<size_t>(Triangle[2])];
        // With corners (0,0), (1,0), (1,1) and a normal along +Z the cross product agrees with the
        // normal, so the order stored is 0, 2, 1.
        const bool bAgainst = hv::Dot(hv::Cross(B - A, C - A), Normal) < 0.0;
        Target.Triangles.push_back(First + Triangle[0]);
        Target.Triangles.push_back(First + (bAgainst ? Triangle[1] : Triangle[2]));
        Target.Triangles.push_back(First + (bAgainst ? Triangle[2] : Triangle[1]));
    }
    Triangles += 2;
}

void FZvkCityMeshBuilder::AddBox(int32_t Section, const hv::Vector3& Start, const hv::Vector3& End, double Width, double Height,
                                 const hv::Vector3& Up)
{
    const hv::Vector3 Along = ZvkCityNormal(End - Start);
    const hv::Vector3 Side = ZvkCityNormal(hv::Cross(Along, Up)) * Width;
    // Rise follows Up as given, so a sloping segment with a vertical Up keeps upright end faces
    // instead of ones square to the segment.
    const hv::Vector3 Rise = ZvkCityNormal(Up) * Height;
    const hv::Vector3 HalfSide = Side * 0.5;
    const hv::Vector3 HalfRise = Rise * 0.5;
    // Side vanishes for a segment without length, for an Up parallel to it and for a width near
    // zero.
    if (ZvkCityNearlyZero(HalfSide))
        return;
    // Corners of a cross-section: -side -up, +side -up, +side +up, -side +up.
    const auto Ring = [&](const hv::Vector3& Centre)
    {
        return std::array<hv::Vector3, 4>{Centre - HalfSide - HalfRise, Centre + HalfSide - HalfRise, Centre + HalfSide + HalfRise,
                                          Centre - HalfSide + HalfRise};
    };
    const std::array<hv::Vector3, 4> S = Ring(Start);
    const std::array<hv::Vector3, 4> E = Ring(End);
    AddQuad(Section, S[3], S[2], E[2], E[3], Rise);
    AddQuad(Section, S[0], E[0], E[1], S[1], -Rise);
    AddQuad(Section, S[1], E[1], E[2], S[2], Side);
    AddQuad(Section, S[0], S[3], E[3], E[0], -Side);
    AddQuad(Section, S[0], S[1], S[2], S[3], -Along);
    AddQuad(Section, E[0], E[3], E[2], E[1], Along);
}
