#include "ZvkAssets.h"
#include "ZvkCanvas.h"
#include "ZvkRenderer.h"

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
