#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

using FZvkTreeVector = std::array<double, 3>;

// hv::Dot and hv::Cross on the tree's vectors.
double ZvkTreeDot(const FZvkTreeVector& A, const FZvkTreeVector& B);
FZvkTreeVector ZvkTreeCross(const FZvkTreeVector& A, const FZvkTreeVector& B);

struct FZvkTreeBox
{
    FZvkTreeVector Min{0.0, 0.0, 0.0};
    FZvkTreeVector Max{0.0, 0.0, 0.0};
    bool bValid = false;

    void Include(const FZvkTreeVector& Point);
    void Include(const FZvkTreeBox& Other);
    // Closed intervals on all three axes; an invalid box overlaps nothing.
    bool Overlaps(const FZvkTreeBox& Other) const;
};

struct FZvkSurfaceTriangle
{
    FZvkTreeVector A{};
    FZvkTreeVector B{};
    FZvkTreeVector C{};
    FZvkTreeVector Normal{};
    uint8_t bSmooth = 0;
    int32_t Tag = 0;

    FZvkTreeBox Bounds() const;
};

struct FZvkSurfaceNode
{
    FZvkTreeBox Box;
    int32_t First = 0;
    int32_t Count = 0;
    int32_t Left = -1;
    int32_t Right = -1;

    bool IsLeaf() const { return Left < 0; }
};

// The triangles that may receive landing shadows, in map units, with a
// bounding-volume hierarchy split at the median for box queries.
struct FZvkSurfaceTree
{
    static constexpr int32_t LeafSize = 16;

    std::vector<FZvkSurfaceTriangle> Triangles;
    std::vector<int32_t> Order;
    std::vector<FZvkSurfaceNode> Nodes;

    // Refuses non-finite input and degenerate triangles; turns the stored
    // normal to agree with the supplied one. Empties the nodes.
    bool AddTriangle(const FZvkSurfaceTriangle& Triangle);
    void Build();
    // The triangles whose boxes overlap Box, at most MaxResults, in
    // ascending index.
    void QueryBox(const FZvkTreeBox& Box, std::vector<FZvkSurfaceTriangle>& OutTriangles, int32_t MaxResults) const;

private:
    int32_t BuildNode(int32_t First, int32_t Count);
};

// Whether faces of this shader may receive landing shadows.
bool ZvkIsShadowReceivingShader(std::string_view ShaderName);
