/*
 * Build lays a described model out in one forward pass: it works out the offsets from the list
 * sizes, appends the bytes through FWriter, and patches the file size in last. The lists are not
 * checked against each other, so offsets and data agree only if a test keeps its counts
 * consistent. The offsets returned count from the start of the file, ready for PutU32 and PutF32.
 */
#pragma once

// Writes MD3 files byte by byte for the model tests, and records where every
// structure landed so that a test can damage one field.

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace ZvkMd3Fixture
{
using FVec = std::array<float, 3>;

// Eight bytes in the file, the size Build multiplies by when it places the end of a surface.
struct FTestVertex
{
    int16_t X = 0;
    int16_t Y = 0;
    int16_t Z = 0;
    uint8_t A = 0;
    uint8_t B = 0;
};

// Takes 112 bytes: 64 of name, 12 of origin and 36 of axes. The default axes are the identity.
struct FTestTag
{
    std::string Name = "tag_barrel";
    FVec Origin{};
    std::array<FVec, 3> Axis{FVec{1, 0, 0}, FVec{0, 1, 0}, FVec{0, 0, 1}};
};

// Takes 56 bytes without its tags, which go into a block of their own. Each frame needs as many
// tags as the first, whose count stands for all.
struct FTestFrame
{
    FVec Mins{-1, -2, -3};
    FVec Maxs{4, 5, 6};
    FVec LocalOrigin{0.5f, 0, 0};
    float Radius = 7.0f;
    std::vector<FTestTag> Tags;
};

struct FTestSurface
{
    std::string Name = "barrel";
    std::vector<std::string> Shaders;
    std::vector<int32_t> Indices;
    // One a vertex; gives the vertex count.
    std::vector<std::array<float, 2>> TexCoords;
    // One list a frame, each as long as TexCoords.
    std::vector<std::vector<FTestVertex>> Frames;
};

struct FTestModel
{
    std::string Name = "rocket";
    std::vector<FTestFrame> Frames{FTestFrame()};
    std::vector<FTestSurface> Surfaces;
};

// Where the builder put things, so that a test can damage one field.
struct FBuiltSurface
{
    // These count from the start of the file, unlike the offsets in the surface's own header,
    // which count from Start.
    uint64_t Start = 0;
    uint64_t TrianglesAt = 0;
    uint64_t TexCoordsAt = 0;
};

struct FBuiltMd3
{
    std::vector<uint8_t> Bytes;
    uint64_t TagsAt = 0;
    std::vector<FBuiltSurface> Surfaces;

    // Overwrites four bytes in place, lowest first, so 0x01020304 becomes 04 03 02 01. The size
    // stays the same and recorded offsets remain valid; At + 3 must lie inside Bytes.
    void PutU32(uint64_t At, uint32_t Value)
    {
        for (int Index = 0; Index < 4; ++Index)
            Bytes[At + Index] = uint8_t(Value >> (8 * Index));
    }
    void PutF32(uint64_t At, float Value) { PutU32(At, std::bit_cast<uint32_t>(Value)); }
};

struct FWriter
{
    // A reference to the caller's buffer, so its size is the current write position.
    std::vector<uint8_t>& Bytes;

    void U8(uint8_t Value) { Bytes.push_back(Value); }
    void U32(uint32_t Value)
    {
        for (int Index = 0; Index < 4; ++Index)
            Bytes.push_back(uint8_t(Value >> (8 * Index)));
    }
    void I16(int16_t Value)
    {
        // Going through the unsigned bits keeps negative values exact: -2 is 0xFFFE and is written
        // as FE FF.
        const uint16_t Bits = std::bit_cast<uint16_t>(Value);
        Bytes.push_back(uint8_t(Bits));
        Bytes.push_back(uint8_t(Bits >> 8));
    }
    void F32(float Value) { U32(std::bit_cast<uint32_t>(Value)); }
    void Vec(const FVec& V)
    {
        for (float C : V)
            F32(C);
    }
    void Ident() { Bytes.insert(Bytes.end(), {'I', 'D', 'P', '3'}); }
    // Raw bytes, zero-padded to the field; a full field has no terminator.
    void Name(const std::string& Text, size_t Width = 64)
    {
        // Text longer than Width is cut, so the field's size holds whatever the name.
        for (size_t Index = 0; Index < Width; ++Index)
            Bytes.push_back(Index < Text.size() ? uint8_t(Text[Index]) : 0);
    }
};

// Frames, then tags, then surfaces, each surface laid out as shaders,
// triangles, texture coordinates and vertices.
inline FBuiltMd3 Build(const FTestModel& Model)
{
    FBuiltMd3 Out;
    FWriter W{Out.Bytes};
    const uint32_t TagCount = Model.Frames.empty() ? 0 : uint32_t(Model.Frames[0].Tags.size());
    // The header's size: 4 bytes of ident, 64 of name and ten 32-bit numbers.
    const uint64_t FramesAt = 108;
    // Two frames with one tag each put the tags at 108 + 112 = 220 and the surfaces at 220 + 224 =
    // 444.
    Out.TagsAt = FramesAt + 56 * Model.Frames.size();
    const uint64_t SurfacesAt = Out.TagsAt + 112 * TagCount * Model.Frames.size();

    W.Ident();
    W.U32(15);
    W.Name(Model.Name);
    W.U32(0);
    W.U32(uint32_t(Model.Frames.size()));
    W.U32(TagCount);
    W.U32(uint32_t(Model.Surfaces.size()));
    W.U32(0);
    W.U32(uint32_t(FramesAt));
    W.U32(uint32_t(Out.TagsAt));
    W.U32(uint32_t(SurfacesAt));
    // Holds the place of the file size at byte 104, known only once the surfaces are written.
    W.U32(0);
    for (const FTestFrame& Frame : Model.Frames)
    {
        W.Vec(Frame.Mins);
        W.Vec(Frame.Maxs);
        W.Vec(Frame.LocalOrigin);
        W.F32(Frame.Radius);
        W.Name("frame", 16);
    }
    // All tags of one frame come before those of the next.
    for (const FTestFrame& Frame : Model.Frames)
        for (const FTestTag& Tag : Frame.Tags)
        {
            W.Name(Tag.Name);
            W.Vec(Tag.Origin);
            for (const FVec& Row : Tag.Axis)
                W.Vec(Row);
        }
    for (const FTestSurface& Surface : Model.Surfaces)
    {
        FBuiltSurface Built;
        Built.Start = Out.Bytes.size();
        const uint64_t VertexCount = Surface.TexCoords.size();
        const uint64_t ShadersAt = 108;
        // A shader takes 68 bytes, 64 of name and one number. One shader, three indices, three
        // vertices and one frame give triangles at 176, texture coordinates at 188, vertices at
        // 212 and a size of 236.
        const uint64_t TrianglesAt = ShadersAt + 68 * Surface.Shaders.size();
        const uint64_t TexCoordsAt = TrianglesAt + 4 * Surface.Indices.size();
        const uint64_t VerticesAt = TexCoordsAt + 8 * VertexCount;
        const uint64_t Size = VerticesAt + 8 * VertexCount * Surface.Frames.size();
        Built.TrianglesAt = Built.Start + TrianglesAt;
        Built.TexCoordsAt = Built.Start + TexCoordsAt;
        W.Ident();
        W.Name(Surface.Name);
        W.U32(0);
        W.U32(uint32_t(Surface.Frames.size()));
        W.U32(uint32_t(Surface.Shaders.size()));
        W.U32(uint32_t(VertexCount));
        W.U32(uint32_t(Surface.Indices.size() / 3));
        W.U32(uint32_t(TrianglesAt));
        W.U32(uint32_t(ShadersAt));
        W.U32(uint32_t(TexCoordsAt));
        W.U32(uint32_t(VerticesAt));
        // Relative to Start, this is where the next surface begins.
        W.U32(uint32_t(Size));
        for (const std::string& Shader : Surface.Shaders)
        {
            W.Name(Shader);
            W.U32(0);
        }
        // The cast keeps the bits, so a test can write an index of -1 as FF FF FF FF.
        for (int32_t Index : Surface.Indices)
            W.U32(uint32_t(Index));
        for (const auto& St : Surface.TexCoords)
        {
            W.F32(St[0]);
            W.F32(St[1]);
        }
        // Each frame's list must be as long as TexCoords, or the vertex data ends somewhere other
        // than Size says.
        for (const auto& Frame : Surface.Frames)
            for (const FTestVertex& V : Frame)
            {
                W.I16(V.X);
                W.I16(V.Y);
                W.I16(V.Z);
                W.U8(V.A);
                W.U8(V.B);
            }
        Out.Surfaces.push_back(Built);
    }
    // Fills in the place held in the header, now that the length is final.
    Out.PutU32(104, uint32_t(Out.Bytes.size()));
    return Out;
}
}
