/*
 * Collects coloured and textured 2D triangles and draws them in as few calls as their order
 * allows. Begin sets the GL state and starts an empty batch; AddTriangle and AddQuad append
 * vertices, and Switch flushes when the texture or sampling changes. End draws what is left.
 * Triangles reach the screen in the order they were added, which blending depends on.
 */
#include "Render/ZvkGlCanvasBatcher.h"

#include <cstddef>

namespace hv
{
namespace
{
// Positions are pixels from the top left, and Y is negated because GL's points up. On an 800 by
// 600 screen (0, 0) becomes (-1, 1) and (400, 300) the centre.
const char* const CanvasVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vec2 Ndc = aPosition / uScreenSize * 2.0 - 1.0;
    gl_Position = vec4(Ndc.x, -Ndc.y, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// With uCoverage 1 the texture's red channel scales alpha alone: red 0.5 under a vertex alpha of
// 0.8 gives 0.4, with the vertex's colour kept. Otherwise all four channels are multiplied.
const char* const CanvasFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
out vec4 oColor;
void main()
{
    vec4 Texel = texture(uTexture, vUv);
    oColor = uCoverage == 1 ? vec4(vColor.rgb, vColor.a * Texel.r) : vColor * Texel;
}
)";
}

std::unique_ptr<GlCanvasBatcher> GlCanvasBatcher::Create(std::string& OutError)
{
    std::unique_ptr<GlCanvasBatcher> Made(new GlCanvasBatcher());
    Made->Program = GlProgram::Build("canvas", CanvasVertexShader, CanvasFragmentShader, OutError);
    if (!Made->Program)
        return nullptr;
    glGenVertexArrays(1, &Made->VertexArray);
    glGenBuffers(1, &Made->VertexBuffer);
    glBindVertexArray(Made->VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, Made->VertexBuffer);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so both must be bound before the
    // attributes are described.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), reinterpret_cast<const void*>(offsetof(CanvasVertex, X)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), reinterpret_cast<const void*>(offsetof(CanvasVertex, U)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), reinterpret_cast<const void*>(offsetof(CanvasVertex, Color)));
    glBindVertexArray(0);
    // A single white pixel leaves the vertex colour unchanged when multiplied, so plain shapes
    // need no shader of their own.
    const uint8_t White[4] = {255, 255, 255, 255};
    glGenTextures(1, &Made->WhiteTexture);
    glBindTexture(GL_TEXTURE_2D, Made->WhiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, White);
    // The default minifying filter expects mipmaps; with one level alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return Made;
}

GlCanvasBatcher::~GlCanvasBatcher()
{
    glDeleteTextures(1, &WhiteTexture);
    glDeleteBuffers(1, &VertexBuffer);
    glDeleteVertexArrays(1, &VertexArray);
}

void GlCanvasBatcher::Begin(int32_t Width, int32_t Height)
{
    ScreenWidth = Width;
    ScreenHeight = Height;
    glViewport(0, 0, Width, Height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The picture's alpha stays opaque: only colour is blended.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    Program->Use();
    glUniform2f(Program->Uniform("uScreenSize"), static_cast<float>(Width), static_cast<float>(Height));
    glUniform1i(Program->Uniform("uTexture"), 0);
    glBindVertexArray(VertexArray);
    BatchTexture = WhiteTexture;
    BatchSampling = CanvasSampling::Color;
    // Vertices still waiting from an earlier round without End are dropped, not drawn.
    Vertices.clear();
}

void GlCanvasBatcher::Switch(GLuint Texture, CanvasSampling Sampling)
{
    const GLuint Wanted = Texture ? Texture : WhiteTexture;
    if (Wanted == BatchTexture && Sampling == BatchSampling)
        return;
    // Flush draws with BatchTexture and BatchSampling, so it must come before they change.
    // Textures 5, 5, 7 in turn cause one flush, at the 7.
    Flush();
    BatchTexture = Wanted;
    BatchSampling = Sampling;
}

void GlCanvasBatcher::AddTriangle(GLuint Texture, CanvasSampling Sampling, const CanvasVertex& A, const CanvasVertex& B, const CanvasVertex& C)
{
    Switch(Texture, Sampling);
    Vertices.insert(Vertices.end(), {A, B, C});
}

void GlCanvasBatcher::AddQuad(GLuint Texture, CanvasSampling Sampling, const CanvasVertex (&Corners)[4])
{
    Switch(Texture, Sampling);
    // The corners go round the quad in order; it is split along the diagonal from 0 to 2, making
    // six vertices.
    Vertices.insert(Vertices.end(), {Corners[0], Corners[1], Corners[2], Corners[0], Corners[2], Corners[3]});
}

void GlCanvasBatcher::Flush()
{
    if (Vertices.empty())
        return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, BatchTexture);
    glUniform1i(Program->Uniform("uCoverage"), BatchSampling == CanvasSampling::Coverage ? 1 : 0);
    // The array buffer binding is not part of the vertex array, so it is bound again for the
    // upload. Program and vertex array are those bound by Begin.
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Vertices.size() * sizeof(CanvasVertex)), Vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(Vertices.size()));
    Vertices.clear();
}

void GlCanvasBatcher::Rebind(GLuint Framebuffer)
{
    // Restores just the target and the full viewport after drawing elsewhere. Waiting vertices are
    // kept, and the next Flush draws them into this framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glViewport(0, 0, ScreenWidth, ScreenHeight);
}

void GlCanvasBatcher::End()
{
    // The last batch has no later change of texture to push it out, so without this it would not
    // appear.
    Flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}
}
