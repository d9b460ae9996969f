/*
 * Builds a box-shaped figure out of flat quads in two mesh sections. ZvkBuildBoxFigureMesh scales
 * eight corners, sends six faces to section 0, then twelve edge tubes and a visor panel to section
 * 1. Everything ends in ZvkAddMeshQuad, which appends to its section and numbers the indices from
 * the vertices already there, so a section's positions, normals and UVs must stay equally long.
 */
#include "Game/Figures/Body/ZvkBoxFigureMesh.h"

#include "Game/Quake3/Public/ZvkRelayMath.h"

#include <cmath>

namespace
{
// Normalised, left as it is when already unit, zero when degenerate.
hv::Vector3 Normalised(const hv::Vector3& V)
{
    const double SquaredLength = ZvkSquaredLength(V);
    // The test is on the squared length, so vectors shorter than 1e-4 count as degenerate and
    // never reach the division.
    if (SquaredLength < 1e-8)
    {
        return {};
    }
    return SquaredLength == 1.0 ? V : V * (1.0 / std::sqrt(SquaredLength));
}
}

void ZvkAddMeshQuad(hv::ProceduralMeshSection& Section, const hv::Vector3& P0, const hv::Vector3& P1, const hv::Vector3& P2,
                    const hv::Vector3& P3, bool bDoubleSided, float U0, float U1)
{
    const int32_t First = static_cast<int32_t>(Section.Vertices.size());
    // P0, P1 and P2 alone set the normal, so P3 has to lie in their plane.
    const hv::Vector3 Normal = Normalised(hv::Cross(P1 - P0, P2 - P0));
    Section.Vertices.insert(Section.Vertices.end(), {P0, P1, P2, P3});
    Section.Normals.insert(Section.Normals.end(), 4, Normal);
    Section.UV0.insert(Section.UV0.end(), {{U0, 0.0}, {U1, 0.0}, {U1, 1.0}, {U0, 1.0}});
    Section.Triangles.insert(Section.Triangles.end(), {First, First + 1, First + 2, First, First + 2, First + 3});
    if (bDoubleSided)
    {
        // The same two triangles in reverse order on the same four vertices, so the back keeps the
        // front's normal.
        Section.Triangles.insert(Section.Triangles.end(), {First + 2, First + 1, First, First + 3, First + 2, First});
    }
}

void ZvkAddEdgeTube(const FZvkEdgeTubeContext& Context, const hv::Vector3& A, const hv::Vector3& B, const hv::Vector3& Side1,
                    const hv::Vector3& Side2)
{
    const double S = Context.Scale;
    const double W = Context.HalfWidth;
    const hv::Vector3 Along = Normalised(B - A);
    // The sides are the outward directions of the two faces that meet at the edge, so their sum
    // points diagonally away from the box.
    const hv::Vector3 Out = Normalised(Side1 + Side2);
    const hv::Vector3 Across = Normalised(hv::Cross(Along, Out));
    // Pushed outward so the tube sits on the edge rather than inside the box.
    const hv::Vector3 Start = A + Out * (0.3 * S);
    const hv::Vector3 End = B + Out * (0.3 * S);
    // U carries the height above the floor: at scale 1 an upright edge of the standing box runs
    // from 0 to 32 + 24 = 56.
    const float U0 = static_cast<float>(A.Z - Context.FloorZ);
    const float U1 = static_cast<float>(B.Z - Context.FloorZ);
    // A diamond around the edge; its first corner is repeated so that Rim[Face + 1] closes the
    // loop at Face 3.
    const hv::Vector3 Rim[5] = {Out * W, Across * W, -Out * W, -Across * W, Out * W};
    for (int Face = 0; Face < 4; ++Face)
    {
        ZvkAddMeshQuad(*Context.Section, Start + Rim[Face], End + Rim[Face], End + Rim[Face + 1], Start + Rim[Face + 1], true, U0,
                       U1);
    }
}

FZvkBoxFigureMesh ZvkBuildBoxFigureMesh(double Scale, bool bCrouched)
{
    const double S = Scale;
    const double Top = bCrouched ? 16.0 : 32.0;
    const auto Corner = [S](double X, double Y, double Z) { return hv::Vector3{X * S, Y * S, Z * S}; };
    const hv::Vector3 B0 = Corner(-15, -15, -24), B1 = Corner(15, -15, -24), B2 = Corner(15, 15, -24), B3 = Corner(-15, 15, -24);
    const hv::Vector3 T0 = Corner(-15, -15, Top), T1 = Corner(15, -15, Top), T2 = Corner(15, 15, Top), T3 = Corner(-15, 15, Top);

    FZvkBoxFigureMesh Mesh;
    hv::ProceduralMeshSection& Faces = Mesh[0];
    // Corners are ordered so that (P1 - P0) x (P2 - P0) points out of the box; for the top, (30,
    // 0, 0) x (30, 30, 0) points to +Z.
    ZvkAddMeshQuad(Faces, T0, T1, T2, T3, false, 0.0f, 0.0f);
    ZvkAddMeshQuad(Faces, B3, B2, B1, B0, false, 0.0f, 0.0f);
    ZvkAddMeshQuad(Faces, B1, T1, T0, B0, false, 0.0f, 0.0f);
    ZvkAddMeshQuad(Faces, B3, T3, T2, B2, false, 0.0f, 0.0f);
    ZvkAddMeshQuad(Faces, B2, T2, T1, B1, false, 0.0f, 0.0f);
    ZvkAddMeshQuad(Faces, B0, T0, T3, B3, false, 0.0f, 0.0f);

    // FloorZ and HalfWidth go in already scaled; Scale itself only sizes the tube's outward push.
    const FZvkEdgeTubeContext Tubes{&Mesh[1], S, -24.0 * S, 1.2 * S};
    const hv::Vector3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    const struct
    {
        hv::Vector3 A, B, Side1, Side2;
    } Edges[] = {{B0, T0, -X, -Y}, {B1, T1, X, -Y}, {B2, T2, X, Y},  {B3, T3, -X, Y},  {T0, T1, Z, -Y},  {T1, T2, Z, X},
                 {T2, T3, Z, Y},   {T3, T0, Z, -X}, {B0, B1, -Z, -Y}, {B1, B2, -Z, X}, {B2, B3, -Z, Y}, {B3, B0, -Z, -X}};
    for (const auto& Edge : Edges)
    {
        ZvkAddEdgeTube(Tubes, Edge.A, Edge.B, Edge.Side1, Edge.Side2);
    }

    const double Visor = bCrouched ? 12.0 : 26.0;
    // The panel stands 0.6 in front of the face at X 15 and spans heights 18 to 24 standing, 4 to
    // 10 crouched.
    ZvkAddMeshQuad(Mesh[1], Corner(15.6, -9, Visor - 8), Corner(15.6, 9, Visor - 8), Corner(15.6, 9, Visor - 2),
                   Corner(15.6, -9, Visor - 2), true, static_cast<float>((Visor - 8 + 24) * S),
                   static_cast<float>((Visor - 2 + 24) * S));
    return Mesh;
}
