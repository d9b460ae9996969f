/*
 * Stores triangles and finds those whose bounds meet a box, through a binary tree of bounding
 * boxes. Triangles stay in the order they were added; the tree arranges only the index list Order,
 * and each node covers one run of it. Build has to follow the last AddTriangle, because adding
 * discards the nodes and a query without nodes finds nothing. A separate check decides by shader
 * name whether a surface takes shadows.
 */
#include "Game/Level/Public/ZvkSurfaceTree.h"

#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkMath.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
FZvkTreeVector Minus(const FZvkTreeVector& A, const FZvkTreeVector& B)
{
    return {A[0] - B[0], A[1] - B[1], A[2] - B[2]};
}

hv::Vector3 AsVector(const FZvkTreeVector& V)
{
    return {V[0], V[1], V[2]};
}

bool AllFinite(const FZvkTreeVector& V)
{
    return std::isfinite(V[0]) && std::isfinite(V[1]) && std::isfinite(V[2]);
}

// The middle of the triangle's bounds, not the mean of its corners: corners at 0, 0 and 9 give
// 4.5, not 3.
double Centroid(const FZvkSurfaceTriangle& Triangle, int Axis)
{
    const FZvkTreeBox Box = Triangle.Bounds();
    return 0.5 * (Box.Min[static_cast<size_t>(Axis)] + Box.Max[static_cast<size_t>(Axis)]);
}
}

double ZvkTreeDot(const FZvkTreeVector& A, const FZvkTreeVector& B)
{
    return hv::Dot(AsVector(A), AsVector(B));
}

FZvkTreeVector ZvkTreeCross(const FZvkTreeVector& A, const FZvkTreeVector& B)
{
    const hv::Vector3 C = hv::Cross(AsVector(A), AsVector(B));
    return {C.X, C.Y, C.Z};
}

// The first point sets both ends; otherwise the box would also stretch to whatever Min and Max
// held before.
void FZvkTreeBox::Include(const FZvkTreeVector& Point)
{
    if (!bValid)
    {
        Min = Max = Point;
        bValid = true;
        return;
    }
    for (size_t Axis = 0; Axis < 3; ++Axis)
    {
        Min[Axis] = std::min(Min[Axis], Point[Axis]);
        Max[Axis] = std::max(Max[Axis], Point[Axis]);
    }
}

void FZvkTreeBox::Include(const FZvkTreeBox& Other)
{
    if (!Other.bValid)
        return;
    Include(Other.Min);
    Include(Other.Max);
}

// Boxes that only touch do overlap, so a flat triangle with no thickness on one axis can still be
// found. An empty box overlaps nothing.
bool FZvkTreeBox::Overlaps(const FZvkTreeBox& Other) const
{
    if (!bValid || !Other.bValid)
        return false;
    for (size_t Axis = 0; Axis < 3; ++Axis)
        if (Max[Axis] < Other.Min[Axis] || Other.Max[Axis] < Min[Axis])
            return false;
    return true;
}

FZvkTreeBox FZvkSurfaceTriangle::Bounds() const
{
    FZvkTreeBox Box;
    Box.Include(A);
    Box.Include(B);
    Box.Include(C);
    return Box;
}

// Returns false and leaves the tree as it was for a triangle that isn't finite or has next to no
// area.
bool FZvkSurfaceTree::AddTriangle(const FZvkSurfaceTriangle& Triangle)
{
    if (!AllFinite(Triangle.A) || !AllFinite(Triangle.B) || !AllFinite(Triangle.C) || !AllFinite(Triangle.Normal))
        return false;
    // The stored normal comes from the corners, and the given one only picks its side. A given
    // normal of zero, or one lying in the plane, keeps the side of the winding.
    FZvkTreeVector Normal = ZvkTreeCross(Minus(Triangle.B, Triangle.A), Minus(Triangle.C, Triangle.A));
    const double LengthSquared = ZvkTreeDot(Normal, Normal);
    // This is the square of twice the area, so the limit turns away areas up to 0.00005 and keeps
    // the division below sound.
    if (LengthSquared <= 1e-8)
        return false;
    const double Length = std::sqrt(LengthSquared);
    const double Sign = ZvkTreeDot(Normal, Triangle.Normal) < 0.0 ? -1.0 : 1.0;
    for (double& Component : Normal)
        Component *= Sign / Length;
    FZvkSurfaceTriangle Stored = Triangle;
    Stored.Normal = Normal;
    Triangles.push_back(Stored);
    Nodes.clear();
    return true;
}

// Starts over from all the triangles, so it may be called again after more are added.
void FZvkSurfaceTree::Build()
{
    Order.resize(Triangles.size());
    for (size_t Index = 0; Index < Order.size(); ++Index)
        Order[Index] = static_cast<int32_t>(Index);
    Nodes.clear();
    if (!Triangles.empty())
        BuildNode(0, static_cast<int32_t>(Triangles.size()));
}

