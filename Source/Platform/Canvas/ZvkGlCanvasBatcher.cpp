#include "Canvas/ZvkGlCanvasBatcher.h"

#include <cstddef>

namespace hv
{
namespace
{
const char* const CanvasVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in uint aMode;
layout(location = 4) in vec4 aLine;
layout(location = 5) in float aLineHalfSize;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
flat out uint vMode;
flat out vec4 vLine;
flat out float vLineHalfSize;
void main()
{
    vec2 Ndc = aPosition / uScreenSize * 2.0 - 1.0;
    gl_Position = vec4(Ndc.x, -Ndc.y, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    vLine = aLine;
    vLineHalfSize = aLineHalfSize;
}
)";

// A sampler array may only be indexed by a constant here, hence the
// branches; a triangle's corners share their mode. A swept line holds the
// pixels whose centres lie inside the hexagon its square sweeps, corners
// as the HUD lays out a thick line. A centre on an edge counts as the
// rasteriser counts it on a triangle's edge: on edges facing left, and on
// level edges facing down the screen (up the framebuffer, whose rows run
// from the bottom).
const char* const CanvasFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in uint vMode;
flat in vec4 vLine;
flat in float vLineHalfSize;
uniform vec2 uScreenSize;
uniform sampler2D uTextures[4];
out vec4 oColor;
bool EdgeHolds(vec2 Start, vec2 End, vec2 Middle, vec2 Centre)
{
    vec2 Along = End - Start;
    if (Along == vec2(0.0))
        return true;
    vec2 Normal = vec2(-Along.y, Along.x);
    float Inward = sign(dot(Middle - Start, Normal));
    float Side = Inward * dot(Centre - Start, Normal);
    vec2 Outward = -Inward * Normal;
    return Side > 0.0 || (Side == 0.0 && (Outward.x < 0.0 || (Outward.x == 0.0 && Outward.y > 0.0)));
}
bool SweptLineHolds(vec2 Centre)
{
    vec2 From = vLine.xy;
    vec2 To = vLine.zw;
    vec2 Half = vec2(From.x <= To.x ? vLineHalfSize : -vLineHalfSize, From.y <= To.y ? vLineHalfSize : -vLineHalfSize);
    vec2 Flipped = vec2(Half.x, -Half.y);
    vec2 Middle = 0.5 * (From + To);
    vec2 P0 = From - Half;
    vec2 P1 = From + Flipped;
    vec2 P2 = To + Flipped;
    vec2 P3 = To + Half;
    vec2 P4 = To - Flipped;
    vec2 P5 = From - Flipped;
    return EdgeHolds(P0, P1, Middle, Centre) && EdgeHolds(P1, P2, Middle, Centre) && EdgeHolds(P2, P3, Middle, Centre) &&
           EdgeHolds(P3, P4, Middle, Centre) && EdgeHolds(P4, P5, Middle, Centre) && EdgeHolds(P5, P0, Middle, Centre);
}
void main()
{
    if ((vMode & 2u) == 2u)
    {
        if (!SweptLineHolds(vec2(gl_FragCoord.x, uScreenSize.y - gl_FragCoord.y)))
            discard;
        oColor = vColor;
        return;
    }
    uint Slot = vMode >> 2;
    vec4 Texel;
    if (Slot == 0u)
        Texel = texture(uTextures[0], vUv);
    else if (Slot == 1u)
        Texel = texture(uTextures[1], vUv);
    else if (Slot == 2u)
        Texel = texture(uTextures[2], vUv);
    else
        Texel = texture(uTextures[3], vUv);
    oColor = (vMode & 1u) == 1u ? vec4(vColor.rgb, vColor.a * Texel.r) : vColor * Texel;
}
)";

constexpr uint32_t CoverageBit = 1u;
constexpr uint32_t SweptLineBit = 2u;
constexpr uint32_t SlotShift = 2;
}

std::unique_ptr<GlCanvasBatcher> GlCanvasBatcher::Create(std::string& OutError)
{
    std::unique_ptr<GlCanvasBatcher> Made(new GlCanvasBatcher());
    Made->Program = GlProgram::Build("canvas", CanvasVertexShader, CanvasFragmentShader, OutError);
    if (!Made->Program)
        return nullptr;
    glGenVertexArrays(1, &Made->VertexArray);
    glGenBuffers(1, &Made->VertexBuffer);
    glGenBuffers(1, &Made->IndexBuffer);
    glBindVertexArray(Made->VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, Made->VertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Made->IndexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), reinterpret_cast<const void*>(offsetof(CanvasVertex, X)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), reinterpret_cast<const void*>(offsetof(CanvasVertex, U)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), reinterpret_cast<const void*>(offsetof(CanvasVertex, Color)));
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 1, GL_UNSIGNED_INT, sizeof(CanvasVertex), reinterpret_cast<const void*>(offsetof(CanvasVertex, Mode)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), reinterpret_cast<const void*>(offsetof(CanvasVertex, Line)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), reinterpret_cast<const void*>(offsetof(CanvasVertex, LineHalfSize)));
    glBindVertexArray(0);
    const uint8_t White[4] = {255, 255, 255, 255};
    glGenTextures(1, &Made->WhiteTexture);
    glBindTexture(GL_TEXTURE_2D, Made->WhiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, White);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    Made->Program->Use();
    for (int32_t Slot = 0; Slot < TextureSlots; ++Slot)
        glUniform1i(Made->Program->Uniform(("uTextures[" + std::to_string(Slot) + "]").c_str()), Slot);
    glUseProgram(0);
    return Made;
}

