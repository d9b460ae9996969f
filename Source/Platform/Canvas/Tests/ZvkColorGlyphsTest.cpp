// Colour glyph pictures: FreeType's premultiplied BGRA shrunk to text sizes
// and kept as straight RGBA, worked by hand; and the atlas's colour page
// drawn through the canvas batcher, untinted, beside a coverage glyph that
// keeps its ink.
#include "Platform/Canvas/ZvkColorGlyphs.h"
#include "Platform/Canvas/ZvkGlCanvasBatcher.h"
#include "Platform/Canvas/ZvkGlyphAtlas.h"
#include "Platform/Render/ZvkGlFramebuffer.h"
#include "ZvkGlTestContext.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace hv;

namespace
{
using Texel = std::array<int32_t, 4>;

Texel TexelAt(const Image& Picture, int32_t X, int32_t Y)
{
    const size_t At = (static_cast<size_t>(Y) * Picture.Width + X) * 4;
    return {Picture.Rgba[At], Picture.Rgba[At + 1], Picture.Rgba[At + 2], Picture.Rgba[At + 3]};
}
}

TEST(ColorGlyphs, ScaledPicturesAverageWhilePremultipliedAndComeOutStraight)
{
    // Sources as FreeType gives them: blue, green, red, alpha, premultiplied.
    const std::vector<uint8_t> OpaqueRed(2 * 2 * 4, 0);
    std::vector<uint8_t> Red2x2 = OpaqueRed;
    for (size_t Each = 0; Each < 4; ++Each)
    {
        Red2x2[Each * 4 + 2] = 255;
        Red2x2[Each * 4 + 3] = 255;
    }
    // A clear texel beside an opaque red one: averaged straight, the red
    // would darken to 128; premultiplied it stays red at half alpha.
    const std::vector<uint8_t> ClearAndRed = {0, 0, 0, 0, 0, 0, 255, 255};
    // Green at half alpha, premultiplied: 64 of 128 is straight 127.5.
    const std::vector<uint8_t> HalfGreen = {0, 64, 0, 128};
    // Three opaque blues, 0, 90, 180, into two texels each 1.5 wide: the
    // first takes 2/3 of 0 and 1/3 of 90, the second 1/3 of 90 and 2/3 of
    // 180.
    const std::vector<uint8_t> Blues = {0, 0, 0, 255, 90, 0, 0, 255, 180, 0, 0, 255};
    // Two rows, the buffer's first the bottom one (a negative pitch): red
    // below, blue on top.
    const std::vector<uint8_t> BottomUp = {0, 0, 255, 255, 255, 0, 0, 255};
    struct Case
    {
        const char* What;
        const std::vector<uint8_t>* Source;
        int32_t Width, Height, Pitch;
        double Scale;
        int32_t OutWidth, OutHeight;
        std::vector<Texel> Expected;
    };
    const Case Cases[] = {
        {"opaque red halved", &Red2x2, 2, 2, 8, 0.5, 1, 1, {{255, 0, 0, 255}}},
        {"clear beside red", &ClearAndRed, 2, 1, 8, 0.5, 1, 1, {{255, 0, 0, 128}}},
        {"half green unscaled", &HalfGreen, 1, 1, 4, 1.0, 1, 1, {{0, 128, 0, 128}}},
        {"three blues into two", &Blues, 3, 1, 12, 2.0 / 3.0, 2, 1, {{0, 0, 30, 255}, {0, 0, 150, 255}}},
        {"bottom-up rows", &BottomUp, 1, 2, -4, 1.0, 1, 2, {{0, 0, 255, 255}, {255, 0, 0, 255}}},
    };
    for (const Case& Each : Cases)
    {
        const Image Made = ScaleColorBitmap(Each.Source->data(), Each.Width, Each.Height, Each.Pitch, Each.Scale);
        ASSERT_EQ(Made.Width, Each.OutWidth) << Each.What;
        ASSERT_EQ(Made.Height, Each.OutHeight) << Each.What;
        for (int32_t At = 0; At < Made.Width * Made.Height; ++At)
        {
            const Texel Got = TexelAt(Made, At % Made.Width, At / Made.Width);
            for (int32_t Channel = 0; Channel < 4; ++Channel)
                EXPECT_NEAR(Got[Channel], Each.Expected[At][Channel], 1) << Each.What << ", texel " << At << ", channel " << Channel;
        }
    }
    // Nothing usable gives an empty picture, never a read past the source.
    const uint8_t One[4] = {0, 0, 255, 255};
    EXPECT_EQ(ScaleColorBitmap(nullptr, 1, 1, 4, 1.0).Width, 0);
    EXPECT_EQ(ScaleColorBitmap(One, 0, 1, 4, 1.0).Width, 0);
    EXPECT_EQ(ScaleColorBitmap(One, 1, 1, 2, 1.0).Width, 0) << "a pitch shorter than a row";
    EXPECT_EQ(ScaleColorBitmap(One, 1, 1, 4, 0.0).Width, 0);
    EXPECT_EQ(ScaleColorBitmap(One, 1, 1, 4, 0.01).Width, 1) << "at least one texel";
}

