/*
 * Tests the text component, which turns a string into one textured quad through a rasterizer
 * shared by the class. A fake rasterizer of fixed size stands in for real fonts, so widths,
 * corners and pixels can be worked out by hand. Setting the text drives the whole path: coverage,
 * then texture, then the quad and its material. The last test follows that path where it must stop
 * without drawing.
 */
#include "Platform/Scene/ZvkTextRenderComponent.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Ten pixels by four at eight pixels to the em, coverage rising along each row.
class FFixedRaster final : public hv::TextRasterizer
{
public:
    // Apart from the one refused string, the result does not depend on the text, so "AR" and
    // "Assault rifle" give the same raster.
    bool Rasterize(const std::string& Text, hv::TextRaster& Out) const override
    {
        // Counted before the refusal, so failed attempts count too. The counter is mutable because
        // the interface's method is const.
        ++Calls;
        if (Text == "unprintable")
            return false;
        Out.Width = 10;
        Out.Height = 4;
        Out.EmPixels = 8.0;
        Out.Coverage.resize(40);
        // Coverage depends on the column alone, from 0 at the left to 9 * 25 = 225 at the right,
        // which still fits a byte.
        for (size_t Index = 0; Index < Out.Coverage.size(); ++Index)
            Out.Coverage[Index] = static_cast<uint8_t>(Index % 10 * 25);
        return true;
    }
    mutable int32_t Calls = 0;
};

class TextRenderComponent : public testing::Test
{
protected:
    // The rasterizer belongs to the class and not to one component, so it is set before each test
    // and cleared afterwards, or it would reach tests elsewhere in the same program.
    void SetUp() override { hv::TextRenderComponent::SetRasterizer(Raster); }
    void TearDown() override { hv::TextRenderComponent::SetRasterizer(nullptr); }

    std::shared_ptr<FFixedRaster> Raster = std::make_shared<FFixedRaster>();
};

// Left and Top name the first corner; the others follow to the right, down and back left. The quad
// lies in the plane x = 0, with y growing to the right and z upwards.
void ExpectCorners(const hv::ProceduralMeshSection& Quad, double Left, double Top, double Width, double Height)
{
    ASSERT_EQ(Quad.Vertices.size(), 4u);
    const hv::Vector3 Want[4] = {{0.0, Left, Top}, {0.0, Left + Width, Top}, {0.0, Left + Width, Top - Height}, {0.0, Left, Top - Height}};
    for (size_t Corner = 0; Corner < 4; ++Corner)
    {
        EXPECT_DOUBLE_EQ(Quad.Vertices[Corner].X, Want[Corner].X) << Corner;
        EXPECT_DOUBLE_EQ(Quad.Vertices[Corner].Y, Want[Corner].Y) << Corner;
        EXPECT_DOUBLE_EQ(Quad.Vertices[Corner].Z, Want[Corner].Z) << Corner;
    }
}
}

