#include "ZvkGlTestContext.h"

#include "Platform/Canvas/ZvkGlCanvasBatcher.h"
#include "Platform/Render/ZvkGlFramebuffer.h"

#include <array>
#include <string>
#include <vector>

namespace
{
constexpr int32_t Size = 64;

// A one-texel texture of one colour.
GLuint SolidTexture(uint8_t R, uint8_t G, uint8_t B)
{
    const uint8_t Texel[4] = {R, G, B, 255};
    GLuint Made = 0;
    glGenTextures(1, &Made);
    glBindTexture(GL_TEXTURE_2D, Made);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, Texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return Made;
}

std::array<hv::CanvasVertex, 4> Square(float Left, float Top, float Side, const hv::LinearColor& Color = {1, 1, 1, 1})
{
    return {hv::CanvasVertex{Left, Top, 0, 0, Color}, hv::CanvasVertex{Left + Side, Top, 1, 0, Color},
            hv::CanvasVertex{Left + Side, Top + Side, 1, 1, Color}, hv::CanvasVertex{Left, Top + Side, 0, 1, Color}};
}

void AddSquare(hv::GlCanvasBatcher& Batcher, GLuint Texture, float Left, float Top, float Side)
{
    const std::array<hv::CanvasVertex, 4> Corners = Square(Left, Top, Side);
    const hv::CanvasVertex Quad[4] = {Corners[0], Corners[1], Corners[2], Corners[3]};
    Batcher.AddQuad(Texture, hv::CanvasSampling::Color, Quad);
}
}

// Squares of six colours, each a texture of its own, overlap in a stair:
// square K covers 8K to 8K + 16 on both axes. Where two overlap the later
// shows, across the break between draw calls too, and the white texel of
// texture 0 and a coverage read mix in without a break of their own.
// Something clear at every corner is left out; a fade is not.
TEST(GlCanvasBatcher, DrawsInTheOrderAddedAcrossItsDrawCalls)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, Size, Size);
    std::string Error;
    std::unique_ptr<hv::GlCanvasBatcher> Batcher = hv::GlCanvasBatcher::Create(Error);
    ASSERT_TRUE(Batcher) << Error;
    const std::array<std::array<uint8_t, 3>, 6> Colours{{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}}};
    std::array<GLuint, 6> Textures{};
    for (size_t Each = 0; Each < Textures.size(); ++Each)
        Textures[Each] = SolidTexture(Colours[Each][0], Colours[Each][1], Colours[Each][2]);
    hv::GlFramebuffer Picture;
    Picture.Ensure(Size, Size, hv::GlColorFormat::Rgba8, false);
    Picture.Bind();
    Picture.Clear({0, 0, 0, 1});

    Batcher->Begin(Size, Size);
    for (size_t Each = 0; Each < Textures.size(); ++Each)
        AddSquare(*Batcher, Textures[Each], 8.0f * Each, 8.0f * Each, 16.0f);
    // Half-covered grey through the red channel of the last texture (magenta: red 1).
    const std::array<hv::CanvasVertex, 4> Grey = Square(48, 0, 16, {0.5f, 0.5f, 0.5f, 0.5f});
    Batcher->AddTriangle(Textures[5], hv::CanvasSampling::Coverage, Grey[0], Grey[1], Grey[2]);
    // A plain white triangle over the first square's free corner.
    const std::array<hv::CanvasVertex, 4> White = Square(0, 0, 8);
    Batcher->AddTriangle(0, hv::CanvasSampling::Color, White[0], White[1], White[2]);
    // Clear at every corner: left out, so it can not cover the white.
    const std::array<hv::CanvasVertex, 4> Clear = Square(0, 0, 8, {0, 0, 0, 0});
    Batcher->AddTriangle(0, hv::CanvasSampling::Color, Clear[0], Clear[1], Clear[2]);
    // White that fades in towards its lower right corner only: drawn. In
    // the triangle of its first three corners a pixel's opacity is the
    // weight of the third, (y - 48) / 16.
    std::array<hv::CanvasVertex, 4> Fading = Square(48, 48, 16, {1, 1, 1, 0});
    Fading[2].Color.A = 1.0f;
    const hv::CanvasVertex FadingQuad[4] = {Fading[0], Fading[1], Fading[2], Fading[3]};
    Batcher->AddQuad(0, hv::CanvasSampling::Color, FadingQuad);
    Batcher->End();
    ASSERT_EQ(glGetError(), 0u);

    std::vector<uint8_t> Rgba;
    Picture.ReadRgba8(Rgba);
    const auto At = [&](int X, int Y) {
        const uint8_t* P = &Rgba[4 * (static_cast<size_t>(Y) * Size + X)];
        return std::array<int, 3>{P[0], P[1], P[2]};
    };
    for (size_t Each = 0; Each < Colours.size(); ++Each)
    {
        // The upper right quarter of each square is its own: the square
        // before ends left of it and the next starts below it.
        const int Left = 8 * static_cast<int>(Each);
        const std::array<int, 3> Expected{Colours[Each][0], Colours[Each][1], Colours[Each][2]};
        EXPECT_EQ(At(Left + 12, Left + 4), Expected) << "square " << Each;
    }
    EXPECT_EQ(At(12, 12), (std::array<int, 3>{0, 255, 0})) << "the second square over the first";
    EXPECT_EQ(At(44, 44), (std::array<int, 3>{255, 0, 255})) << "the sixth over the fifth, drawn by the next call";
    EXPECT_EQ(At(6, 1), (std::array<int, 3>{255, 255, 255})) << "the white triangle";
    EXPECT_EQ(At(62, 1), (std::array<int, 3>{64, 64, 64})) << "grey at half coverage over black";
    EXPECT_EQ(At(50, 14), (std::array<int, 3>{0, 0, 0})) << "outside the grey triangle";
    EXPECT_NEAR(At(62, 61)[0], 255.0 * 13.5 / 16.0, 2.0) << "the fading square near its opaque corner";
    EXPECT_NEAR(At(62, 49)[0], 255.0 * 1.5 / 16.0, 2.0) << "the fading square near its top";

    const hv::CanvasBatchStats& Stats = Batcher->GetLastFrameStats();
    EXPECT_EQ(Stats.DrawCalls, 7) << "one texture a call: the six squares', the grey sharing the sixth's, and the white texel's";
    EXPECT_EQ(Stats.VertexUploads, 1);
    EXPECT_EQ(Stats.Vertices, 7u * 4u + 2u * 3u) << "quads share their corners; the clear triangle is left out";
    EXPECT_EQ(Stats.Indices, 7u * 6u + 2u * 3u);
    glDeleteTextures(static_cast<GLsizei>(Textures.size()), Textures.data());
}

