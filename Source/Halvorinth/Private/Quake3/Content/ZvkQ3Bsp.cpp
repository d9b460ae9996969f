/*
 * Turns the bytes of a Quake III map into checked arrays, then answers questions about them: the
 * triangles of a curved patch, the cluster a point lies in, and whether one cluster sees another.
 * ZvkReadQ3Bsp tests the header and the lump table first, then reads shaders, vertices, indices
 * and lightmaps, since the surface checks measure ranges against those arrays. Visibility comes
 * last because its leaf lists name surfaces by number. All of it gathers in a local map that is
 * moved out on success, so a refused file leaves the caller's map as it was. The tessellation and
 * cluster functions index with few tests of their own and rely on the ranges proved while reading.
 */
#include "Game/Quake3/Public/ZvkQ3Bsp.h"

#include "Platform/Public/Text/ZvkLittleEndian.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr int32_t BspVersion = 46;
constexpr size_t LumpCount = 17;
// Four bytes of magic, four of version, then an offset and a length for each lump: 8 + 17 * 8 =
// 144 bytes.
constexpr size_t HeaderBytes = 8 + LumpCount * 8;
constexpr size_t EntityLump = 0;
constexpr size_t ShaderLump = 1;
constexpr size_t PlaneLump = 2;
constexpr size_t NodeLump = 3;
constexpr size_t LeafLump = 4;
constexpr size_t LeafSurfaceLump = 5;
constexpr size_t VisibilityLump = 16;
constexpr size_t PlaneBytes = 16;
constexpr size_t NodeBytes = 36;
constexpr size_t LeafBytes = 48;
constexpr size_t VertexLump = 10;
constexpr size_t IndexLump = 11;
constexpr size_t SurfaceLump = 13;
constexpr size_t LightmapLump = 14;
constexpr size_t ShaderBytes = 72;
constexpr size_t ShaderNameBytes = 64;
constexpr size_t VertexBytes = 44;
constexpr size_t SurfaceBytes = 104;
// Far beyond any map the game can load, and small enough that no count
// times a record size overflows.
constexpr int32_t MostPatchSide = 65;
// Keeps squares and dot products far inside the range of a float: 1e7 * 1e7 is only 1e14.
constexpr float MostCoordinate = 1.0e7f;
// Surfaces may share vertices and index runs, so a small file could name
// more triangles than memory holds. Real maps use under a hundredth of these.
constexpr int64_t MostSurfaceIndices = int64_t(1) << 22;
// Patches are counted in blocks of 3 by 3 control points, because the step count that decides
// their triangles is not known while reading. At 4 steps a block makes 96 indices, so a full
// budget of 16384 blocks makes 1572864.
constexpr int64_t MostPatchBlocks = int64_t(1) << 14;

const char* const UnfitSurface = "The map has a surface whose shader, vertices, indices, lightmap or patch grid do not fit.";

// Always returns false, so a caller can set the sentence and fail in one return statement.
bool Refuse(std::string& OutError, const char* Sentence)
{
    OutError = Sentence;
    return false;
}

// A byte range inside the file. The fields are 64 bits wide so that the end, Offset + Length,
// cannot wrap in the loops that walk it.
struct FLump
{
    uint64_t Offset = 0;
    uint64_t Length = 0;
};

// Stricter than its name: a finite value beyond MostCoordinate fails too, while one exactly at the
// limit passes.
bool Finite(std::span<const float> Values)
{
    for (const float Value : Values)
        if (!std::isfinite(Value) || std::abs(Value) > MostCoordinate)
            return false;
    return true;
}

// Needs at least HeaderBytes bytes. Entry n starts at 8 + 8 * n, so the surface lump, number 13,
// has its offset at byte 112 and its length at byte 116.
bool ReadLumps(std::span<const uint8_t> Bytes, FLump (&OutLumps)[LumpCount])
{
    for (size_t Lump = 0; Lump < LumpCount; ++Lump)
    {
        const int32_t Offset = hv::ZvkReadLeI32(Bytes, 8 + Lump * 8);
        const int32_t Length = hv::ZvkReadLeI32(Bytes, 12 + Lump * 8);
        // The sum is made in 64 bits, as two large positive 32-bit values would overflow. An empty
        // lump at the very end of the file passes, and lumps may overlap.
        if (Offset < 0 || Length < 0 || static_cast<uint64_t>(Offset) + static_cast<uint64_t>(Length) > Bytes.size())
            return false;
        OutLumps[Lump] = {static_cast<uint64_t>(Offset), static_cast<uint64_t>(Length)};
    }
    return true;
}

