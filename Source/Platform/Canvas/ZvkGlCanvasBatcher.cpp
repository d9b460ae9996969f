#include "Platform/Canvas/ZvkGlCanvasBatcher.h"

#include <algorithm>
#include <cstddef>
#include <ctime>

namespace hv
{
namespace
{
const char* const CanvasVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLineTo;
layout(location = 4) in vec2 aModeAndHalfSize;
uniform vec2 uScreenSize;
out vec4 vUvOrLine;
out vec4 vColor;
flat out vec2 vModeAndHalfSize;
void main()
{
    vec2 Ndc = aPosition / uScreenSize * 2.0 - 1.0;
    gl_Position = vec4(Ndc.x, -Ndc.y, 0.0, 1.0);
    vUvOrLine = vec4(aUv, aLineTo);
    vColor = aColor;
    vModeAndHalfSize = aModeAndHalfSize;
}
)";

// A layer read's mode holds its layer above the mode's bits.
constexpr uint32_t LayerShift = 2u;

// Each draw call's fragments pay for every branch of its shader (software
// GL runs both sides of a branch), so a draw call reads one texture and its
// shader holds only the ways of colouring that its shapes use: one of
// SweptLines, CoverageReads and ColorReads set in RunKinds picks the
// variant. A triangle's corners share their mode. A swept line's corners
// share its ends, so that they come out of the interpolation unchanged. A
// swept line holds the pixels whose centres lie inside the hexagon its
// square sweeps, corners as the HUD lays out a thick line. A centre on an
// edge counts as the rasteriser counts it on a triangle's edge: on edges
// facing left, and on level edges facing down the screen (up the
// framebuffer, whose rows run from the bottom).
const char* const CanvasFragmentShader = R"(
const uint LayerShift = 2u;
in vec4 vUvOrLine;
in vec4 vColor;
flat in vec2 vModeAndHalfSize;
uniform vec2 uScreenSize;
#if LAYER_READS
uniform sampler2DArray uTexture;
#else
uniform sampler2D uTexture;
#endif
out vec4 oColor;
#if SWEPT_LINES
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
    vec2 From = vUvOrLine.xy;
    vec2 To = vUvOrLine.zw;
    float HalfSize = vModeAndHalfSize.y;
    vec2 Half = vec2(From.x <= To.x ? HalfSize : -HalfSize, From.y <= To.y ? HalfSize : -HalfSize);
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
#endif
void main()
{
    uint Mode = uint(vModeAndHalfSize.x);
#if SWEPT_LINES
    if ((Mode & 2u) == 2u)
    {
        if (!SweptLineHolds(vec2(gl_FragCoord.x, uScreenSize.y - gl_FragCoord.y)))
            discard;
        oColor = vColor;
        return;
    }
#endif
#if LAYER_READS
    oColor = vColor * texture(uTexture, vec3(vUvOrLine.xy, float(Mode >> LayerShift)));
#endif
#if COVERAGE_READS || COLOR_READS
    vec4 Texel = texture(uTexture, vUvOrLine.xy);
#endif
#if COVERAGE_READS && COLOR_READS
    oColor = (Mode & 1u) == 1u ? vec4(vColor.rgb, vColor.a * Texel.r) : vColor * Texel;
#elif COVERAGE_READS
    oColor = vec4(vColor.rgb, vColor.a * Texel.r);
#elif COLOR_READS
    oColor = vColor * Texel;
#endif
}
)";

constexpr uint32_t CoverageBit = 1u;
constexpr uint32_t SweptLineBit = 2u;

uint8_t KindOf(CanvasSampling Sampling)
{
    switch (Sampling)
    {
    case CanvasSampling::Coverage:
        return GlCanvasBatcher::CoverageReads;
    case CanvasSampling::SweptLine:
        return GlCanvasBatcher::SweptLines;
    case CanvasSampling::Color:
        break;
    }
    return GlCanvasBatcher::ColorReads;
}

float ModeOf(CanvasSampling Sampling)
{
    return static_cast<float>(Sampling == CanvasSampling::Coverage ? CoverageBit : (Sampling == CanvasSampling::SweptLine ? SweptLineBit : 0u));
}

double ThreadCpuMicroseconds()
{
    timespec Now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
    return static_cast<double>(Now.tv_sec) * 1e6 + static_cast<double>(Now.tv_nsec) / 1e3;
}
}

