#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Render/Tests/ZvkGlTestContext.h"
#include "Platform/Render/ZvkGlRenderer.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "ZvkTestFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr int32_t Width = 320;
constexpr int32_t Height = 120;
constexpr const char* DotoPath = "/Game/UI/FF_DotoHVBold.FF_DotoHVBold";
constexpr const char* DejaVuPath = "/Game/UI/FF_DejaVuSans.FF_DejaVuSans";

std::shared_ptr<hv::Font> FontOf(const char* Path, float Size)
{
    auto Made = std::make_shared<hv::Font>();
    Made->SetPath(Path);
    Made->Size = Size;
    return Made;
}

// The coverage of the white ink inside a box, cut to the ink's own bounds:
// two drawings of one glyph give the same cut wherever their baselines lie.
std::vector<std::vector<uint8_t>> InkOf(const std::vector<uint8_t>& Rgba, int32_t X0, int32_t X1)
{
    int32_t Left = X1, Right = X0 - 1, Top = Height, Bottom = -1;
    const auto Red = [&](int32_t X, int32_t Y) { return Rgba[(static_cast<size_t>(Y) * Width + X) * 4]; };
    for (int32_t Y = 0; Y < Height; ++Y)
        for (int32_t X = X0; X < X1; ++X)
            if (Red(X, Y) > 0)
            {
                Left = std::min(Left, X);
                Right = std::max(Right, X);
                Top = std::min(Top, Y);
                Bottom = std::max(Bottom, Y);
            }
    std::vector<std::vector<uint8_t>> Rows;
    for (int32_t Y = Top; Y <= Bottom; ++Y)
    {
        Rows.emplace_back();
        for (int32_t X = Left; X <= Right; ++X)
            Rows.back().push_back(Red(X, Y));
    }
    return Rows;
}

// The font content files live under the source tree's Content, which the
// game finds from its project folder.
class ZvkHudGlyphFallbackPicture : public testing::Test
{
protected:
    void SetUp() override { hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + ZvkSourceRootDir()}); }
    void TearDown() override { hv::FZvkCommandLine::SetArguments({}); }
};
}

// Doto, the deck's digit face, has neither the infinity sign nor the bolt:
// both come from DejaVu Sans at the same size, so each drawn in Doto matches
// the DejaVu Sans drawing pixel for pixel instead of showing Doto's
// missing-glyph box.
TEST_F(ZvkHudGlyphFallbackPicture, CharactersAFaceLacksDrawAsTheDefaultFontsGlyphs)
{
    if (hv::AssetRegistry::ContentFileFor(DotoPath).empty())
        GTEST_SKIP() << "the Doto font's content file is missing";
    ZVK_REQUIRE_GL_CONTEXT(Context, Width, Height);
    std::string Error;
    std::unique_ptr<hv::GlRenderer> Gl = hv::GlRenderer::Create(*Context, Error);
    ASSERT_NE(Gl, nullptr) << Error;

    struct FCase
    {
        const char* Name;
        const char* Text;
    };
    for (const FCase& Case : std::vector<FCase>{{"infinity", "\xE2\x88\x9E"}, {"bolt", "\xE2\x9A\xA1"}})
    {
        hv::Canvas Target(Width, Height);
        Target.SetTextMeasurer(Gl->GetTextMeasurer());
        double Measured = 0.0;
        double LineHeight = 0.0;
        if (!Gl->GetTextMeasurer()->Measure(Case.Text, DotoPath, 28, Measured, LineHeight))
            GTEST_SKIP() << "the Doto font is not in the font cache (scripts/setup fetches it)";
        EXPECT_GT(Measured, 0.0) << Case.Name << " takes room";
        Target.DrawRect(0, 0, Width, Height, {0, 0, 0, 1});
        Target.DrawText(Case.Text, 20, 30, {1, 1, 1, 1}, 1.0, FontOf(DotoPath, 28));
        Target.DrawText(Case.Text, 180, 30, {1, 1, 1, 1}, 1.0, FontOf(DejaVuPath, 28));
        Gl->BeginFrame(1);
        Gl->DrawCanvas(Target);
        Gl->EndFrame();
        std::vector<uint8_t> Rgba;
        int32_t W = 0;
        int32_t H = 0;
        ASSERT_TRUE(Gl->ReadPixels(Rgba, W, H));
        ASSERT_EQ(W, Width);
        ASSERT_EQ(H, Height);
        if (const char* Folder = std::getenv("ZVK_HUD_PICTURE_DIR"))
        {
            hv::Image Picture{Width, Height, Rgba};
            EXPECT_TRUE(hv::WritePngFile(std::string(Folder) + "/glyph_" + Case.Name + ".png", Picture, Error)) << Error;
        }
        const std::vector<std::vector<uint8_t>> Drawn = InkOf(Rgba, 0, Width / 2);
        const std::vector<std::vector<uint8_t>> Reference = InkOf(Rgba, Width / 2, Width);
        ASSERT_FALSE(Reference.empty()) << Case.Name;
        EXPECT_EQ(Drawn, Reference) << Case.Name;
    }
}
