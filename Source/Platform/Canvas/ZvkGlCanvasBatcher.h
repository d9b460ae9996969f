#pragma once

#include "Render/ZvkGlProgram.h"
#include "ZvkMath.h"

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
// A corner of something drawn on the canvas: screen pixels from the top
// left, texture coordinates and the colour it is multiplied by. Mode is the
// batcher's own: which bound texture the corner reads and how. Line is the
// swept line that a SweptLine quad covers: its ends (X0, Y0, X1, Y1) and
// the half size of its square in LineHalfSize.
struct CanvasVertex
{
    float X = 0.0f;
    float Y = 0.0f;
    float U = 0.0f;
    float V = 0.0f;
    LinearColor Color;
    uint32_t Mode = 0;
    float Line[4] = {};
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
};

// Collects a frame's canvas triangles and draws them in the order added,
// alpha blended. Software GL spends most of its time per vertex and per
// draw call, so quads share their corners through indices, the whole frame
// goes up in one upload at End, and a draw call reads up to TextureSlots
// textures at once: a new one starts only when a further texture is needed.
class GlCanvasBatcher
{
public:
    static constexpr int32_t TextureSlots = 4;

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
    // Uploads the frame and draws it into the framebuffer bound now, under
    // the caller's scissor.
    void End();
    const CanvasBatchStats& GetLastFrameStats() const { return Stats; }

private:
    GlCanvasBatcher() = default;
    // The mode of corners that read Texture: its slot in the current run.
    uint32_t ModeFor(GLuint Texture, CanvasSampling Sampling);
    void Append(GLuint Texture, CanvasSampling Sampling, const CanvasVertex* Corners, int32_t Count);

    // Indices from FirstIndex to the next run's, drawn in one call with these
    // textures bound to the slots.
    struct Run
    {
        size_t FirstIndex = 0;
        std::array<GLuint, TextureSlots> Textures{};
        int32_t UsedSlots = 0;
    };

    std::unique_ptr<GlProgram> Program;
    GLuint VertexArray = 0;
    GLuint VertexBuffer = 0;
    GLuint IndexBuffer = 0;
    GLuint WhiteTexture = 0;
    std::vector<CanvasVertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<Run> Runs;
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    CanvasBatchStats Stats;
};
}
