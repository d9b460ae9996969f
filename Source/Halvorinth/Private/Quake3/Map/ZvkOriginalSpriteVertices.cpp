/*
 * Packs each sprite quad's geometry into texture-coordinate channels, so that every vertex carries
 * what is needed to find its quad's centre or long axis, and adds up how far deforms may carry
 * vertices. ZvkBuildAutoSpriteVertices takes six indices at a time, recovers the four corners and
 * hands them to one of two writers. ZvkDeformReach reads the same channels back, so for sprite
 * deforms it has to run after they are filled. The layout is shared by position alone: a component
 * moved in a writer must move in ZvkDeformReach too.
 */
#include "Game/Quake3/Map/ZvkOriginalSpriteVertices.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t AutoSpriteMode = 3;

bool Fail(std::string& OutError, const char* Sentence)
{
    OutError = Sentence;
    return false;
}

// Writing vertex 5 into an empty channel grows it to six pairs, with 0 to 4 zeroed. Vertex must
// not be negative, since the cast would make it a huge index; the builder checks that first.
void Put(FZvkUvChannel& Channel, int32_t Vertex, double X, double Y)
{
    const auto Index = static_cast<size_t>(Vertex);
    if (Channel.size() <= Index)
        Channel.resize(Index + 1);
    Channel[Index] = {X, Y};
}

double Distance(const hv::Vector3& A, const hv::Vector3& B)
{
    return (A - B).Length();
}

hv::Vector3 Midpoint(const hv::Vector3& A, const hv::Vector3& B)
{
    return (A + B) * 0.5;
}

void WriteAutoSprite(const std::array<int32_t, 4>& Local, const std::array<hv::Vector3, 4>& P, FZvkUvChannel& UV0, FZvkUvChannel& UV2,
                     FZvkUvChannel& UV3)
{
    const hv::Vector3 Centre = (P[0] + P[1] + P[2] + P[3]) * 0.25;
    constexpr double CornerUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t Corner = 0; Corner < 4; ++Corner)
    {
        // Adding this offset to the corner gives the centre back: corner (0,0,0) of a quad centred
        // on (1,1,0) stores (1,1) in UV2 and 0 in UV3.x.
        const hv::Vector3 ToCentre = Centre - P[Corner];
        Put(UV0, Local[Corner], CornerUv[Corner][0], CornerUv[Corner][1]);
        Put(UV2, Local[Corner], ToCentre.X, ToCentre.Y);
        Put(UV3, Local[Corner], ToCentre.Z, static_cast<double>(Corner));
    }
}

void WriteAutoSprite2(const std::array<int32_t, 4>& Local, const std::array<hv::Vector3, 4>& P, FZvkUvChannel& UV1, FZvkUvChannel& UV2,
                      FZvkUvChannel& UV3)
{
    // Corner numbers of the short edges (a, b) and (c, d).
    const bool bFirstPairShort = Distance(P[1], P[0]) + Distance(P[3], P[2]) < Distance(P[0], P[3]) + Distance(P[1], P[2]);
    // Corners (0,0,0), (1,0,0), (1,0,4), (0,0,4) give 2 against 8, so 0-1 and 2-3 are the short
    // edges, with middles (0.5,0,0) and (0.5,0,4). On a tie the other pair is taken.
    const std::array<size_t, 4> Abcd = bFirstPairShort ? std::array<size_t, 4>{0, 1, 2, 3} : std::array<size_t, 4>{1, 2, 3, 0};
    const hv::Vector3 M1 = Midpoint(P[Abcd[0]], P[Abcd[1]]);
    const hv::Vector3 M2 = Midpoint(P[Abcd[2]], P[Abcd[3]]);
    const hv::Vector3 Middles[4] = {M1, M1, M2, M2};
    // The two ends of a short edge get opposite axes, while corners joined by a long edge share
    // one, so the sign tells the quad's two sides apart. The axis keeps its full length; in the
    // example above it is (0,0,-4) for a and d, (0,0,4) for b and c.
    const hv::Vector3 Axes[4] = {M1 - M2, M2 - M1, M2 - M1, M1 - M2};
    for (size_t Role = 0; Role < 4; ++Role)
    {
        const size_t Corner = Abcd[Role];
        const hv::Vector3 Offset = Middles[Role] - P[Corner];
        const hv::Vector3& Axis = Axes[Role];
        Put(UV1, Local[Corner], Offset.X, Offset.Y);
        Put(UV2, Local[Corner], Offset.Z, Axis.X);
        Put(UV3, Local[Corner], Axis.Y, Axis.Z);
    }
}