// A draw call reads one texture: a shape reading another starts the next
// call. A swept line ('-') reads none and joins the open call, whatever
// texture it names.
TEST(GlCanvasBatcher, StartsADrawCallWhenAShapeReadsAnotherTexture)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, Size, Size);
    std::string Error;
    std::unique_ptr<hv::GlCanvasBatcher> Batcher = hv::GlCanvasBatcher::Create(Error);
    ASSERT_TRUE(Batcher) << Error;
    std::array<GLuint, 9> Textures{};
    for (size_t Each = 0; Each < Textures.size(); ++Each)
        Textures[Each] = SolidTexture(static_cast<uint8_t>(20 * Each), 0, 0);
    hv::GlFramebuffer Picture;
    Picture.Ensure(Size, Size, hv::GlColorFormat::Rgba8, false);
    Picture.Bind();
    struct Case
    {
        const char* Sequence;
        int32_t DrawCalls;
    } Cases[] = {
        {"", 0},          {"aaaaaaaa", 1},     {"abcd", 4},       {"abcda", 5},  {"aabbaa", 3},     {"abcdefghi", 9},
        {"abab", 4},      {"a-a", 1},          {"a-b", 2},        {"--", 1},     {"--a", 1},        {"a--b-b", 2},
    };
    for (const Case& Each : Cases)
    {
        Batcher->Begin(Size, Size);
        for (const char* Letter = Each.Sequence; *Letter; ++Letter)
        {
            if (*Letter == '-')
            {
                hv::CanvasVertex Line[4] = {{0, 0, 0, 0, {1, 1, 1, 1}}, {4, 0, 0, 0, {1, 1, 1, 1}}, {4, 4, 0, 0, {1, 1, 1, 1}}, {0, 4, 0, 0, {1, 1, 1, 1}}};
                for (hv::CanvasVertex& Corner : Line)
                {
                    Corner.LineToX = 4;
                    Corner.LineHalfSize = 1;
                }
                Batcher->AddQuad(Textures[8], hv::CanvasSampling::SweptLine, Line);
                continue;
            }
            AddSquare(*Batcher, Textures[static_cast<size_t>(*Letter - 'a')], 0, 0, 4);
        }
        Batcher->End();
        EXPECT_EQ(Batcher->GetLastFrameStats().DrawCalls, Each.DrawCalls) << Each.Sequence;
        EXPECT_EQ(Batcher->GetLastFrameStats().VertexUploads, *Each.Sequence ? 1 : 0) << Each.Sequence;
    }
    EXPECT_EQ(glGetError(), 0u);
    glDeleteTextures(static_cast<GLsizei>(Textures.size()), Textures.data());
}

// A frame of more corners than sixteen bits can name draws its last quad
// from its own corners, and the small frame after it still draws.
TEST(GlCanvasBatcher, NamesCornersPastSixteenBits)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, Size, Size);
    std::string Error;
    std::unique_ptr<hv::GlCanvasBatcher> Batcher = hv::GlCanvasBatcher::Create(Error);
    ASSERT_TRUE(Batcher) << Error;
    const GLuint Green = SolidTexture(0, 255, 0);
    hv::GlFramebuffer Picture;
    Picture.Ensure(Size, Size, hv::GlColorFormat::Rgba8, false);
    Picture.Bind();
    const auto GreenAt = [&](int X, int Y) {
        std::vector<uint8_t> Rgba;
        Picture.ReadRgba8(Rgba);
        const uint8_t* P = &Rgba[4 * (static_cast<size_t>(Y) * Size + X)];
        return P[0] == 0 && P[1] == 255 && P[2] == 0;
    };
    for (const size_t Quads : {size_t{1}, size_t{16384}, size_t{16385}, size_t{2}})
    {
        Picture.Clear({0, 0, 0, 1});
        Batcher->Begin(Size, Size);
        // Off the picture, where a corner read from the wrong place lands.
        for (size_t Each = 1; Each < Quads; ++Each)
            AddSquare(*Batcher, Green, -40.0f, -40.0f, 8.0f);
        AddSquare(*Batcher, Green, 24.0f, 24.0f, 16.0f);
        Batcher->End();
        EXPECT_EQ(Batcher->GetLastFrameStats().Vertices, 4 * Quads);
        EXPECT_EQ(Batcher->GetLastFrameStats().Indices, 6 * Quads);
        EXPECT_TRUE(GreenAt(32, 32)) << Quads << " quads";
        EXPECT_FALSE(GreenAt(4, 4)) << Quads << " quads";
    }
    EXPECT_EQ(glGetError(), 0u);
    glDeleteTextures(1, &Green);
}
