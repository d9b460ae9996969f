/*
 * Turns a posed relay mesh into shaded screen triangles that can be painted without a scene
 * render. The mesh is skinned, cut into small triangles and cached once; each layout call turns
 * copies of its vertices, drops triangles facing away, shades and projects the rest and sorts them
 * by depth. Normals are turned before shading, so the lights stay put while the figure rotates.
 * The view is orthographic, with X toward the viewer, Y to the right and Z up.
 */
#include "Game/Figures/SuitPreview/ZvkSuitFallbackFigure.h"

#include "Game/Figures/Body/ZvkFigurePoseOps.h"
#include "Game/Figures/Body/ZvkRelaySkinning.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Bounds the recursion: one source triangle gives at most 2^12 = 4096 pieces, however long its
// edges are.
constexpr int32_t MaxDepth = 12;
constexpr double LongestEdgeSquared = 1.5625;
// From the figure toward the viewer: (1, 0, 0.14) normalised.
constexpr double ViewCos = 0.9903417466743302;
constexpr double ViewSin = 0.13864784453440623;
// Also settles ties: the layout's stable sort keeps triangles of equal depth in this section
// order.
constexpr int32_t Sections[] = {0, 2, 3};

double Dot3(const hv::Vector3& A, const hv::Vector3& B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }
hv::Vector3 Add(const hv::Vector3& A, const hv::Vector3& B) { return {A.X + B.X, A.Y + B.Y, A.Z + B.Z}; }
double LengthSquared(const hv::Vector3& A, const hv::Vector3& B)
{
    const hv::Vector3 D{A.X - B.X, A.Y - B.Y, A.Z - B.Z};
    return Dot3(D, D);
}
hv::Vector3 Normalised(const hv::Vector3& V)
{
    const double Squared = Dot3(V, V);
    // Opposed normals can cancel out when summed; a near-zero vector is not divided by its tiny
    // length.
    if (Squared < 1e-8)
        return {};
    const double Length = std::sqrt(Squared);
    return {V.X / Length, V.Y / Length, V.Z / Length};
}

FZvkFallbackVertex Midpoint(const FZvkFallbackVertex& P, const FZvkFallbackVertex& Q)
{
    FZvkFallbackVertex M;
    M.Position = {(P.Position.X + Q.Position.X) * 0.5, (P.Position.Y + Q.Position.Y) * 0.5, (P.Position.Z + Q.Position.Z) * 0.5};
    M.Normal = Normalised(Add(P.Normal, Q.Normal));
    // The sums are taken as int, so 255 + 255 does not wrap, and halving rounds down: 10 and 13
    // give 11.
    M.Colour = {static_cast<uint8_t>((P.Colour.R + Q.Colour.R) / 2), static_cast<uint8_t>((P.Colour.G + Q.Colour.G) / 2),
                static_cast<uint8_t>((P.Colour.B + Q.Colour.B) / 2), 255};
    return M;
}

hv::Vector3 TurnedAboutZ(const hv::Vector3& V, double Cos, double Sin) { return {V.X * Cos - V.Y * Sin, V.X * Sin + V.Y * Cos, V.Z}; }

hv::LinearColor Clamped(const hv::LinearColor& C)
{
    return {std::clamp(C.R, 0.0f, 1.0f), std::clamp(C.G, 0.0f, 1.0f), std::clamp(C.B, 0.0f, 1.0f), std::clamp(C.A, 0.0f, 1.0f)};
}
}

// Both halves keep the input's winding, since (P, Q, O) is a rotation of (A, B, C). The vertices
// must not be elements of Out: the first recursive call can move its storage while the second
// still needs them.
void ZvkSubdivideFallbackTriangle(const FZvkFallbackVertex& A, const FZvkFallbackVertex& B, const FZvkFallbackVertex& C, int32_t Depth,
                                  std::vector<FZvkFallbackVertex>& Out)
{
    const double Ab = LengthSquared(A.Position, B.Position);
    const double Bc = LengthSquared(B.Position, C.Position);
    const double Ca = LengthSquared(C.Position, A.Position);
    if (Depth >= MaxDepth || std::max({Ab, Bc, Ca}) <= LongestEdgeSquared)
    {
        Out.insert(Out.end(), {A, B, C});
        return;
    }
    // The split edge (P, Q) with its apex O.
    const FZvkFallbackVertex* P = &A;
    const FZvkFallbackVertex* Q = &B;
    const FZvkFallbackVertex* O = &C;
    // Ties go to AB, then BC, so an equilateral triangle is split on AB.
    if (Bc > Ab && Bc >= Ca)
    {
        P = &B;
        Q = &C;
        O = &A;
    }
    else if (!(Ab >= Ca))
    {
        P = &C;
        Q = &A;
        O = &B;
    }
    const FZvkFallbackVertex M = Midpoint(*P, *Q);
    ZvkSubdivideFallbackTriangle(*P, M, *O, Depth + 1, Out);
    ZvkSubdivideFallbackTriangle(M, *Q, *O, Depth + 1, Out);
}

