#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkCanvas.h"
#include "Platform/Public/World/ZvkRenderer.h"

#include <gtest/gtest.h>

namespace
{
// Answers for one font only, as a measurer without the others' files would.
class OneFontMeasurer : public hv::CanvasTextMeasurer
{
public:
    bool Measure(const std::string& Text, const std::string& FontPath, double PixelSize, double& OutWidth, double& OutHeight) const override
    {
        if (FontPath != "/Game/Fonts/F_Known.F_Known")
            return false;
        OutWidth = 3.0 * static_cast<double>(Text.size()) * PixelSize;
        OutHeight = 1.25 * PixelSize;
        return true;
    }
};
}

// The installed measurer measures the fonts it knows at the font's size
// times the scale; other fonts and canvases without one keep the fixed rule.
TEST(Canvas, TextSizeAsksTheMeasurerFirst)
{
    auto Known = std::make_shared<hv::Font>();
    Known->SetPath("/Game/Fonts/F_Known.F_Known");
    Known->Size = 10.0f;
    auto Other = std::make_shared<hv::Font>();
    Other->SetPath("/Game/Fonts/F_Other.F_Other");
    Other->Size = 10.0f;
    hv::Canvas Measured(100, 100);
    Measured.SetTextMeasurer(std::make_shared<OneFontMeasurer>());
    hv::Canvas Plain(100, 100);
    struct Case
    {
        const char* What;
        const hv::Canvas& On;
        std::shared_ptr<hv::Font> WithFont;
        double ExpectedWidth, ExpectedHeight;
    } Cases[] = {
        {"known font", Measured, Known, 3.0 * 4 * 20, 25.0},
        {"other font", Measured, Other, 4 * 5.0 * 2, 20.0},
        {"no measurer", Plain, Known, 4 * 5.0 * 2, 20.0},
    };
    for (const Case& Each : Cases)
    {
        double W = 0.0;
        double H = 0.0;
        Each.On.TextSize("abcd", W, H, 2.0, Each.WithFont);
        EXPECT_EQ(W, Each.ExpectedWidth) << Each.What;
        EXPECT_EQ(H, Each.ExpectedHeight) << Each.What;
    }
}

// Items keep what the painter needs: the texture itself with its part and
// turn, the font size and the outline.
TEST(Canvas, ItemsRecordTilesAndOutlines)
{
    auto Image = hv::Texture2D::CreateTransient(2, 2);
    auto Big = std::make_shared<hv::Font>();
    Big->Size = 40.0f;
    hv::Canvas Drawn(100, 100);
    Drawn.DrawTexture(Image, 1, 2, 3, 4, {1, 1, 1, 1});
    Drawn.DrawTile(Image, 1, 2, 3, 4, {0.25, 0.5, 0.5, 0.25}, {1, 1, 1, 1}, 45.0);
    Drawn.DrawOutlinedText("go", 5, 6, {1, 1, 1, 1}, 2.0, {1, 0, 0, 1}, 1.0, Big);
    const std::vector<hv::CanvasItem>& Items = Drawn.GetItems();
    ASSERT_EQ(Items.size(), 3u);
    EXPECT_EQ(Items[0].Image, Image);
    EXPECT_EQ(Items[0].Uv.UL, 1.0);
    EXPECT_EQ(Items[0].Rotation, 0.0);
    EXPECT_EQ(Items[1].Uv.U, 0.25);
    EXPECT_EQ(Items[1].Uv.VL, 0.25);
    EXPECT_EQ(Items[1].Rotation, 45.0);
    EXPECT_EQ(Items[2].Type, hv::CanvasItem::Kind::Text);
    EXPECT_EQ(Items[2].FontSize, 40.0);
    EXPECT_EQ(Items[2].OutlineSize, 2.0);
    EXPECT_EQ(Items[2].OutlineColor, (hv::LinearColor{1, 0, 0, 1}));
}

// Worked by hand on a 200 x 100 canvas with a 90-degree field of view
// (100 pixels for each unit of offset over distance): looking along +X, a
// point 100 ahead, 50 right and 25 up lands at (150, 25); turned by a yaw
// of 90 the view looks along +Y with +X on its left.
TEST(Canvas, ProjectsWorldPointsThroughTheView)
{
    hv::Canvas Drawn(200, 100);
    hv::SceneView View;
    View.Location = {0, 0, 0};
    struct Case
    {
        const char* What;
        hv::Rotator Rotation;
        hv::Vector3 World;
        bool bSeen;
        double X, Y;
    } Cases[] = {
        {"ahead", {}, {100, 50, 25}, true, 150, 25},
        {"centre", {}, {300, 0, 0}, true, 100, 50},
        {"behind", {}, {-100, 50, 25}, false, 0, 0},
        {"turned right", {0, 90, 0}, {-50, 100, 0}, true, 150, 50},
        {"looking down", {-90, 0, 0}, {20, 0, -100}, true, 100, 30},
    };
    for (const Case& Each : Cases)
    {
        View.Rotation = Each.Rotation;
        hv::Vector2 Screen;
        ASSERT_EQ(Drawn.Project(View, Each.World, Screen), Each.bSeen) << Each.What;
        if (!Each.bSeen)
            continue;
        EXPECT_NEAR(Screen.X, Each.X, 1e-9) << Each.What;
        EXPECT_NEAR(Screen.Y, Each.Y, 1e-9) << Each.What;
    }
}