// Cannot fail: the caller has proved that the lump lies in the file and holds whole records, so no
// read passes its end.
void ReadShaders(std::span<const uint8_t> Bytes, const FLump& Lump, std::vector<FZvkQ3BspShader>& Out)
{
    for (uint64_t At = Lump.Offset; At < Lump.Offset + Lump.Length; At += ShaderBytes)
    {
        const char* Name = reinterpret_cast<const char*>(Bytes.data() + At);
        // A name that fills all 64 bytes has no terminating zero, so the length is bounded here
        // instead of trusting one to be there.
        Out.push_back({std::string(Name, strnlen(Name, ShaderNameBytes)), hv::ZvkReadLeI32(Bytes, At + 64), hv::ZvkReadLeI32(Bytes, At + 68)});
    }
}

bool ReadVertices(std::span<const uint8_t> Bytes, const FLump& Lump, std::vector<FZvkQ3BspVertex>& Out)
{
    for (uint64_t At = Lump.Offset; At < Lump.Offset + Lump.Length; At += VertexBytes)
    {
        FZvkQ3BspVertex Vertex;
        // The ten floats in file order: position in 0 to 2, texture coordinates in 3 and 4,
        // lightmap coordinates in 5 and 6, normal in 7 to 9. The colour bytes follow at offset 40.
        float Values[10];
        for (size_t Index = 0; Index < 10; ++Index)
            Values[Index] = hv::ZvkReadLeF32(Bytes, At + 4 * Index);
        // Every position and normal goes into geometry, so a bad one refuses the whole map, unlike
        // the coordinates below, which are set to zero.
        if (!Finite(std::span<const float>(Values, 3)) || !Finite(std::span<const float>(Values + 7, 3)))
            return false;
        // Surfaces that use no coordinates leave anything in them; only
        // where they are sampled do they count.
        for (size_t Index = 3; Index < 7; ++Index)
            if (!Finite(std::span<const float>(Values + Index, 1)))
                Values[Index] = 0.0f;
        Vertex.Position = {Values[0], Values[1], Values[2]};
        Vertex.TexCoord = {Values[3], Values[4]};
        Vertex.LightmapCoord = {Values[5], Values[6]};
        Vertex.Normal = {Values[7], Values[8], Values[9]};
        std::memcpy(Vertex.Colour.data(), Bytes.data() + At + 40, 4);
        Out.push_back(Vertex);
    }
    return true;
}

// Every index of a surface names one of its own vertices; a patch's grid is
// odd on both sides and holds exactly its vertices.
bool SurfaceFits(const FZvkQ3BspSurface& Surface, const FZvkQ3Bsp& Bsp)
{
    // Adds in 64 bits so that a huge First and Count cannot wrap round to a small sum. An empty
    // range passes even when First equals Size.
    const auto Within = [](int64_t First, int64_t Count, size_t Size) { return First >= 0 && Count >= 0 && First + Count <= static_cast<int64_t>(Size); };
    if (Surface.Shader < 0 || static_cast<size_t>(Surface.Shader) >= Bsp.Shaders.size() ||
        !Within(Surface.FirstVertex, Surface.VertexCount, Bsp.Vertices.size()) || !Within(Surface.FirstIndex, Surface.IndexCount, Bsp.Indices.size()))
        return false;
    // Only the upper end is tested: a negative number is allowed and means that the surface has no
    // lightmap page.
    if (Surface.Lightmap >= static_cast<int32_t>(Bsp.Lightmaps.size()))
        return false;
    // The side limits stand before the product, so it is at most 65 * 65 = 4225 and cannot
    // overflow. The smallest patch is 3 by 3 with nine vertices. Index values of a patch are not
    // looked at, since tessellation makes its own.
    if (Surface.Type == EZvkQ3SurfaceType::Patch)
        return Surface.PatchWidth >= 3 && Surface.PatchHeight >= 3 && Surface.PatchWidth <= MostPatchSide && Surface.PatchHeight <= MostPatchSide &&
               Surface.PatchWidth % 2 == 1 && Surface.PatchHeight % 2 == 1 && Surface.PatchWidth * Surface.PatchHeight == Surface.VertexCount;
    // The indices are a plain triangle list, so a count such as 7 would leave a broken last
    // triangle.
    if (Surface.IndexCount % 3 != 0)
        return false;
    for (int32_t Index = 0; Index < Surface.IndexCount; ++Index)
    {
        // Indices count from the surface's own FirstVertex, which is why they are held against
        // VertexCount and not against the size of the whole vertex array.
        const int32_t Local = Bsp.Indices[static_cast<size_t>(Surface.FirstIndex + Index)];
        if (Local < 0 || Local >= Surface.VertexCount)
            return false;
    }
    return true;
}