GlCanvasBatcher::~GlCanvasBatcher()
{
    glDeleteTextures(1, &WhiteTexture);
    glDeleteBuffers(1, &IndexBuffer);
    glDeleteBuffers(1, &VertexBuffer);
    glDeleteVertexArrays(1, &VertexArray);
}

void GlCanvasBatcher::Begin(int32_t Width, int32_t Height)
{
    ScreenWidth = Width;
    ScreenHeight = Height;
    Vertices.clear();
    Indices.clear();
    Runs.clear();
}

uint32_t GlCanvasBatcher::ModeFor(GLuint Texture, CanvasSampling Sampling)
{
    const GLuint Wanted = Texture ? Texture : WhiteTexture;
    if (Runs.empty())
        Runs.emplace_back();
    Run* Current = &Runs.back();
    int32_t Slot = 0;
    while (Slot < Current->UsedSlots && Current->Textures[static_cast<size_t>(Slot)] != Wanted)
        ++Slot;
    if (Slot == Current->UsedSlots)
    {
        if (Current->UsedSlots == TextureSlots)
        {
            Current = &Runs.emplace_back();
            Current->FirstIndex = Indices.size();
        }
        Slot = Current->UsedSlots++;
        Current->Textures[static_cast<size_t>(Slot)] = Wanted;
    }
    const uint32_t Reading = Sampling == CanvasSampling::Coverage ? CoverageBit : (Sampling == CanvasSampling::SweptLine ? SweptLineBit : 0u);
    return static_cast<uint32_t>(Slot) << SlotShift | Reading;
}

void GlCanvasBatcher::Append(GLuint Texture, CanvasSampling Sampling, const CanvasVertex* Corners, int32_t Count)
{
    // Clear at every corner is clear all over: blending it changes no
    // pixel, and software GL would still set it up tile by tile.
    bool bSeen = false;
    for (int32_t Each = 0; Each < Count && !bSeen; ++Each)
        bSeen = Corners[Each].Color.A != 0.0f;
    if (!bSeen)
        return;
    const uint32_t Mode = ModeFor(Texture, Sampling);
    const uint32_t First = static_cast<uint32_t>(Vertices.size());
    for (int32_t Each = 0; Each < Count; ++Each)
    {
        Vertices.push_back(Corners[Each]);
        Vertices.back().Mode = Mode;
    }
    if (Count == 3)
        Indices.insert(Indices.end(), {First, First + 1, First + 2});
    else
        Indices.insert(Indices.end(), {First, First + 1, First + 2, First, First + 2, First + 3});
}

void GlCanvasBatcher::AddTriangle(GLuint Texture, CanvasSampling Sampling, const CanvasVertex& A, const CanvasVertex& B, const CanvasVertex& C)
{
    // Flat along an axis holds no pixel, but would still be set up.
    if ((A.X == B.X && B.X == C.X) || (A.Y == B.Y && B.Y == C.Y))
        return;
    const CanvasVertex Corners[3] = {A, B, C};
    Append(Texture, Sampling, Corners, 3);
}

void GlCanvasBatcher::AddQuad(GLuint Texture, CanvasSampling Sampling, const CanvasVertex (&Corners)[4])
{
    Append(Texture, Sampling, Corners, 4);
}

void GlCanvasBatcher::End()
{
    Stats = {};
    Stats.Vertices = Vertices.size();
    Stats.Indices = Indices.size();
    if (Indices.empty())
        return;
    glViewport(0, 0, ScreenWidth, ScreenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The picture's alpha stays opaque: only colour is blended.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    Program->Use();
    glUniform2f(Program->Uniform("uScreenSize"), static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight));
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Vertices.size() * sizeof(CanvasVertex)), Vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(Indices.size() * sizeof(uint32_t)), Indices.data(), GL_STREAM_DRAW);
    Stats.VertexUploads = 1;
    for (size_t Each = 0; Each < Runs.size(); ++Each)
    {
        const Run& Drawn = Runs[Each];
        const size_t EndIndex = Each + 1 < Runs.size() ? Runs[Each + 1].FirstIndex : Indices.size();
        for (int32_t Slot = 0; Slot < Drawn.UsedSlots; ++Slot)
        {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(Slot));
            glBindTexture(GL_TEXTURE_2D, Drawn.Textures[static_cast<size_t>(Slot)]);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(EndIndex - Drawn.FirstIndex), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(Drawn.FirstIndex * sizeof(uint32_t)));
        ++Stats.DrawCalls;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}
}
