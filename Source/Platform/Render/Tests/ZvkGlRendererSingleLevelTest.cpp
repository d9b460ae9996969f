#include "ZvkRenderTestScene.h"

#include <array>
#include <functional>

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;
// 96 texels drawn over the 32 pixels of AddQuad(100, 0, 0, 50), which start
// at pixel 16: pixel 16 + j samples texel coordinate 3j + 1.5, the centre of
// texel 3j + 1.
constexpr int32_t TexelsAcross = 96;

std::shared_ptr<hv::Texture2D> Filled(const std::function<std::array<uint8_t, 3>(int32_t Column)>& ColourOf)
{
    auto Texture = hv::Texture2D::CreateTransient(TexelsAcross, TexelsAcross);
    std::vector<uint8_t> Rgba(static_cast<size_t>(TexelsAcross) * TexelsAcross * 4);
    for (size_t Texel = 0; Texel < Rgba.size() / 4; ++Texel)
    {
        const auto Colour = ColourOf(static_cast<int32_t>(Texel % TexelsAcross));
        Rgba[4 * Texel] = Colour[0];
        Rgba[4 * Texel + 1] = Colour[1];
        Rgba[4 * Texel + 2] = Colour[2];
        Rgba[4 * Texel + 3] = 255;
    }
    Texture->WritePixels(std::move(Rgba));
    return Texture;
}

// Every smaller level red, so a sampled level shows at once.
void WriteRedLevels(hv::Texture2D& Texture)
{
    for (int32_t Level = 1, Side = TexelsAcross / 2; Side >= 1; ++Level, Side /= 2)
    {
        std::vector<uint8_t> Red(static_cast<size_t>(Side) * Side * 4, 0);
        for (size_t Texel = 0; Texel < Red.size() / 4; ++Texel)
            Red[4 * Texel] = Red[4 * Texel + 3] = 255;
        ASSERT_TRUE(Texture.WriteMip(Level, std::move(Red)));
    }
}
}

// Drawn three times smaller than it is, a texture normally shows its smaller
// levels, written or made by the renderer; a single-level texture shows its
// own texels however small it is drawn.
TEST_F(RenderTest, SingleLevelTextureSamplesOnlyItsTopLevel)
{
    WriteMaterial("M_Stage", R"({"Family": "TextureStage"})");
    const auto Instance = hv::MaterialInstanceDynamic::Create(Material("M_Stage"), nullptr);
    AddQuad(100, 0, 0, 50, Instance);

    const auto Green = Filled([](int32_t) { return std::array<uint8_t, 3>{0, 255, 0}; });
    WriteRedLevels(*Green);
    Instance->SetTextureParameterValue("StageTexture", Green);
    for (const bool bSingle : {false, true})
    {
        Green->bSingleLevel = bSingle;
        DrawFrame();
        if (bSingle)
            ExpectColor(PixelAt(Centre, Centre), 0, 255, 0, "single level: the green top level, not the red written ones");
        else
            ExpectColor(PixelAt(Centre, Centre), 255, 0, 0, "with levels: the written red ones");
    }

    // Three white columns, three black: pixel 24 (j = 8) samples texel 25 of
    // a white run, pixel 25 (j = 9) texel 28 of a black one. Levels the
    // renderer makes average the runs towards grey.
    const auto Stripes = Filled([](int32_t Column) {
        const uint8_t Grey = Column % 6 < 3 ? 255 : 0;
        return std::array<uint8_t, 3>{Grey, Grey, Grey};
    });
    Instance->SetTextureParameterValue("StageTexture", Stripes);
    for (const bool bSingle : {false, true})
    {
        Stripes->bSingleLevel = bSingle;
        DrawFrame();
        const auto White = PixelAt(24, Centre);
        const auto Black = PixelAt(25, Centre);
        if (bSingle)
        {
            ExpectColor(White, 255, 255, 255, "single level, white run");
            ExpectColor(Black, 0, 0, 0, "single level, black run");
        }
        else
        {
            EXPECT_LT(std::abs(White[0] - Black[0]), 160) << "made levels blur the runs: " << White[0] << " against " << Black[0];
            EXPECT_GT(White[0], 40);
            EXPECT_LT(Black[0], 215);
        }
    }
    EXPECT_TRUE(Renderer->GetProblems().empty());
}