// What the surfaces make once drawn, against the budgets above.
bool WithinBudget(const FZvkQ3BspSurface& Surface, int64_t& InOutIndices, int64_t& InOutPatchBlocks)
{
    // Adds to running totals for the whole map, so it has to run once per surface and after
    // SurfaceFits has bounded the sides and counts. A patch of 5 by 3 points adds 2 * 1 = 2
    // blocks, and its own index count is ignored.
    if (Surface.Type == EZvkQ3SurfaceType::Patch)
        InOutPatchBlocks += int64_t(Surface.PatchWidth / 2) * (Surface.PatchHeight / 2);
    else
        InOutIndices += Surface.IndexCount;
    return InOutIndices <= MostSurfaceIndices && InOutPatchBlocks <= MostPatchBlocks;
}

// Expects shaders, vertices, indices and lightmaps to be in InOut already. A surface is appended
// only after it passes both the range checks and the budget, so later code may index with its
// fields directly.
bool ReadSurfaces(std::span<const uint8_t> Bytes, const FLump& Lump, FZvkQ3Bsp& InOut, std::string& OutError)
{
    int64_t Indices = 0;
    int64_t PatchBlocks = 0;
    for (uint64_t At = Lump.Offset; At < Lump.Offset + Lump.Length; At += SurfaceBytes)
    {
        const int32_t Type = hv::ZvkReadLeI32(Bytes, At + 8);
        // Tested before the cast below, so that the enumeration never holds a number outside 1 to
        // 4.
        if (Type < 1 || Type > 4)
            return Refuse(OutError, UnfitSurface);
        FZvkQ3BspSurface Surface;
        Surface.Shader = hv::ZvkReadLeI32(Bytes, At);
        Surface.Type = static_cast<EZvkQ3SurfaceType>(Type);
        Surface.FirstVertex = hv::ZvkReadLeI32(Bytes, At + 12);
        Surface.VertexCount = hv::ZvkReadLeI32(Bytes, At + 16);
        Surface.FirstIndex = hv::ZvkReadLeI32(Bytes, At + 20);
        Surface.IndexCount = hv::ZvkReadLeI32(Bytes, At + 24);
        Surface.Lightmap = hv::ZvkReadLeI32(Bytes, At + 28);
        Surface.PatchWidth = hv::ZvkReadLeI32(Bytes, At + 96);
        Surface.PatchHeight = hv::ZvkReadLeI32(Bytes, At + 100);
        if (!SurfaceFits(Surface, InOut))
            return Refuse(OutError, UnfitSurface);
        if (!WithinBudget(Surface, Indices, PatchBlocks))
            return Refuse(OutError, "The map's surfaces make more triangles than the game draws.");
        InOut.Surfaces.push_back(Surface);
    }
    return true;
}

