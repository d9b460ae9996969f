#pragma once

#include "Platform/Public/World/ZvkMath.h"
#include "Platform/Render/ZvkGlProgram.h"

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
// A corner of something drawn on the canvas: screen pixels from the top
// left, texture coordinates and the colour it is multiplied by. A SweptLine
// quad's corners hold the line in place of texture coordinates: its start
// in U, V, its end in LineToX, LineToY and the half size of its square in
// LineHalfSize. Mode is the batcher's own: which bound texture the corner
// reads and how. The software rasteriser sets up every interpolated value
// of every triangle, so the line shares the texture coordinates' slot and
// the mode the line's half size.
struct CanvasVertex
{
    float X = 0.0f;
    float Y = 0.0f;
    float U = 0.0f;
    float V = 0.0f;
    LinearColor Color;
    float LineToX = 0.0f;
    float LineToY = 0.0f;
    float Mode = 0.0f;
    float LineHalfSize = 0.0f;
};

// How a shape is coloured: the texture's colour, its red channel as the
// coverage of a glyph atlas, or no texture at all, the pixels being those
// whose centres the corners' swept line holds.
enum class CanvasSampling : uint8_t
{
    Color,
    Coverage,
    SweptLine,
};

// What the last frame cost the GL driver.
struct CanvasBatchStats
{
    int32_t DrawCalls = 0;
    // The frame's corners go up in one upload, whatever the draw calls.
    int32_t VertexUploads = 0;
    size_t Vertices = 0;
    size_t Indices = 0;
    // This thread's CPU time in End: on software GL mostly the driver
    // setting up the frame's corners and triangles.
    double EndCpuMicroseconds = 0.0;
};

// Collects a frame's canvas triangles and draws them in the order added,
// alpha blended. Software GL spends its time per vertex, per triangle and
// per fragment, so quads share their corners through indices, the whole
// frame goes up in one upload at End, and a draw call reads one texture
// with a shader of no more branches than its shapes need: a new one starts
// when a shape reads another texture.
class GlCanvasBatcher
{
public:
    // What the shapes of a draw call do, as bits.
    static constexpr uint8_t ColorReads = 1;
    static constexpr uint8_t CoverageReads = 2;
    static constexpr uint8_t SweptLines = 4;
    // Colour reads from a layer of an array texture (GlCanvasImageLayers).
    static constexpr uint8_t LayerReads = 8;
    static constexpr size_t RunVariants = 16;

    // Null with the shader log in OutError.
    static std::unique_ptr<GlCanvasBatcher> Create(std::string& OutError);
    ~GlCanvasBatcher();
    GlCanvasBatcher(const GlCanvasBatcher&) = delete;
    GlCanvasBatcher& operator=(const GlCanvasBatcher&) = delete;

    // Starts a frame over the framebuffer of that size bound at End.
    void Begin(int32_t Width, int32_t Height);
    // Texture 0 is a white texel: plain colour. A shape clear at every
    // corner, or a triangle flat along an axis, changes nothing and is left
    // out.
    void AddTriangle(GLuint Texture, CanvasSampling Sampling, const CanvasVertex& A, const CanvasVertex& B, const CanvasVertex& C);
    // Corners in order around the quad.
    void AddQuad(GLuint Texture, CanvasSampling Sampling, const CanvasVertex (&Corners)[4]);
    // Colour read from Layer of the array texture Array: the images of one
    // array share a draw call.
    void AddLayerQuad(GLuint Array, uint32_t Layer, const CanvasVertex (&Corners)[4]);
    // Uploads the frame and draws it into the framebuffer bound now, under
    // the caller's scissor.
    void End();
    const CanvasBatchStats& GetLastFrameStats() const { return Stats; }

private:
    GlCanvasBatcher() = default;
    // Opens a new run when the current one reads another texture than
    // shapes of that kind read.
    void Open(GLuint Texture, uint8_t Kind);
    void Append(GLuint Texture, uint8_t Kind, float Mode, const CanvasVertex* Corners, uint32_t Count);
    // The frame's indices as Index, and its draw calls.
    template <typename Index> void WriteIndices(std::vector<Index>& Out);
    template <typename Index> void Draw(const std::vector<Index>& Written, GLenum Type);

    // A triangle or a quad.
    struct Shape
    {
        uint32_t FirstVertex = 0;
        uint32_t Corners = 0;
    };
    // Shapes from FirstShape to the next run's, drawn in one call reading
    // Texture (0 while only swept lines, which read none, are in it).
    struct Run
    {
        size_t FirstShape = 0;
        GLuint Texture = 0;
        uint8_t Kinds = 0;
    };

    // By the kinds of a run; null for kinds no run has (none, or layer reads
    // with another texture's).
    std::array<std::unique_ptr<GlProgram>, RunVariants> Programs;
    GLuint VertexArray = 0;
    GLuint VertexBuffer = 0;
    GLuint IndexBuffer = 0;
    GLuint WhiteTexture = 0;
    // Grown, never shrunk: the first VertexCount are the frame's.
    std::vector<CanvasVertex> Vertices;
    uint32_t VertexCount = 0;
    std::vector<Shape> Shapes;
    std::vector<Run> Runs;
    size_t IndexCount = 0;
    // A run as End draws it: its indices, and the corners they name.
    struct Call
    {
        size_t FirstIndex = 0;
        size_t EndIndex = 0;
        uint32_t FirstVertex = 0;
        uint32_t LastVertex = 0;
        GLuint Texture = 0;
        uint8_t Kinds = 0;
    };
    std::vector<Call> Calls;
    std::vector<uint16_t> ShortIndices;
    std::vector<uint32_t> LongIndices;
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    CanvasBatchStats Stats;
};
}