std::unique_ptr<GlCanvasBatcher> GlCanvasBatcher::Create(std::string& OutError)
{
    std::unique_ptr<GlCanvasBatcher> Made(new GlCanvasBatcher());
    for (uint8_t Kinds = 1; Kinds < RunVariants; ++Kinds)
    {
        // A run reads one texture: an array's layers or the other kinds'.
        if ((Kinds & LayerReads) && (Kinds & (ColorReads | CoverageReads)))
            continue;
        // Appended to one string: a chain of temporaries draws a false
        // overflow warning from the whole-program optimiser.
        std::string Defines = "#version 330 core\n";
        const auto Define = [&Defines, Kinds](const char* Name, uint8_t Kind) {
            Defines.append("#define ").append(Name).append((Kinds & Kind) ? " 1\n" : " 0\n");
        };
        Define("SWEPT_LINES", SweptLines);
        Define("COVERAGE_READS", CoverageReads);
        Define("COLOR_READS", ColorReads);
        Define("LAYER_READS", LayerReads);
        std::unique_ptr<GlProgram>& Variant = Made->Programs[Kinds];
        Variant = GlProgram::Build("canvas", CanvasVertexShader, (Defines + CanvasFragmentShader).c_str(), OutError);
        if (!Variant)
            return nullptr;
        Variant->Use();
        glUniform1i(Variant->Uniform("uTexture"), 0);
    }
    glGenVertexArrays(1, &Made->VertexArray);
    glGenBuffers(1, &Made->VertexBuffer);
    glGenBuffers(1, &Made->IndexBuffer);
    glBindVertexArray(Made->VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, Made->VertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Made->IndexBuffer);
    const auto Attribute = [](GLuint Location, GLint Size, size_t Offset) {
        glEnableVertexAttribArray(Location);
        glVertexAttribPointer(Location, Size, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), reinterpret_cast<const void*>(Offset));
    };
    Attribute(0, 2, offsetof(CanvasVertex, X));
    Attribute(1, 2, offsetof(CanvasVertex, U));
    Attribute(2, 4, offsetof(CanvasVertex, Color));
    Attribute(3, 2, offsetof(CanvasVertex, LineToX));
    Attribute(4, 2, offsetof(CanvasVertex, Mode));
    glBindVertexArray(0);
    const uint8_t White[4] = {255, 255, 255, 255};
    glGenTextures(1, &Made->WhiteTexture);
    glBindTexture(GL_TEXTURE_2D, Made->WhiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, White);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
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
    VertexCount = 0;
    Shapes.clear();
    Runs.clear();
    IndexCount = 0;
}

void GlCanvasBatcher::Open(GLuint Texture, uint8_t Kind)
{
    // A swept line reads no texture and joins whatever run is open.
    const bool bReads = Kind != SweptLines;
    const GLuint Wanted = Texture ? Texture : WhiteTexture;
    if (Runs.empty() || (bReads && Runs.back().Texture != Wanted && Runs.back().Texture != 0))
    {
        Runs.emplace_back();
        Runs.back().FirstShape = Shapes.size();
    }
    Run& Current = Runs.back();
    if (bReads)
        Current.Texture = Wanted;
    Current.Kinds |= Kind;
}

void GlCanvasBatcher::Append(GLuint Texture, uint8_t Kind, float Mode, const CanvasVertex* Corners, uint32_t Count)
{
    // Clear at every corner is clear all over: blending it changes no
    // pixel, and software GL would still set it up tile by tile.
    bool bSeen = false;
    for (uint32_t Each = 0; Each < Count && !bSeen; ++Each)
        bSeen = Corners[Each].Color.A != 0.0f;
    if (!bSeen)
        return;
    Open(Texture, Kind);
    const uint32_t First = VertexCount;
    if (Vertices.size() < First + Count)
        Vertices.resize(std::max<size_t>(2 * Vertices.size(), 1024));
    CanvasVertex* Written = &Vertices[First];
    for (uint32_t Each = 0; Each < Count; ++Each)
    {
        Written[Each] = Corners[Each];
        Written[Each].Mode = Mode;
    }
    VertexCount += Count;
    Shapes.push_back({First, Count});
    IndexCount += Count == 3 ? 3 : 6;
}

void GlCanvasBatcher::AddTriangle(GLuint Texture, CanvasSampling Sampling, const CanvasVertex& A, const CanvasVertex& B, const CanvasVertex& C)
{
    // Flat along an axis holds no pixel, but would still be set up.
    if ((A.X == B.X && B.X == C.X) || (A.Y == B.Y && B.Y == C.Y))
        return;
    const CanvasVertex Corners[3] = {A, B, C};
    Append(Texture, KindOf(Sampling), ModeOf(Sampling), Corners, 3);
}