// Reads planes and leaf surfaces before the leaves and nodes that point into them, so that each
// reference can be checked as it is read.
bool ReadVisibility(std::span<const uint8_t> Bytes, const FLump (&Lumps)[LumpCount], size_t SurfaceCount, FZvkQ3BspVisibility& Out)
{
    // The loops below step by whole records and stop at the end of the lump; a partial last record
    // would make them read beyond it.
    if (Lumps[PlaneLump].Length % PlaneBytes != 0 || Lumps[NodeLump].Length % NodeBytes != 0 || Lumps[LeafLump].Length % LeafBytes != 0 ||
        Lumps[LeafSurfaceLump].Length % 4 != 0)
        return false;
    const FLump& Sets = Lumps[VisibilityLump];
    // A map without cluster sets is accepted, and the cluster fields then keep their initial
    // values.
    if (Sets.Length > 0)
    {
        if (Sets.Length < 8)
            return false;
        Out.ClusterCount = hv::ZvkReadLeI32(Bytes, Sets.Offset);
        Out.BytesPerCluster = hv::ZvkReadLeI32(Bytes, Sets.Offset + 4);
        // Each cluster owns a row with one bit for every cluster. With 20 clusters a row needs 3
        // bytes: 3 * 8 = 24 is enough, while 2 * 8 = 16 is refused. Both products are made in 64
        // bits, and the subtraction cannot wrap because the length is at least 8 here.
        if (Out.ClusterCount < 0 || Out.BytesPerCluster < 0 || int64_t(Out.BytesPerCluster) * 8 < Out.ClusterCount ||
            int64_t(Out.ClusterCount) * Out.BytesPerCluster > static_cast<int64_t>(Sets.Length - 8))
            return false;
        const auto First = Bytes.begin() + static_cast<std::ptrdiff_t>(Sets.Offset + 8);
        // Copies just the rows the two counts describe; bytes left over at the end of the lump are
        // ignored.
        Out.ClusterSets.assign(First, First + static_cast<std::ptrdiff_t>(int64_t(Out.ClusterCount) * Out.BytesPerCluster));
    }
    for (uint64_t At = Lumps[PlaneLump].Offset; At < Lumps[PlaneLump].Offset + Lumps[PlaneLump].Length; At += PlaneBytes)
    {
        FZvkQ3BspPlane Plane{{hv::ZvkReadLeF32(Bytes, At), hv::ZvkReadLeF32(Bytes, At + 4), hv::ZvkReadLeF32(Bytes, At + 8)},
                             hv::ZvkReadLeF32(Bytes, At + 12)};
        if (!Finite(Plane.Normal) || !Finite(std::span<const float>(&Plane.Distance, 1)))
            return false;
        Out.Planes.push_back(Plane);
    }
    for (uint64_t At = Lumps[LeafSurfaceLump].Offset; At < Lumps[LeafSurfaceLump].Offset + Lumps[LeafSurfaceLump].Length; At += 4)
    {
        const int32_t Surface = hv::ZvkReadLeI32(Bytes, At);
        // The surface number is proved here because the lists are later used to index per-surface
        // arrays without another test.
        if (Surface < 0 || static_cast<size_t>(Surface) >= SurfaceCount)
            return false;
        Out.LeafSurfaces.push_back(Surface);
    }
    for (uint64_t At = Lumps[LeafLump].Offset; At < Lumps[LeafLump].Offset + Lumps[LeafLump].Length; At += LeafBytes)
    {
        const FZvkQ3BspLeaf Leaf{hv::ZvkReadLeI32(Bytes, At), hv::ZvkReadLeI32(Bytes, At + 32), hv::ZvkReadLeI32(Bytes, At + 36)};
        // Cluster -1 marks a leaf that belongs to no cluster. There is no upper limit on the
        // number here; ZvkQ3ClusterSees handles numbers beyond the count itself.
        if (Leaf.Cluster < -1 || Leaf.FirstSurface < 0 || Leaf.SurfaceCount < 0 ||
            int64_t(Leaf.FirstSurface) + Leaf.SurfaceCount > static_cast<int64_t>(Out.LeafSurfaces.size()))
            return false;
        Out.Leaves.push_back(Leaf);
    }
    // Children can be checked only after this loop, when the number of nodes is known. A child of
    // zero or more is a node; a negative one is leaf -(child + 1), so -1 is leaf 0 and -5 is leaf
    // 4. The check widens to 64 bits so that negating the lowest 32-bit value cannot overflow.
    for (uint64_t At = Lumps[NodeLump].Offset; At < Lumps[NodeLump].Offset + Lumps[NodeLump].Length; At += NodeBytes)
    {
        const FZvkQ3BspNode Node{hv::ZvkReadLeI32(Bytes, At), {hv::ZvkReadLeI32(Bytes, At + 4), hv::ZvkReadLeI32(Bytes, At + 8)}};
        if (Node.Plane < 0 || static_cast<size_t>(Node.Plane) >= Out.Planes.size())
            return false;
        Out.Nodes.push_back(Node);
    }
    // A child names a node further down the list, so that every walk ends.
    for (size_t Index = 0; Index < Out.Nodes.size(); ++Index)
        for (const int32_t Child : Out.Nodes[Index].Children)
            if (Child >= 0 ? (static_cast<size_t>(Child) <= Index || static_cast<size_t>(Child) >= Out.Nodes.size())
                           : static_cast<size_t>(-(int64_t(Child) + 1)) >= Out.Leaves.size())
                return false;
    return true;
}