// Covers Order[First] up to First + Count and returns the node's index. A node is stored before
// its children, which puts the root at 0, where QueryBox starts.
int32_t FZvkSurfaceTree::BuildNode(int32_t First, int32_t Count)
{
    const int32_t NodeIndex = static_cast<int32_t>(Nodes.size());
    Nodes.push_back({});
    FZvkTreeBox Box;
    FZvkTreeBox Centres;
    for (int32_t At = First; At < First + Count; ++At)
    {
        const FZvkSurfaceTriangle& Triangle = Triangles[static_cast<size_t>(Order[static_cast<size_t>(At)])];
        Box.Include(Triangle.Bounds());
        Centres.Include(FZvkTreeVector{Centroid(Triangle, 0), Centroid(Triangle, 1), Centroid(Triangle, 2)});
    }
    // Nodes is indexed afresh each time, because the recursive calls add to it and may move its
    // storage; a reference kept across them would dangle.
    Nodes[static_cast<size_t>(NodeIndex)].Box = Box;
    Nodes[static_cast<size_t>(NodeIndex)].First = First;
    Nodes[static_cast<size_t>(NodeIndex)].Count = Count;
    if (Count <= LeafSize)
        return NodeIndex;

    // The split follows the axis on which the centres spread furthest, since a few large triangles
    // can make the box long where the centres hardly differ.
    const FZvkTreeVector Extent = Minus(Centres.Max, Centres.Min);
    int Axis = Extent[1] > Extent[0] ? 1 : 0;
    if (Extent[2] > Extent[static_cast<size_t>(Axis)])
        Axis = 2;
    // Ties go by triangle index, so the split does not depend on the selection.
    const auto Before = [this, Axis](int32_t Left, int32_t Right) {
        const double L = Centroid(Triangles[static_cast<size_t>(Left)], Axis);
        const double R = Centroid(Triangles[static_cast<size_t>(Right)], Axis);
        return L < R || (L == R && Left < Right);
    };
    const int32_t Half = Count / 2;
    const auto Begin = Order.begin() + First;
    // Puts the lower half first without sorting either side. Splitting by count, 9 into 4 and 5,
    // keeps the tree shallow and ends even when all centres coincide.
    std::nth_element(Begin, Begin + Half, Begin + Count, Before);

    const int32_t Left = BuildNode(First, Half);
    const int32_t Right = BuildNode(First + Half, Count - Half);
    Nodes[static_cast<size_t>(NodeIndex)].Left = Left;
    Nodes[static_cast<size_t>(NodeIndex)].Right = Right;
    return NodeIndex;
}

// Tests bounds only, so a returned triangle may itself miss the box. Old contents of OutTriangles
// are dropped even when nothing is found.
void FZvkSurfaceTree::QueryBox(const FZvkTreeBox& Box, std::vector<FZvkSurfaceTriangle>& OutTriangles, int32_t MaxResults) const
{
    OutTriangles.clear();
    if (!Box.bValid || Nodes.empty() || MaxResults <= 0)
        return;
    std::vector<int32_t> Stack;
    Stack.reserve(64);
    Stack.push_back(0);
    std::vector<int32_t> Found;
    Found.reserve(64);
    while (static_cast<int32_t>(Found.size()) < MaxResults && !Stack.empty())
    {
        const FZvkSurfaceNode& Node = Nodes[static_cast<size_t>(Stack.back())];
        Stack.pop_back();
        if (!Node.Box.Overlaps(Box))
            continue;
        if (!Node.IsLeaf())
        {
            // Right goes on first so that Left is visited first. Once MaxResults is reached the
            // search stops, so which triangles are kept depends on this order, not on nearness.
            Stack.push_back(Node.Right);
            Stack.push_back(Node.Left);
            continue;
        }
        for (int32_t At = Node.First; At < Node.First + Node.Count && static_cast<int32_t>(Found.size()) < MaxResults; ++At)
        {
            const int32_t Index = Order[static_cast<size_t>(At)];
            if (Triangles[static_cast<size_t>(Index)].Bounds().Overlaps(Box))
                Found.push_back(Index);
        }
    }
    // Gives the results in the order the triangles were added, however the tree was split.
    std::sort(Found.begin(), Found.end());
    OutTriangles.reserve(Found.size());
    for (const int32_t Index : Found)
        OutTriangles.push_back(Triangles[static_cast<size_t>(Index)]);
}

// Prefixes are tested at the start of the name and tool words anywhere in it, both without regard
// to case. The sky tests need the slash: "env/Sky" is turned down, while "city/skyline" still
// takes shadows.
bool ZvkIsShadowReceivingShader(std::string_view ShaderName)
{
    const std::string Name = hv::ZvkLowerAscii(ShaderName);
    const auto StartsWith = [&Name](std::string_view Prefix) { return Name.starts_with(Prefix); };
    if (StartsWith("weapon") || StartsWith("gate/") || StartsWith("rail/"))
        return false;
    for (const char* Word : {"nodraw", "caulk", "playerclip", "weaponclip", "trigger", "nomarks", "noimpact"})
        if (Name.find(Word) != std::string::npos)
            return false;
    return !(StartsWith("sky/") || StartsWith("skybox/") || StartsWith("textures/skies/") || Name.ends_with("/sky"));
}