// 10 x 4 pixels at 8 to the em and a world size of 2: 2.5 wide, 1 high.
TEST_F(TextRenderComponent, TheTextIsOneQuadSizedByTheWorldSizeAndPlacedByItsAlignment)
{
    auto Text = hv::NewObject<hv::TextRenderComponent>(nullptr, "Label");
    Text->SetWorldSize(2.0);
    Text->SetText("AR");
    EXPECT_DOUBLE_EQ(Text->GetTextWidth(), 2.5);
    EXPECT_DOUBLE_EQ(Text->GetTextHeight(), 1.0);
    EXPECT_DOUBLE_EQ(hv::TextRenderComponent::MeasureWidth("AR", 2.0), 2.5);
    ASSERT_EQ(Text->GetNumSections(), 1);
    ExpectCorners(*Text->GetSection(0), 0.0, 0.0, 2.5, 1.0);
    EXPECT_EQ(Text->GetSection(0)->Triangles, (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_DOUBLE_EQ(Text->GetSection(0)->Normals[0].X, -1.0) << "faces a camera looking along +x";

    Text->SetHorizontalAlignment(hv::HorizontalTextAlignment::Center);
    Text->SetVerticalAlignment(hv::VerticalTextAlignment::Center);
    // Centring moves the left edge to -2.5 / 2 = -1.25 and the top to 1 / 2 = 0.5, so the origin
    // is the quad's middle. The sections are read again after each change, as the alignment moves
    // the vertices themselves.
    ExpectCorners(*Text->GetSection(0), -1.25, 0.5, 2.5, 1.0);
    Text->SetHorizontalAlignment(hv::HorizontalTextAlignment::Right);
    Text->SetVerticalAlignment(hv::VerticalTextAlignment::Bottom);
    // Right alignment ends the text at y = 0 and bottom alignment rests it on z = 0, so the first
    // corner is at (-2.5, 1).
    ExpectCorners(*Text->GetSection(0), -2.5, 1.0, 2.5, 1.0);
}

TEST_F(TextRenderComponent, TheTextureIsWhiteWithTheCoverageAsAlphaAndTheMaterialTakesItAndTheColour)
{
    auto Text = hv::NewObject<hv::TextRenderComponent>(nullptr, "Label");
    auto Base = hv::NewSharedObject<hv::Material>(nullptr, "UnlitText");
    Text->SetTextMaterial(Base);
    Text->SetTextRenderColor(179, 189, 204, 255);
    Text->SetText("Assault rifle");
    const std::shared_ptr<hv::Texture2D>& Texture = Text->GetTextTexture();
    ASSERT_TRUE(Texture);
    EXPECT_EQ(Texture->SizeX, 10);
    EXPECT_EQ(Texture->SizeY, 4);
    const std::vector<uint8_t>& Pixels = Texture->GetPixels();
    // 10 * 4 pixels of four bytes each make 160.
    ASSERT_EQ(Pixels.size(), 160u);
    EXPECT_EQ(Pixels[0], 255);
    EXPECT_EQ(Pixels[3], 0);
    // Pixel 13 is row 1 * 10 + column 3, and its coverage is 3 * 25 = 75. The colour bytes stay
    // 255 even where the alpha is 0.
    EXPECT_EQ(Pixels[4 * 13 + 2], 255);
    EXPECT_EQ(Pixels[4 * 13 + 3], 75) << "row 1, column 3";

    auto Instance = std::dynamic_pointer_cast<hv::MaterialInstanceDynamic>(Text->GetMaterial(0));
    ASSERT_TRUE(Instance);
    EXPECT_EQ(Instance->GetParent(), Base);
    std::shared_ptr<hv::Texture> Bound;
    ASSERT_TRUE(Instance->GetTextureParameterValue("Texture", Bound));
    EXPECT_EQ(Bound, Texture);
    hv::LinearColor Colour;
    ASSERT_TRUE(Instance->GetVectorParameterValue("Color", Colour));
    // The bytes are divided by 255 as they are, with no gamma curve applied, although the
    // parameter is a linear colour.
    EXPECT_FLOAT_EQ(Colour.R, 179.0f / 255.0f);
    EXPECT_FLOAT_EQ(Colour.B, 204.0f / 255.0f);

    // The difference is what counts here, so the test does not fix how many layouts the first text
    // needed.
    const int32_t Before = Raster->Calls;
    Text->SetText("Assault rifle");
    EXPECT_EQ(Raster->Calls, Before) << "the same text is not laid out again";
}

TEST_F(TextRenderComponent, NothingDrawsWithoutARasterizerForAnEmptyTextOrOneItCannotLayOut)
{
    auto Text = hv::NewObject<hv::TextRenderComponent>(nullptr, "Label");
    for (const char* Given : {"", "unprintable"})
    {
        Text->SetText(Given);
        EXPECT_EQ(Text->GetNumSections(), 0) << Given;
        EXPECT_DOUBLE_EQ(Text->GetTextWidth(), 0.0) << Given;
        EXPECT_FALSE(Text->GetTextTexture()) << Given;
    }
    // The component still exists when its rasterizer goes, so the next SetText and the static
    // measurement must both cope with having none.
    hv::TextRenderComponent::SetRasterizer(nullptr);
    Text->SetText("AR");
    EXPECT_EQ(Text->GetNumSections(), 0);
    EXPECT_DOUBLE_EQ(hv::TextRenderComponent::MeasureWidth("AR", 2.0), 0.0);
}