// Weighted sum of three vertices, member by member. With weights from Curve, which add up to one,
// the result stays between the three inputs. The normal comes out without unit length, and the
// tessellation restores that.
FZvkQ3BspVertex Blend(const FZvkQ3BspVertex* const (&Row)[3], const float (&Weights)[3])
{
    FZvkQ3BspVertex Made;
    // Takes a pointer to a member, so one loop serves the arrays of two and of three floats.
    const auto Sum = [&Row, &Weights](auto Member, size_t Count, auto& Into) {
        for (size_t Part = 0; Part < Count; ++Part)
            Into[Part] = Weights[0] * (Row[0]->*Member)[Part] + Weights[1] * (Row[1]->*Member)[Part] + Weights[2] * (Row[2]->*Member)[Part];
    };
    Sum(&FZvkQ3BspVertex::Position, 3, Made.Position);
    Sum(&FZvkQ3BspVertex::TexCoord, 2, Made.TexCoord);
    Sum(&FZvkQ3BspVertex::LightmapCoord, 2, Made.LightmapCoord);
    Sum(&FZvkQ3BspVertex::Normal, 3, Made.Normal);
    // Colours are summed as floats and rounded once at the end, after clamping to what a byte
    // holds. With weights 0.25, 0.5 and 0.25, the values 10, 20 and 40 give 22.5, which rounds to
    // 23.
    std::array<float, 4> Colour{};
    for (size_t Part = 0; Part < 4; ++Part)
        Colour[Part] = Weights[0] * Row[0]->Colour[Part] + Weights[1] * Row[1]->Colour[Part] + Weights[2] * Row[2]->Colour[Part];
    for (size_t Part = 0; Part < 4; ++Part)
        Made.Colour[Part] = static_cast<uint8_t>(std::lround(std::fmin(std::fmax(Colour[Part], 0.0f), 255.0f)));
    return Made;
}

// Weights of a quadratic Bezier curve for T from 0 to 1. T = 0.5 gives 0.25, 0.5 and 0.25. The
// ends give exactly 1, 0, 0 and 0, 0, 1, so a curve touches its outer control points and
// neighbouring blocks meet.
void Curve(float T, float (&OutWeights)[3])
{
    OutWeights[0] = (1.0f - T) * (1.0f - T);
    OutWeights[1] = 2.0f * T * (1.0f - T);
    OutWeights[2] = T * T;
}
}

