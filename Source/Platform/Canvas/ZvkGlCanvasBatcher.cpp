#include "Canvas/ZvkGlCanvasBatcher.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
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
        const auto Define = [Kinds](const char* Name, uint8_t Kind) { return std::string("#define ") + Name + ((Kinds & Kind) ? " 1\n" : " 0\n"); };
        const std::string Defines = "#version 330 core\n" + Define("SWEPT_LINES", SweptLines) + Define("COVERAGE_READS", CoverageReads) +
                                    Define("COLOR_READS", ColorReads) + Define("LAYER_READS", LayerReads);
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
    ShapeBounds.clear();
    Runs.clear();
    RunKinds.clear();
    IndexCount = 0;
}

void GlCanvasBatcher::Open(GLuint Texture, uint8_t Kind)
{
    // A swept line reads no texture and joins whatever run is open.
    const bool bReads = Kind != SweptLines;
    const GLuint Wanted = Texture ? Texture : WhiteTexture;
    if (Runs.empty() || (bReads && Runs.back().Texture != Wanted && Runs.back().Texture != 0))
    {
        Runs.push_back({Shapes.size(), 0});
        RunKinds.push_back(0);
    }
    if (bReads)
        Runs.back().Texture = Wanted;
    RunKinds.back() |= Kind;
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
    float Left = Corners[0].X;
    float Top = Corners[0].Y;
    float Right = Left;
    float Bottom = Top;
    // NaN passes the comparisons but not the sum.
    float Sum = 0.0f;
    for (uint32_t Each = 0; Each < Count; ++Each)
    {
        Written[Each] = Corners[Each];
        Written[Each].Mode = Mode;
        const float X = Corners[Each].X;
        const float Y = Corners[Each].Y;
        Left = X < Left ? X : Left;
        Right = X > Right ? X : Right;
        Top = Y < Top ? Y : Top;
        Bottom = Y > Bottom ? Y : Bottom;
        Sum += X + Y;
    }
    VertexCount += Count;
    // A pixel more on every side: no rounding of the rasteriser reaches it.
    const CanvasBounds Bounds = Sum == Sum ? CanvasBounds{Left - 1.0f, Top - 1.0f, Right + 1.0f, Bottom + 1.0f} : CanvasBounds{Sum, Sum, Sum, Sum};
    Shapes.push_back({First, Count});
    ShapeBounds.push_back(Bounds);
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

template <typename Index> void GlCanvasBatcher::WriteIndices(std::vector<Index>& Out, CanvasVertex* Moved)
{
    if (Out.size() < IndexCount)
        Out.resize(IndexCount);
    Index* Written = Out.data();
    const std::vector<uint32_t>& Order = Joiner.GetRunOrder();
    // Corners placed so far in drawing order.
    uint32_t Placed = 0;
    Calls.clear();
    const uint32_t Span = std::getenv("HUDCALLS_SPAN") ? static_cast<uint32_t>(std::atoi(std::getenv("HUDCALLS_SPAN"))) : UINT32_MAX;
    for (const CanvasRunJoiner::Call& Joined : Joiner.GetCalls())
    {
        const size_t FirstCall = Calls.size();
        uint8_t Kinds = 0;
        Calls.push_back({static_cast<size_t>(Written - Out.data()), 0, Placed, Placed, Joined.Texture, 0});
        for (size_t Each = Joined.FirstRun; Each < Joined.EndRun; ++Each)
        {
            const size_t Run = Order[Each];
            Kinds |= RunKinds[Run];
            const size_t FirstShape = Runs[Run].FirstShape;
            const size_t EndShape = Run + 1 < Runs.size() ? Runs[Run + 1].FirstShape : Shapes.size();
            const uint32_t FirstVertex = Shapes[FirstShape].FirstVertex;
            const uint32_t EndVertex = EndShape < Shapes.size() ? Shapes[EndShape].FirstVertex : VertexCount;
            if (Moved)
                std::copy(Vertices.begin() + FirstVertex, Vertices.begin() + EndVertex, Moved + Placed);
            for (size_t Drawing = FirstShape; Drawing < EndShape; ++Drawing)
            {
                const Index First = static_cast<Index>(Shapes[Drawing].FirstVertex - FirstVertex + Placed);
                if (First + Shapes[Drawing].Corners - Calls.back().FirstVertex > Span)
                {
                    Calls.back().EndIndex = static_cast<size_t>(Written - Out.data());
                    Calls.push_back({Calls.back().EndIndex, 0, First, First, Joined.Texture, 0});
                }
                Calls.back().LastVertex = First + Shapes[Drawing].Corners - 1;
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
            Placed += EndVertex - FirstVertex;
        }
        Calls.back().EndIndex = static_cast<size_t>(Written - Out.data());
        for (size_t Each = FirstCall; Each < Calls.size(); ++Each)
            Calls[Each].Kinds = Kinds;
    }
}

void GlCanvasBatcher::Upload(GLenum Target, size_t& Capacity, const void* Data, size_t Bytes)
{
    if (std::getenv("HUDCALLS_BUFDATA"))
    {
        glBufferData(Target, static_cast<GLsizeiptr>(Bytes), Data, GL_STREAM_DRAW);
        return;
    }
    if (Bytes > Capacity)
    {
        Capacity = std::max(Bytes, 2 * Capacity);
        glBufferData(Target, static_cast<GLsizeiptr>(Capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(Target, 0, static_cast<GLsizeiptr>(Bytes), Data);
}

template <typename Index> void GlCanvasBatcher::Draw(const std::vector<Index>& Written, GLenum Type)
{
    Upload(GL_ELEMENT_ARRAY_BUFFER, IndexCapacity, Written.data(), IndexCount * sizeof(Index));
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
        if (std::getenv("HUDCALLS_PLAIN"))
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(Drawn.EndIndex - Drawn.FirstIndex), Type,
                       reinterpret_cast<const void*>(Drawn.FirstIndex * sizeof(Index)));
        else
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
    if (std::getenv("HUDCALLS_NOJOIN"))
        Joiner.bNoJoin = true;
    if (std::getenv("HUDCALLS_SAMEKINDS"))
    {
        std::vector<CanvasRun> Keyed(Runs);
        for (size_t I = 0; I < Keyed.size(); ++I) Keyed[I].Texture = Keyed[I].Texture * 16 + RunKinds[I];
        if (std::getenv("HUDCALLS_OFFSCREEN"))
        for (size_t I = 0; I < Keyed.size(); ++I)
        {
            const size_t E = I + 1 < Runs.size() ? Runs[I + 1].FirstShape : Shapes.size();
            bool bOff = false;
            for (size_t S = Runs[I].FirstShape; S < E; ++S)
                bOff |= ShapeBounds[S].Left < -1.0f || ShapeBounds[S].Top < -1.0f || ShapeBounds[S].Right > ScreenWidth + 1.0f || ShapeBounds[S].Bottom > ScreenHeight + 1.0f;
            Keyed[I].Texture = Runs[I].Texture * 16 + (bOff ? 1 : 0);
        }
        Joiner.Join(Keyed, ShapeBounds);
    }
    else
    Joiner.Join(Runs, ShapeBounds);
    // Each call's corners in one stretch, in drawing order: software GL
    // goes through a call's corners as one range.
    const std::vector<uint32_t>& Order = Joiner.GetRunOrder();
    bool bMoved = false;
    for (size_t Each = 0; Each < Order.size() && !bMoved; ++Each)
        bMoved = Order[Each] != Each;
    if (std::getenv("HUDCALLS_NOMOVE")) bMoved = false;
    if (bMoved && MovedVertices.size() < VertexCount)
        MovedVertices.resize(Vertices.size());
    CanvasVertex* Moved = bMoved ? MovedVertices.data() : nullptr;
    // Sixteen bits name every corner of a frame of the HUD's size.
    const bool bShort = VertexCount <= UINT16_MAX + 1u && !std::getenv("HUDCALLS_LONG");
    if (bShort)
        WriteIndices(ShortIndices, Moved);
    else
        WriteIndices(LongIndices, Moved);
    glViewport(0, 0, ScreenWidth, ScreenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The picture's alpha stays opaque: only colour is blended.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    Upload(GL_ARRAY_BUFFER, VertexCapacity, bMoved ? MovedVertices.data() : Vertices.data(), VertexCount * sizeof(CanvasVertex));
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