// A 4 x 4 picture, left half opaque red, right half green at alpha 128,
// placed in the colour page and drawn 1:1 on black at full opacity and at
// half; a coverage quad of the solid texel inks blue beside them. Over
// black a texel shows its colour times its alpha times the opacity.
TEST(ColorGlyphs, TheColourPageDrawsUntintedAndFadesOnlyByOpacity)
{
    constexpr int32_t Width = 64;
    constexpr int32_t Height = 32;
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    std::string Problem;
    std::unique_ptr<GlCanvasBatcher> Batcher = GlCanvasBatcher::Create(Problem);
    ASSERT_TRUE(Batcher) << Problem;
    GlyphAtlas Atlas;
    Atlas.BeginFrame();
    EXPECT_EQ(Atlas.GetColorTexture(), 0u) << "made on first need";
    Image Picture;
    Picture.Width = 4;
    Picture.Height = 4;
    for (int32_t Y = 0; Y < 4; ++Y)
        for (int32_t X = 0; X < 4; ++X)
            Picture.Rgba.insert(Picture.Rgba.end(), X < 2 ? std::initializer_list<uint8_t>{255, 0, 0, 255} : std::initializer_list<uint8_t>{0, 255, 0, 128});
    const AtlasGlyph* Placed = Atlas.AddColor(7, 1, Picture, 0, 4);
    ASSERT_NE(Placed, nullptr);
    EXPECT_TRUE(Placed->bColor);
    ASSERT_NE(Atlas.GetColorTexture(), 0u);

    GlFramebuffer Target;
    Target.Ensure(Width, Height, GlColorFormat::Rgba8, false);
    Target.Bind();
    Target.Clear({0.0f, 0.0f, 0.0f, 1.0f});
    Batcher->Begin(Width, Height);
    const auto Quad = [&](GLuint Texture, CanvasSampling Sampling, float X, float U0, float V0, float U1, float V1, const LinearColor& Color) {
        Batcher->AddQuad(Texture, Sampling,
                         {CanvasVertex{X, 10.0f, U0, V0, Color}, CanvasVertex{X + 4.0f, 10.0f, U1, V0, Color}, CanvasVertex{X + 4.0f, 14.0f, U1, V1, Color},
                          CanvasVertex{X, 14.0f, U0, V1, Color}});
    };
    Quad(Atlas.GetColorTexture(), CanvasSampling::Color, 10.0f, Placed->U0, Placed->V0, Placed->U1, Placed->V1, {1.0f, 1.0f, 1.0f, 1.0f});
    Quad(Atlas.GetColorTexture(), CanvasSampling::Color, 20.0f, Placed->U0, Placed->V0, Placed->U1, Placed->V1, {1.0f, 1.0f, 1.0f, 0.5f});
    Quad(Atlas.GetTexture(), CanvasSampling::Coverage, 30.0f, Atlas.SolidU(), Atlas.SolidV(), Atlas.SolidU(), Atlas.SolidV(), {0.0f, 0.0f, 1.0f, 1.0f});
    Batcher->End();
    std::vector<uint8_t> Rgba;
    Target.ReadRgba8(Rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    struct Probe
    {
        int32_t X, Y;
        Texel Expected;
        const char* What;
    };
    const Probe Probes[] = {
        {11, 11, {255, 0, 0}, "red, as painted"},      {13, 12, {0, 128, 0}, "green at alpha 128"},
        {21, 11, {128, 0, 0}, "red at half opacity"},  {23, 12, {0, 64, 0}, "green at alpha 128 and half opacity"},
        {31, 11, {0, 0, 255}, "the coverage glyph's ink"}, {16, 11, {0, 0, 0}, "between them"},
    };
    for (const Probe& Each : Probes)
    {
        const size_t At = (static_cast<size_t>(Each.Y) * Width + Each.X) * 4;
        for (int32_t Channel = 0; Channel < 3; ++Channel)
            EXPECT_NEAR(Rgba[At + Channel], Each.Expected[Channel], 2) << Each.What << ", channel " << Channel;
    }
}

// A picture larger than what is left of the page is refused with a
// sentence, and fits again once the page starts empty the next frame; an
// earlier glyph is forgotten then, as the next find must render it anew.
TEST(ColorGlyphs, AFullColourPageStartsEmptyTheNextFrame)
{
    ZVK_REQUIRE_GL_CONTEXT(Context, 16, 16);
    GlyphAtlas Atlas;
    Atlas.BeginFrame();
    Image Large;
    Large.Width = Large.Height = 600;
    Large.Rgba.assign(600u * 600u * 4u, 255);
    ASSERT_NE(Atlas.AddColor(1, 1, Large, 0, 0), nullptr);
    EXPECT_EQ(Atlas.AddColor(1, 2, Large, 0, 0), nullptr) << "the page holds one";
    ASSERT_EQ(Atlas.GetProblems().size(), 1u);
    EXPECT_NE(Atlas.GetProblems()[0].find("colour glyph page is full"), std::string::npos);
    Atlas.BeginFrame();
    EXPECT_NE(Atlas.AddColor(1, 2, Large, 0, 0), nullptr) << "room again";
}