bool ZvkReadQ3Bsp(std::span<const uint8_t> Bytes, FZvkQ3Bsp& OutBsp, std::string& OutError)
{
    OutError.clear();
    FLump Lumps[LumpCount];
    // The size is tested first, since the comparison and the version read both need bytes that a
    // shorter file does not have.
    if (Bytes.size() < HeaderBytes || std::memcmp(Bytes.data(), "IBSP", 4) != 0 || hv::ZvkReadLeI32(Bytes, 4) != BspVersion)
    {
        OutError = "The map is not a Quake III map file of version 46.";
        return false;
    }
    // ReadLumps has to come first because it fills the lengths tested after it. Whole records are
    // what let the later loops read without bounds tests: 144 bytes of shaders are two records,
    // 100 bytes are refused.
    if (!ReadLumps(Bytes, Lumps) || Lumps[ShaderLump].Length % ShaderBytes != 0 || Lumps[VertexLump].Length % VertexBytes != 0 ||
        Lumps[IndexLump].Length % 4 != 0 || Lumps[SurfaceLump].Length % SurfaceBytes != 0 || Lumps[LightmapLump].Length % FZvkQ3Bsp::LightmapBytes != 0)
    {
        OutError = "The map's table of contents does not fit the file.";
        return false;
    }
    FZvkQ3Bsp Bsp;
    const char* Entities = reinterpret_cast<const char*>(Bytes.data() + Lumps[EntityLump].Offset);
    // The text ends at its first zero byte, or at the end of the lump if it has none.
    Bsp.Entities.assign(Entities, strnlen(Entities, static_cast<size_t>(Lumps[EntityLump].Length)));
    ReadShaders(Bytes, Lumps[ShaderLump], Bsp.Shaders);
    if (!ReadVertices(Bytes, Lumps[VertexLump], Bsp.Vertices))
    {
        OutError = "The map has a vertex whose position or normal is not a finite number.";
        return false;
    }
    // Kept as read, without a range check: an index has meaning only relative to a surface, so
    // SurfaceFits tests it later.
    for (uint64_t At = Lumps[IndexLump].Offset; At < Lumps[IndexLump].Offset + Lumps[IndexLump].Length; At += 4)
        Bsp.Indices.push_back(hv::ZvkReadLeI32(Bytes, At));
    // One array per page. How many there are sets the upper limit for the lightmap numbers of the
    // surfaces read next.
    const FLump& Pages = Lumps[LightmapLump];
    for (uint64_t At = Pages.Offset; At < Pages.Offset + Pages.Length; At += FZvkQ3Bsp::LightmapBytes)
        Bsp.Lightmaps.emplace_back(Bytes.begin() + static_cast<std::ptrdiff_t>(At),
                                   Bytes.begin() + static_cast<std::ptrdiff_t>(At + FZvkQ3Bsp::LightmapBytes));
    // The sentence is already in OutError, as ReadSurfaces tells a misfit from a map over the
    // budget.
    if (!ReadSurfaces(Bytes, Lumps[SurfaceLump], Bsp, OutError))
        return false;
    if (!ReadVisibility(Bytes, Lumps, Bsp.Surfaces.size(), Bsp.Visibility))
    {
        OutError = "The map's visibility tree or cluster sets do not fit.";
        return false;
    }
    OutBsp = std::move(Bsp);
    return true;
}

