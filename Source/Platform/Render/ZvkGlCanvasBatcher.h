#pragma once

#include "Render/ZvkGlProgram.h"
#include "ZvkMath.h"

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

namespace hv
{
// A corner of something drawn on the canvas: screen pixels from the top
// left, texture coordinates and the colour it is multiplied by.
struct CanvasVertex
{
    float X = 0.0f;
    float Y = 0.0f;
    float U = 0.0f;
    float V = 0.0f;
    LinearColor Color;
};

// How a batch's texture is read: its colour, or its red channel as the
// coverage of a glyph atlas.
enum class CanvasSampling : uint8_t
{
    Color,
    Coverage,
};

// Collects the canvas's triangles and draws them in the order added, alpha
// blended, one draw call for each run that shares a texture.
class GlCanvasBatcher
{
public:
    // Null with the shader log in OutError.
    static std::unique_ptr<GlCanvasBatcher> Create(std::string& OutError);
    ~GlCanvasBatcher();
    GlCanvasBatcher(const GlCanvasBatcher&) = delete;
    GlCanvasBatcher& operator=(const GlCanvasBatcher&) = delete;

    // Sets up drawing over the bound framebuffer of that size.
    void Begin(int32_t Width, int32_t Height);
    // Texture 0 is a white texel: plain colour.
    void AddTriangle(GLuint Texture, CanvasSampling Sampling, const CanvasVertex& A, const CanvasVertex& B, const CanvasVertex& C);
    // Corners in order around the quad.
    void AddQuad(GLuint Texture, CanvasSampling Sampling, const CanvasVertex (&Corners)[4]);
    void End();
    // Draws into Framebuffer again after something else was bound between.
    void Rebind(GLuint Framebuffer);

private:
    GlCanvasBatcher() = default;
    void Switch(GLuint Texture, CanvasSampling Sampling);
    void Flush();

    std::unique_ptr<GlProgram> Program;
    GLuint VertexArray = 0;
    GLuint VertexBuffer = 0;
    GLuint WhiteTexture = 0;
    GLuint BatchTexture = 0;
    CanvasSampling BatchSampling = CanvasSampling::Color;
    std::vector<CanvasVertex> Vertices;
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
};
}