// Joins one component from each of three channels into a vector per vertex. It stops at the
// shortest channel, so an empty one gives 0.
double LargestLength(size_t Count, const FZvkUvChannel& First, size_t FirstAt, const FZvkUvChannel& Second, size_t SecondAt,
                     const FZvkUvChannel& Third, size_t ThirdAt)
{
    double Largest = 0.0;
    for (size_t Vertex = 0; Vertex < Count && Vertex < First.size() && Vertex < Second.size() && Vertex < Third.size(); ++Vertex)
    {
        const hv::Vector3 V{First[Vertex][FirstAt], Second[Vertex][SecondAt], Third[Vertex][ThirdAt]};
        Largest = std::max(Largest, V.Length());
    }
    return Largest;
}
}

bool ZvkBuildAutoSpriteVertices(int32_t VertexMode, const std::vector<uint32_t>& Indices, int32_t First, int32_t Count,
                                const std::map<uint32_t, int32_t>& LocalOf, const std::vector<hv::Vector3>& Positions, FZvkUvChannel& UV0,
                                FZvkUvChannel& UV1, FZvkUvChannel& UV2, FZvkUvChannel& UV3, std::string& OutError)
{
    // The sign tests stand before the casts, as a negative number would turn into a huge size. A
    // Count of 0 passes and writes nothing.
    if (Count % 6 != 0 || First < 0 || Count < 0 || static_cast<size_t>(First) + static_cast<size_t>(Count) > Indices.size())
        return Fail(OutError, "Original autoSprite section is not made of whole quads");
    // A failure at a later quad leaves the earlier quads' data in the channels.
    for (int32_t Quad = First; Quad < First + Count; Quad += 6)
    {
        const auto Begin = Indices.begin() + Quad;
        // The order of the triangles does not matter: 8,9,10,8,10,11 gives 8, and the corners are
        // then taken as 8, 9, 10, 11.
        const uint32_t Lowest = *std::min_element(Begin, Begin + 6);
        if (std::any_of(Begin, Begin + 6, [Lowest](uint32_t Index) { return Index > Lowest + 3; }))
            return Fail(OutError, "Original autoSprite quad does not use four consecutive vertices");
        std::array<int32_t, 4> Local{};
        std::array<hv::Vector3, 4> P;
        for (uint32_t Corner = 0; Corner < 4; ++Corner)
        {
            const auto Found = LocalOf.find(Lowest + Corner);
            // Local indices are checked here because both the read of Positions and the growth in
            // Put rely on them.
            if (Found == LocalOf.end() || Found->second < 0 || static_cast<size_t>(Found->second) >= Positions.size())
                return Fail(OutError, "Original autoSprite quad does not use all four of its vertices");
            Local[Corner] = Found->second;
            P[Corner] = Positions[static_cast<size_t>(Found->second)];
        }
        if (VertexMode == AutoSpriteMode)
            WriteAutoSprite(Local, P, UV0, UV2, UV3);
        else
            WriteAutoSprite2(Local, P, UV1, UV2, UV3);
    }
    return true;
}

double ZvkDeformReach(const FZvkOriginalMaterial& Material, const std::vector<hv::Vector3>& Positions, const FZvkUvChannel& UV1,
                      const FZvkUvChannel& UV2, const FZvkUvChannel& UV3, double WorldScale)
{
    double Reach = 0.0;
    // Contributions are summed, as several deforms can push a vertex the same way.
    for (size_t Deform = 0; Deform < Material.DeformA.size(); ++Deform)
    {
        const FZvkOriginalVector& A = Material.DeformA[Deform];
        // Absolute values keep opposite signs from cancelling: 2 and -3 count as 5.
        const double Swing = std::fabs(A[2]) + std::fabs(A[3]);
        // WorldScale applies to kinds 1 and 2 only; the sprite offsets were built from Positions
        // and are already in their units.
        if (A[0] == 1)
            Reach += WorldScale * Swing;
        else if (A[0] == 2)
        {
            if (Deform < Material.DeformC.size())
            {
                const FZvkOriginalVector& C = Material.DeformC[Deform];
                // With C (0,3,4), a Swing of 2 and a WorldScale of 0.5 this adds 5 * 2 * 0.5 = 5.
                Reach += std::sqrt(double(C[0]) * C[0] + double(C[1]) * C[1] + double(C[2]) * C[2]) * Swing * WorldScale;
            }
        }
        else if (A[0] == AutoSpriteMode)
            Reach += LargestLength(Positions.size(), UV2, 0, UV2, 1, UV3, 0);
        else
            Reach += LargestLength(Positions.size(), UV1, 0, UV1, 1, UV2, 0);
    }
    return Reach;
}