// Appends to both arrays, and the new indices count from the start of OutVertices, including what
// it held before. Patch must be a patch surface that passed the reading checks, and Steps must be
// at least 1 because it is a divisor. Each block adds (Steps + 1) squared vertices and 6 * Steps *
// Steps indices: 25 and 96 at 4 steps.
void ZvkTessellateQ3Patch(const FZvkQ3Bsp& Bsp, const FZvkQ3BspSurface& Patch, int32_t Steps, std::vector<FZvkQ3BspVertex>& OutVertices,
                          std::vector<uint32_t>& OutIndices)
{
    // Control points lie row by row from the patch's first vertex.
    const auto Control = [&Bsp, &Patch](int32_t Column, int32_t Row) -> const FZvkQ3BspVertex* {
        return &Bsp.Vertices[static_cast<size_t>(Patch.FirstVertex + Row * Patch.PatchWidth + Column)];
    };
    // Blocks advance by two, so neighbours share a line of control points: a width of 5 gives
    // blocks at columns 0 and 2. Vertices on the shared edge are made twice, in the same places,
    // so no gap opens.
    for (int32_t BlockRow = 0; BlockRow + 2 < Patch.PatchHeight; BlockRow += 2)
        for (int32_t BlockColumn = 0; BlockColumn + 2 < Patch.PatchWidth; BlockColumn += 2)
        {
            // Taken before this block adds its vertices, as its triangles count from here.
            const auto Base = static_cast<uint32_t>(OutVertices.size());
            for (int32_t J = 0; J <= Steps; ++J)
            {
                float Down[3];
                Curve(static_cast<float>(J) / static_cast<float>(Steps), Down);
                // The three rows' points at this height, then across them.
                FZvkQ3BspVertex AtRows[3];
                for (int32_t I = 0; I <= Steps; ++I)
                {
                    float Across[3];
                    Curve(static_cast<float>(I) / static_cast<float>(Steps), Across);
                    for (int32_t Row = 0; Row < 3; ++Row)
                    {
                        const FZvkQ3BspVertex* const Points[3] = {Control(BlockColumn, BlockRow + Row), Control(BlockColumn + 1, BlockRow + Row),
                                                                  Control(BlockColumn + 2, BlockRow + Row)};
                        AtRows[Row] = Blend(Points, Across);
                    }
                    const FZvkQ3BspVertex* const Rows[3] = {&AtRows[0], &AtRows[1], &AtRows[2]};
                    FZvkQ3BspVertex Made = Blend(Rows, Down);
                    // A blended normal of zero length is left as zero, since dividing by it would
                    // give values that are not numbers.
                    const float Length = std::sqrt(Made.Normal[0] * Made.Normal[0] + Made.Normal[1] * Made.Normal[1] + Made.Normal[2] * Made.Normal[2]);
                    if (Length > 0.0f)
                        for (float& Part : Made.Normal)
                            Part /= Length;
                    OutVertices.push_back(Made);
                }
            }
            const auto Stride = static_cast<uint32_t>(Steps + 1);
            for (uint32_t J = 0; J < static_cast<uint32_t>(Steps); ++J)
                for (uint32_t I = 0; I < static_cast<uint32_t>(Steps); ++I)
                {
                    // Two triangles per cell. With 2 steps the stride is 3, and the cell at J = 1,
                    // I = 0 gives 3, 6, 4 and 4, 6, 7, each added to Base.
                    const uint32_t Corner = Base + J * Stride + I;
                    for (const uint32_t Index : {Corner, Corner + Stride, Corner + 1, Corner + 1, Corner + Stride, Corner + Stride + 1})
                        OutIndices.push_back(Index);
                }
        }
}

// Walks from node 0 down to a leaf and gives its cluster, which may be -1; a map without nodes
// gives -1 too. The walk ends because reading accepts only children numbered higher than their
// parent.
int32_t ZvkQ3ClusterAt(const FZvkQ3BspVisibility& Visibility, const std::array<float, 3>& Point)
{
    if (Visibility.Nodes.empty())
        return -1;
    int32_t Index = 0;
    while (Index >= 0)
    {
        const FZvkQ3BspNode& Node = Visibility.Nodes[static_cast<size_t>(Index)];
        const FZvkQ3BspPlane& Plane = Visibility.Planes[static_cast<size_t>(Node.Plane)];
        const float Side = Plane.Normal[0] * Point[0] + Plane.Normal[1] * Point[1] + Plane.Normal[2] * Point[2] - Plane.Distance;
        // A point exactly on the plane goes to child 0. For a plane with normal 0, 0, 1 and
        // distance 64, a height of 64 gives 0 and child 0, a height of 10 gives -54 and child 1.
        Index = Node.Children[Side >= 0.0f ? 0 : 1];
    }
    return Visibility.Leaves[static_cast<size_t>(-(int64_t(Index) + 1))].Cluster;
}

bool ZvkQ3ClusterSees(const FZvkQ3BspVisibility& Visibility, int32_t From, int32_t To)
{
    // The order of the two tests matters: a target without a cluster is never seen, even from a
    // viewpoint without one. For other targets, an unknown viewpoint or a number beyond the sets
    // counts as seeing, so missing data draws too much instead of leaving holes.
    if (To < 0)
        return false;
    if (From < 0 || From >= Visibility.ClusterCount || To >= Visibility.ClusterCount)
        return true;
    // Picks the byte, then the bit. From cluster 2 to cluster 10 with 3 bytes per row, it is byte
    // 2 * 3 + 1 = 7 and bit 2, mask 4.
    const uint8_t Row =
        Visibility.ClusterSets[static_cast<size_t>(From) * static_cast<size_t>(Visibility.BytesPerCluster) + static_cast<size_t>(To / 8)];
    return (Row & (1u << (To % 8))) != 0;
}