// A cleared canvas lends its items' storage to the next frame's: the new
// items must carry nothing of the old ones (text, font, texture, corners,
// outline), whatever kind each slot held before, and the textures of the
// cleared frame are let go.
TEST(Canvas, ItemsDrawnAfterClearCarryNothingOfTheClearedOnes)
{
    auto Image = hv::Texture2D::CreateTransient(2, 2);
    Image->SetPath("/Game/UI/T_Cleared.T_Cleared");
    const std::weak_ptr<hv::Texture2D> Watched = Image;
    auto Font = std::make_shared<hv::Font>();
    Font->SetPath("/Game/Fonts/F_A_Font_Path_Longer_Than_Short_Strings.F_A_Font_Path_Longer_Than_Short_Strings");
    Font->Size = 30.0f;
    hv::Canvas Drawn(100, 100);
    Drawn.CurrentLayer = 3;
    Drawn.DrawOutlinedText("a text longer than a short string", 1, 2, {1, 0, 0, 1}, 2.0, {0, 1, 0, 1}, 2.0, Font);
    Drawn.DrawTile(Image, 1, 2, 3, 4, {0.25, 0.5, 0.5, 0.25}, {1, 1, 1, 1}, 45.0);
    Drawn.DrawTriangleBatch({{{0, 0}}, {{1, 0}}, {{0, 1}}});
    Drawn.DrawText("x", 1, 2, {1, 1, 1, 1}, 1.0, Font);
    Image.reset();
    Drawn.Clear();
    EXPECT_TRUE(Drawn.GetItems().empty());
    EXPECT_TRUE(Watched.expired()) << "the cleared frame still holds its texture";

    Drawn.CurrentLayer = -1;
    Drawn.DrawText("b", 5, 6, {0, 0, 1, 1});
    Drawn.DrawText("", 5, 6, {0, 0, 1, 1}, 1.0, Font);
    Drawn.DrawTexture(nullptr, 7, 8, 9, 10, {1, 1, 1, 1});
    Drawn.DrawRect(1, 2, 3, 4, {1, 1, 1, 1});
    Drawn.DrawText("c", 5, 6, {0, 0, 1, 1}, 1.0, Font);
    const std::vector<hv::CanvasItem>& Items = Drawn.GetItems();
    ASSERT_EQ(Items.size(), 5u);
    const hv::CanvasItem Fresh;
    for (const hv::CanvasItem& Item : Items)
    {
        EXPECT_EQ(Item.Layer, -1);
        EXPECT_TRUE(Item.TexturePath.empty());
        EXPECT_EQ(Item.Image, nullptr);
        EXPECT_TRUE(Item.Corners.empty());
        EXPECT_TRUE(Item.SweptLines.empty());
        EXPECT_EQ(Item.OutlineSize, Fresh.OutlineSize);
        EXPECT_EQ(Item.OutlineColor, Fresh.OutlineColor);
        EXPECT_EQ(Item.Uv.U, Fresh.Uv.U);
        EXPECT_EQ(Item.Rotation, Fresh.Rotation);
    }
    EXPECT_EQ(Items[0].Text, "b");
    EXPECT_TRUE(Items[0].FontPath.empty());
    EXPECT_EQ(Items[0].FontSize, 16.0);
    EXPECT_EQ(Items[0].Scale, 1.0);
    EXPECT_TRUE(Items[1].Text.empty());
    EXPECT_EQ(Items[1].FontPath, Font->GetPath());
    EXPECT_EQ(Items[1].FontSize, 30.0);
    EXPECT_TRUE(Items[2].Text.empty());
    EXPECT_TRUE(Items[2].FontPath.empty());
    EXPECT_EQ(Items[2].W, 9.0);
    EXPECT_TRUE(Items[3].Text.empty());
    EXPECT_TRUE(Items[3].FontPath.empty());
    EXPECT_EQ(Items[4].Text, "c");
    EXPECT_EQ(Items[4].FontPath, Font->GetPath());

    // Another frame with more items than the one before, then fewer.
    Drawn.Clear();
    for (int Index = 0; Index < 8; ++Index)
        Drawn.DrawText(std::to_string(Index), Index, 0, {1, 1, 1, 1}, 1.0, Index % 2 ? Font : nullptr);
    Drawn.Clear();
    Drawn.DrawText("only", 0, 0, {1, 1, 1, 1});
    ASSERT_EQ(Drawn.GetItems().size(), 1u);
    EXPECT_EQ(Drawn.GetItems()[0].Text, "only");
    EXPECT_TRUE(Drawn.GetItems()[0].FontPath.empty());
}
