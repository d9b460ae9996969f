/*
 * Turns the bytes of a version 15 MD3 file into an FZvkMd3Model, or refuses them with one message.
 * Parse reads the header first, and ReadFrames and ReadSurfaces rely on the counts and offsets it
 * has bounded. HasIdent and ReadName index the span directly, so an offset has to pass a bounds
 * test before it reaches them. Offsets in the file header count from the file's start, those in a
 * surface header from that surface's start. The model grows in a local while it is checked and is
 * moved out at the end.
 */
#include "Game/Quake3/Content/ZvkQ3Md3.h"

#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/Text/ZvkLittleEndian.h"

#include <bit>
#include <cmath>

namespace
{
constexpr uint64_t HeaderBytes = 108;
constexpr uint64_t SurfaceHeaderBytes = 108;
// 64 MiB; a larger file is refused before its header is looked at.
constexpr uint64_t FileLimit = 0x4000000;
constexpr uint64_t NameBytes = 64;
// Three vectors and a radius take 40 bytes; the 16 after them are not read.
constexpr uint64_t FrameBytes = 56;
// 64 bytes of name, 12 of origin and three axis rows of 12 make 112.
constexpr uint64_t TagBytes = 112;
// A 64-byte name and 4 bytes that are not read.
constexpr uint64_t ShaderBytes = 68;
constexpr uint64_t TriangleBytes = 12;
constexpr uint64_t TexCoordBytes = 8;
constexpr uint64_t VertexBytes = 8;
constexpr uint32_t MaxFrames = 1024;
constexpr uint32_t MaxTags = 16;
constexpr uint32_t MaxSurfaces = 32;
constexpr uint32_t MaxShaders = 256;
constexpr uint32_t MaxVertices = 4096;
constexpr uint32_t MaxTriangles = 8192;
// Bounds the sum over all surfaces. The limits per surface are not enough for that: 4096 vertices
// in 1024 frames are already 4,194,304.
constexpr uint64_t MaxVertexFrames = 2000000;
// One 64th of a unit a step: a stored 640 becomes 10, and the 16-bit range runs from -512 to just
// under 512.
constexpr float PositionScale = 0.015625f;
// 2 pi / 255 as stored in a float.
constexpr float NormalAngleScale = 0.024639944f;

std::array<float, 3> ReadVector(std::span<const uint8_t> Bytes, uint64_t Offset)
{
    return {hv::ZvkReadLeF32(Bytes, Offset), hv::ZvkReadLeF32(Bytes, Offset + 4), hv::ZvkReadLeF32(Bytes, Offset + 8)};
}

bool IsFinite(const std::array<float, 3>& V)
{
    return ZvkIsFiniteVector(V[0], V[1], V[2]);
}

// The subscripts are unchecked, so the caller must know that four bytes lie at Offset.
bool HasIdent(std::span<const uint8_t> Bytes, uint64_t Offset)
{
    return Bytes[Offset] == 'I' && Bytes[Offset + 1] == 'D' && Bytes[Offset + 2] == 'P' && Bytes[Offset + 3] == '3';
}

// One byte a character, so bytes 128 to 255 stand for U+0080 to U+00FF.
std::string ReadName(std::span<const uint8_t> Bytes, uint64_t Offset)
{
    std::string Name;
    // The length is tested before the byte, so a field with no terminating zero yields its 64
    // characters and nothing beyond it is read.
    for (uint64_t Index = 0; Index < NameBytes && Bytes[Offset + Index] != 0; ++Index)
    {
        const uint8_t Byte = Bytes[Offset + Index];
        if (Byte < 0x80)
        {
            Name += char(Byte);
            continue;
        }
        // Written as two bytes of UTF-8: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9. A
        // name can thus be up to 128 bytes long.
        Name += char(0xC0 | Byte >> 6);
        Name += char(0x80 | (Byte & 0x3F));
    }
    return Name;
}

// Offsets are checked as unsigned 64-bit values so that no sum can wrap.
bool SpanFits(uint64_t Offset, uint64_t Length, uint64_t Limit, uint64_t Floor)
{
    // Offset <= Limit has to be tested before the subtraction, which would wrap otherwise. With a
    // limit of 1000 and an offset of 900, 56 bytes fit and 112 do not. An empty span must still
    // start between Floor and Limit.
    return Offset >= Floor && Offset <= Limit && Length <= Limit - Offset;
}

// Returns false so that a check can set its message and leave in one statement.
bool Fail(std::string& OutError, const char* Message)
{
    OutError = Message;
    return false;
}

struct FMd3Header
{
    uint32_t Frames = 0;
    uint32_t Tags = 0;
    uint32_t Surfaces = 0;
    uint64_t FramesOffset = 0;
    uint64_t TagsOffset = 0;
    uint64_t SurfacesOffset = 0;
    uint64_t End = 0;
};

bool ReadHeader(std::span<const uint8_t> Bytes, FMd3Header& Out, std::string& OutError)
{
    // The size test comes first because the reads after it need the 108 bytes.
    if (Bytes.size() < HeaderBytes || Bytes.size() > FileLimit || !HasIdent(Bytes, 0) || hv::ZvkReadLeI32(Bytes, 4) != 15)
        return Fail(OutError, "Invalid MD3 v15 header.");
    Out.Frames = hv::ZvkReadLeU32(Bytes, 76);
    Out.Tags = hv::ZvkReadLeU32(Bytes, 80);
    Out.Surfaces = hv::ZvkReadLeU32(Bytes, 84);
    Out.FramesOffset = hv::ZvkReadLeU32(Bytes, 92);
    Out.TagsOffset = hv::ZvkReadLeU32(Bytes, 96);
    Out.SurfacesOffset = hv::ZvkReadLeU32(Bytes, 100);
    Out.End = hv::ZvkReadLeU32(Bytes, 104);
    // The counts are settled before the spans, so the products below stay small. At least one
    // frame is required, while a model without tags or surfaces is accepted.
    const bool bCountsFit = Out.Frames >= 1 && Out.Frames <= MaxFrames && Out.Tags <= MaxTags && Out.Surfaces <= MaxSurfaces;
    // End may be less than the file's size, and bytes after it are ignored. The surfaces are
    // checked with length 0 because their sizes stand in their own headers; ReadSurfaces checks
    // those as it reaches them.
    const bool bSpansFit = bCountsFit && Out.End >= HeaderBytes && Out.End <= Bytes.size() &&
                           SpanFits(Out.FramesOffset, Out.Frames * FrameBytes, Out.End, HeaderBytes) &&
                           SpanFits(Out.TagsOffset, uint64_t(Out.Frames) * Out.Tags * TagBytes, Out.End, HeaderBytes) &&
                           SpanFits(Out.SurfacesOffset, 0, Out.End, HeaderBytes);
    if (!bSpansFit)
        return Fail(OutError, "MD3 frame, tag or surface bounds are invalid.");
    return true;
}

bool ReadFrames(std::span<const uint8_t> Bytes, const FMd3Header& Header, FZvkMd3Model& Model, std::string& OutError)
{
    Model.Frames.resize(Header.Frames);
    for (uint32_t FrameIndex = 0; FrameIndex < Header.Frames; ++FrameIndex)
    {
        FZvkMd3Frame& Frame = Model.Frames[FrameIndex];
        const uint64_t At = Header.FramesOffset + FrameIndex * FrameBytes;
        Frame.Mins = ReadVector(Bytes, At);
        Frame.Maxs = ReadVector(Bytes, At + 12);
        Frame.LocalOrigin = ReadVector(Bytes, At + 24);
        Frame.Radius = hv::ZvkReadLeF32(Bytes, At + 36);
        // The vectors are also held to the magnitude limit of ZvkIsFiniteVector; the radius need
        // only be finite and not negative.
        if (!IsFinite(Frame.Mins) || !IsFinite(Frame.Maxs) || !IsFinite(Frame.LocalOrigin) || !std::isfinite(Frame.Radius) ||
            Frame.Radius < 0.0f)
            return Fail(OutError, "Non-finite MD3 frame.");
        Frame.Tags.resize(Header.Tags);
        for (uint32_t TagIndex = 0; TagIndex < Header.Tags; ++TagIndex)
        {
            FZvkMd3Tag& Tag = Frame.Tags[TagIndex];
            // Tags are stored frame by frame. With 3 tags a frame, tag 1 of frame 2 is record 2 *
            // 3 + 1 = 7, which is 784 bytes after TagsOffset.
            const uint64_t TagAt = Header.TagsOffset + (uint64_t(FrameIndex) * Header.Tags + TagIndex) * TagBytes;
            Tag.Name = ReadName(Bytes, TagAt);
            Tag.Origin = ReadVector(Bytes, TagAt + 64);
            if (!IsFinite(Tag.Origin))
                return Fail(OutError, "Non-finite MD3 tag.");
            for (uint64_t Row = 0; Row < 3; ++Row)
            {
                Tag.Axis[Row] = ReadVector(Bytes, TagAt + 76 + Row * 12);
                if (!IsFinite(Tag.Axis[Row]))
                    return Fail(OutError, "Non-finite MD3 tag axis.");
            }
        }
    }
    return true;
}

// Raw values as read; none may be used for a read or an allocation until SurfaceFits has accepted
// them.
struct FSurfaceHeader
{
    uint32_t Frames = 0;
    uint32_t Shaders = 0;
    uint32_t Vertices = 0;
    uint32_t Triangles = 0;
    uint64_t TrianglesOffset = 0;
    uint64_t ShadersOffset = 0;
    uint64_t TexCoordsOffset = 0;
    uint64_t VerticesOffset = 0;
    uint64_t Size = 0;
};

// Needs 108 bytes at Start, which ReadSurfaces makes sure of before the call.
FSurfaceHeader ReadSurfaceHeader(std::span<const uint8_t> Bytes, uint64_t Start)
{
    FSurfaceHeader Out;
    Out.Frames = hv::ZvkReadLeU32(Bytes, Start + 72);
    Out.Shaders = hv::ZvkReadLeU32(Bytes, Start + 76);
    Out.Vertices = hv::ZvkReadLeU32(Bytes, Start + 80);
    Out.Triangles = hv::ZvkReadLeU32(Bytes, Start + 84);
    Out.TrianglesOffset = hv::ZvkReadLeU32(Bytes, Start + 88);
    Out.ShadersOffset = hv::ZvkReadLeU32(Bytes, Start + 92);
    Out.TexCoordsOffset = hv::ZvkReadLeU32(Bytes, Start + 96);
    Out.VerticesOffset = hv::ZvkReadLeU32(Bytes, Start + 100);
    Out.Size = hv::ZvkReadLeU32(Bytes, Start + 104);
    return Out;
}

bool SurfaceFits(const FSurfaceHeader& Surface, const FMd3Header& Header, uint64_t Start)
{
    const uint64_t Size = Surface.Size;
    // The surface must have as many frames as the model, so that one frame index serves both.
    // Header.End - Start cannot wrap because the caller has checked Start. The lower bound on Size
    // makes the walk over the surfaces move forward each time.
    return Surface.Frames == Header.Frames && Surface.Shaders <= MaxShaders && Surface.Vertices <= MaxVertices &&
           Surface.Triangles <= MaxTriangles && Size >= SurfaceHeaderBytes && Size <= Header.End - Start &&
           SpanFits(Surface.TrianglesOffset, Surface.Triangles * TriangleBytes, Size, SurfaceHeaderBytes) &&
           SpanFits(Surface.ShadersOffset, Surface.Shaders * ShaderBytes, Size, SurfaceHeaderBytes) &&
           SpanFits(Surface.TexCoordsOffset, Surface.Vertices * TexCoordBytes, Size, SurfaceHeaderBytes) &&
           SpanFits(Surface.VerticesOffset, uint64_t(Surface.Vertices) * Surface.Frames * VertexBytes, Size, SurfaceHeaderBytes);
}

// A is the angle from the z axis and B the turn about it. A = 0 gives (0, 0, 1) whatever B is, and
// 255 is a full turn, so it nearly coincides with 0.
std::array<float, 3> DecodeNormal(uint8_t A, uint8_t B)
{
    const float Lng = float(A) * NormalAngleScale;
    const float Lat = float(B) * NormalAngleScale;
    return {std::cos(Lat) * std::sin(Lng), std::sin(Lat) * std::sin(Lng), std::cos(Lng)};
}

// Relies on SurfaceFits for its spans and checks only the values in them. On failure Surface is
// left partly filled, and Parse drops it with the local model.
bool ReadSurfaceBody(std::span<const uint8_t> Bytes, uint64_t Start, const FSurfaceHeader& Header, FZvkMd3Surface& Surface,
                     std::string& OutError)
{
    Surface.Name = ReadName(Bytes, Start + 4);
    Surface.Shaders.reserve(Header.Shaders);
    for (uint64_t Index = 0; Index < Header.Shaders; ++Index)
        Surface.Shaders.push_back(hv::ZvkLowerAscii(ReadName(Bytes, Start + Header.ShadersOffset + Index * ShaderBytes)));

    Surface.Indices.resize(uint64_t(Header.Triangles) * 3);
    for (uint64_t Index = 0; Index < Surface.Indices.size(); ++Index)
    {
        const int32_t Vertex = hv::ZvkReadLeI32(Bytes, Start + Header.TrianglesOffset + Index * 4);
        // The sign is tested before the cast, which would turn -1 into a huge index. In a surface
        // with no vertices the first index already fails.
        if (Vertex < 0 || uint32_t(Vertex) >= Header.Vertices)
            return Fail(OutError, "MD3 triangle references an absent vertex.");
        Surface.Indices[Index] = Vertex;
    }

    Surface.TexCoords.resize(Header.Vertices);
    for (uint64_t Index = 0; Index < Header.Vertices; ++Index)
    {
        const uint64_t At = Start + Header.TexCoordsOffset + Index * TexCoordBytes;
        const std::array<float, 2> St{hv::ZvkReadLeF32(Bytes, At), hv::ZvkReadLeF32(Bytes, At + 4)};
        // Only finiteness matters here; coordinates outside 0 to 1 are kept.
        if (!std::isfinite(St[0]) || !std::isfinite(St[1]))
            return Fail(OutError, "Non-finite MD3 texture coordinate.");
        Surface.TexCoords[Index] = St;
    }

    Surface.FrameVertices.resize(Header.Frames);
    for (uint64_t Frame = 0; Frame < Header.Frames; ++Frame)
    {
        FZvkMd3FrameVertices& Vertices = Surface.FrameVertices[Frame];
        Vertices.Positions.resize(Header.Vertices);
        Vertices.Normals.resize(Header.Vertices);
        for (uint64_t Index = 0; Index < Header.Vertices; ++Index)
        {
            // Vertices are stored frame by frame: with 100 vertices, vertex 5 of frame 2 is record
            // 205. Scaled 16-bit integers are finite, so no check follows.
            const uint64_t At = Start + Header.VerticesOffset + (Frame * Header.Vertices + Index) * VertexBytes;
            Vertices.Positions[Index] = {float(hv::ZvkReadLeI16(Bytes, At)) * PositionScale, float(hv::ZvkReadLeI16(Bytes, At + 2)) * PositionScale,
                                         float(hv::ZvkReadLeI16(Bytes, At + 4)) * PositionScale};
            Vertices.Normals[Index] = DecodeNormal(Bytes[At + 6], Bytes[At + 7]);
        }
    }
    return true;
}

bool ReadSurfaces(std::span<const uint8_t> Bytes, const FMd3Header& Header, FZvkMd3Model& Model, std::string& OutError)
{
    uint64_t Start = Header.SurfacesOffset;
    uint64_t VertexFrames = 0;
    Model.Surfaces.resize(Header.Surfaces);
    for (FZvkMd3Surface& Surface : Model.Surfaces)
    {
        // Start is known to be at most End for the first surface, and SurfaceFits keeps it so for
        // the next. What can still run out is the room for a header.
        if (Start > Header.End || Header.End - Start < SurfaceHeaderBytes)
            return Fail(OutError, "Truncated MD3 surface.");
        if (!HasIdent(Bytes, Start))
            return Fail(OutError, "Invalid MD3 surface marker.");
        const FSurfaceHeader SurfaceHeader = ReadSurfaceHeader(Bytes, Start);
        const bool bFits = SurfaceFits(SurfaceHeader, Header, Start);
        // Only counts that passed SurfaceFits are added. The total is then tested before
        // ReadSurfaceBody allocates for this surface.
        if (bFits)
            VertexFrames += uint64_t(SurfaceHeader.Vertices) * SurfaceHeader.Frames;
        if (!bFits || VertexFrames > MaxVertexFrames)
            return Fail(OutError, "MD3 surface allocation or span limit exceeded.");
        if (!ReadSurfaceBody(Bytes, Start, SurfaceHeader, Surface, OutError))
            return false;
        // The next surface begins where this one's Size ends, whatever order its inner spans have.
        Start += SurfaceHeader.Size;
    }
    return true;
}
}

bool ZvkIsFiniteVector(float X, float Y, float Z)
{
    // Inclusive, and applied to the absolute value, so both signs share it.
    constexpr float Limit = 10000000.0f;
    return std::isfinite(X) && std::isfinite(Y) && std::isfinite(Z) && std::fabs(X) <= Limit && std::fabs(Y) <= Limit &&
           std::fabs(Z) <= Limit;
}

bool FZvkMd3Model::Parse(std::span<const uint8_t> Bytes, FZvkMd3Model& OutModel, std::string& OutError)
{
    // Cleared before any check, so a failed parse does not leave an earlier model or message
    // behind.
    OutModel = FZvkMd3Model();
    OutError.clear();
    FMd3Header Header;
    if (!ReadHeader(Bytes, Header, OutError))
        return false;
    FZvkMd3Model Model;
    // The name ends at byte 72, within the header whose size ReadHeader has checked.
    Model.Name = ReadName(Bytes, 8);
    if (!ReadFrames(Bytes, Header, Model, OutError) || !ReadSurfaces(Bytes, Header, Model, OutError))
        return false;
    OutModel = std::move(Model);
    return true;
}