const FZvkFallbackMesh& ZvkFallbackFigureMesh()
{
    static const FZvkFallbackMesh Mesh = [] {
        FZvkSkinnedRelayMesh Skinned;
        ZvkSkinRelayMesh(ZvkPresetFigurePose(0), 1.0f, Skinned, 0.4f, 13u, hv::Quat{});
        FZvkFallbackMesh Made;
        for (const int32_t Section : Sections)
        {
            const FZvkSkinnedRelaySection& From = Skinned.Sections[static_cast<size_t>(Section)];
            const auto VertexAt = [&From](int32_t Index) {
                const size_t I = static_cast<size_t>(Index);
                // A section may carry fewer normals or colours than positions; the gaps get a
                // default normal and opaque white.
                return FZvkFallbackVertex{From.Positions[I], I < From.Normals.size() ? From.Normals[I] : hv::Vector3{},
                                          I < From.Colors.size() ? From.Colors[I] : hv::Color{255, 255, 255, 255}};
            };
            const int32_t Count = static_cast<int32_t>(From.Positions.size());
            for (size_t I = 0; I + 2 < From.Indices.size(); I += 3)
            {
                const int32_t A = From.Indices[I];
                const int32_t B = From.Indices[I + 1];
                const int32_t C = From.Indices[I + 2];
                // A bad index drops only its own triangle; VertexAt does not check the position
                // index itself.
                if (A < 0 || B < 0 || C < 0 || A >= Count || B >= Count || C >= Count)
                    continue;
                ZvkSubdivideFallbackTriangle(VertexAt(A), VertexAt(B), VertexAt(C), 0, Made.Sections[static_cast<size_t>(Section)]);
            }
        }
        return Made;
    }();
    return Mesh;
}

hv::LinearColor ZvkShadeFallbackBody(const hv::Vector3& Normal, hv::Color Colour)
{
    const hv::Vector3 View{ViewCos, 0.0, ViewSin};
    const hv::Vector3 Key = Normalised({0.7, -0.5, 0.8});
    const hv::Vector3 Fill = Normalised({0.2, 0.8, 0.3});
    const hv::Vector3 Half = Normalised(Add(View, Key));
    const double R = Colour.R;
    const double G = Colour.G;
    const double B = Colour.B;
    // R raises the exponent from 14 to 36, tightening the highlight; R and G together raise its
    // strength from 0.035 to 0.21.
    const double Specular = std::pow(std::max(Dot3(Normal, Half), 0.0), R * 22.0 / 255.0 + 14.0) * (0.035 + R * 0.085 / 255.0 + G * 0.09 / 255.0);
    const double Rim = std::pow(1.0 - std::max(Dot3(Normal, View), 0.0), 3.0);
    const double Diffuse = (0.67 * std::max(Dot3(Normal, Key), 0.0) + 0.22 + 0.16 * std::max(Dot3(Normal, Fill), 0.0)) * (1.0 + B * 0.12 / 255.0 + G * 0.3 / 255.0);
    return {static_cast<float>(Specular + 0.0338 * Rim + 0.035 * Diffuse), static_cast<float>(Specular + 0.0468 * Rim + 0.043 * Diffuse),
            static_cast<float>(Specular + 0.065 * Rim + 0.057 * Diffuse), 1.0f};
}

std::vector<FZvkFallbackTriangle> ZvkLayoutFallbackFigure(const FZvkFallbackMesh& Mesh, float Yaw, const hv::LinearColor& Glow, float CentreX,
                                                          float FloorY, float S)
{
    const double Radians = static_cast<double>(Yaw) * std::numbers::pi / 180.0;
    const double Cos = std::cos(Radians);
    const double Sin = std::sin(Radians);
    const hv::LinearColor Trim = Clamped(Glow);
    const hv::LinearColor Visor = ZvkLightenColorHalf(Trim);
    const auto Project = [&](const hv::Vector3& P) {
        // Z -24 lands on FloorY when X is 0. Screen Y grows downward, hence the minus, and a
        // larger X sits lower. With S 2, (0, 0, 26) ends 50 * 0.9903 * 2 = 99.03 above the floor.
        return hv::UiVec{static_cast<float>(CentreX + P.Y * S), static_cast<float>(FloorY - ((P.Z + 24.0) * ViewCos - P.X * ViewSin) * S)};
    };

    std::vector<FZvkFallbackTriangle> Shown;
    for (const int32_t Section : Sections)
    {
        const std::vector<FZvkFallbackVertex>& Vertices = Mesh.Sections[static_cast<size_t>(Section)];
        for (size_t I = 0; I + 2 < Vertices.size(); I += 3)
        {
            hv::Vector3 Positions[3];
            hv::Vector3 Normals[3];
            for (size_t K = 0; K < 3; ++K)
            {
                Positions[K] = TurnedAboutZ(Vertices[I + K].Position, Cos, Sin);
                Normals[K] = TurnedAboutZ(Vertices[I + K].Normal, Cos, Sin);
            }
            const hv::Vector3 Facing = Add(Add(Normals[0], Normals[1]), Normals[2]);
            // Culls by the summed vertex normals, not by winding. The negated test also drops a
            // sum that is zero or not a number.
            if (!(Facing.X * ViewCos + Facing.Z * ViewSin > 0.0))
                continue;
            FZvkFallbackTriangle Triangle;
            for (size_t K = 0; K < 3; ++K)
            {
                Triangle.Points[K] = Project(Positions[K]);
                // Mean position along the view direction; larger is nearer, so the ascending sort
                // puts far triangles first.
                Triangle.Depth += (Positions[K].X * ViewCos + Positions[K].Z * ViewSin) / 3.0;
                Triangle.Colours[K] = Section == 2 ? Trim : Section == 3 ? Visor : ZvkShadeFallbackBody(Normals[K], Vertices[I + K].Colour);
            }
            // Trim and visor win over the body at equal depth.
            if (Section != 0)
                Triangle.Depth += 0.5;
            Shown.push_back(Triangle);
        }
    }
    std::stable_sort(Shown.begin(), Shown.end(), [](const FZvkFallbackTriangle& A, const FZvkFallbackTriangle& B) { return A.Depth < B.Depth; });
    return Shown;
}