void GlCanvasBatcher::AddQuad(GLuint Texture, CanvasSampling Sampling, const CanvasVertex (&Corners)[4])
{
    Append(Texture, KindOf(Sampling), ModeOf(Sampling), Corners, 4);
}

void GlCanvasBatcher::AddLayerQuad(GLuint Array, uint32_t Layer, const CanvasVertex (&Corners)[4])
{
    Append(Array, LayerReads, static_cast<float>(Layer << LayerShift), Corners, 4);
}

template <typename Index> void GlCanvasBatcher::WriteIndices(std::vector<Index>& Out)
{
    if (Out.size() < IndexCount)
        Out.resize(IndexCount);
    Index* Written = Out.data();
    Calls.clear();
    for (size_t Each = 0; Each < Runs.size(); ++Each)
    {
        const size_t EndShape = Each + 1 < Runs.size() ? Runs[Each + 1].FirstShape : Shapes.size();
        const uint32_t EndVertex = EndShape < Shapes.size() ? Shapes[EndShape].FirstVertex : VertexCount;
        Call& Drawn = Calls.emplace_back();
        Drawn.FirstIndex = static_cast<size_t>(Written - Out.data());
        Drawn.FirstVertex = Shapes[Runs[Each].FirstShape].FirstVertex;
        Drawn.LastVertex = EndVertex - 1;
        Drawn.Texture = Runs[Each].Texture;
        Drawn.Kinds = Runs[Each].Kinds;
        for (size_t Drawing = Runs[Each].FirstShape; Drawing < EndShape; ++Drawing)
        {
            const Index First = static_cast<Index>(Shapes[Drawing].FirstVertex);
            Written[0] = First;
            Written[1] = static_cast<Index>(First + 1);
            Written[2] = static_cast<Index>(First + 2);
            if (Shapes[Drawing].Corners == 3)
            {
                Written += 3;
                continue;
            }
            Written[3] = First;
            Written[4] = static_cast<Index>(First + 2);
            Written[5] = static_cast<Index>(First + 3);
            Written += 6;
        }
        Drawn.EndIndex = static_cast<size_t>(Written - Out.data());
    }
}

template <typename Index> void GlCanvasBatcher::Draw(const std::vector<Index>& Written, GLenum Type)
{
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(IndexCount * sizeof(Index)), Written.data(), GL_STREAM_DRAW);
    const GlProgram* Using = nullptr;
    GLuint Bound = 0;
    std::array<bool, RunVariants> bSized{};
    for (const Call& Drawn : Calls)
    {
        const GlProgram* Variant = Programs[Drawn.Kinds].get();
        if (Variant != Using)
        {
            Variant->Use();
            Using = Variant;
            if (!bSized[Drawn.Kinds])
                glUniform2f(Variant->Uniform("uScreenSize"), static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight));
            bSized[Drawn.Kinds] = true;
        }
        if (Drawn.Texture != 0 && Drawn.Texture != Bound)
        {
            glBindTexture((Drawn.Kinds & LayerReads) ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D, Drawn.Texture);
            Bound = Drawn.Texture;
        }
        // Given the range, GL need not scan the indices for it.
        glDrawRangeElements(GL_TRIANGLES, Drawn.FirstVertex, Drawn.LastVertex, static_cast<GLsizei>(Drawn.EndIndex - Drawn.FirstIndex), Type,
                            reinterpret_cast<const void*>(Drawn.FirstIndex * sizeof(Index)));
        ++Stats.DrawCalls;
    }
}

void GlCanvasBatcher::End()
{
    const double Started = ThreadCpuMicroseconds();
    Stats = {};
    Stats.Vertices = VertexCount;
    Stats.Indices = IndexCount;
    if (Shapes.empty())
        return;
    // Sixteen bits name every corner of a frame of the HUD's size.
    const bool bShort = VertexCount <= UINT16_MAX + 1u;
    if (bShort)
        WriteIndices(ShortIndices);
    else
        WriteIndices(LongIndices);
    glViewport(0, 0, ScreenWidth, ScreenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The picture's alpha stays opaque: only colour is blended.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(VertexCount * sizeof(CanvasVertex)), Vertices.data(), GL_STREAM_DRAW);
    Stats.VertexUploads = 1;
    glActiveTexture(GL_TEXTURE0);
    if (bShort)
        Draw(ShortIndices, GL_UNSIGNED_SHORT);
    else
        Draw(LongIndices, GL_UNSIGNED_INT);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    Stats.EndCpuMicroseconds = ThreadCpuMicroseconds() - Started;
}
}
