// The live HUD sample on the Race HUD page, and the copying of a canvas's
// drawing into a widget's draw list that it is painted with. The preview
// stands 480 x 270, a 1080-line screen at a quarter: the HUD unit is 1/4
// and the centre (240, 135).
#include "Game/Settings/HudPage/ZvkHudPreview.h"
#include "Game/Settings/Public/Tests/ZvkSettingsGameFixture.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
struct FBounds
{
    float Left = std::numeric_limits<float>::max();
    float Top = std::numeric_limits<float>::max();
    float Right = std::numeric_limits<float>::lowest();
    float Bottom = std::numeric_limits<float>::lowest();
    void Add(hv::UiVec P)
    {
        Left = std::min(Left, P.X);
        Top = std::min(Top, P.Y);
        Right = std::max(Right, P.X);
        Bottom = std::max(Bottom, P.Y);
    }
    bool Near(const FBounds& Other, float Slack = 1e-3f) const
    {
        return std::fabs(Left - Other.Left) <= Slack && std::fabs(Top - Other.Top) <= Slack && std::fabs(Right - Other.Right) <= Slack &&
               std::fabs(Bottom - Other.Bottom) <= Slack;
    }
};

FBounds BoundsOf(const hv::DrawElement& Element)
{
    FBounds Box;
    if (Element.Shape)
        for (const hv::UiVertex& Vertex : Element.Shape->Vertices)
            Box.Add(Vertex.Position);
    return Box;
}

hv::UiGeometry PlacedAt(float X, float Y, float W, float H)
{
    return {{W, H}, hv::UiAffine::Translation({X, Y})};
}
}

// Each kind of canvas item lands in the draw list where the canvas put it,
// moved by the widget's place, with its colour times the tint.
TEST(FZvkHudPreviewDrawTest, CanvasItemsKeepTheirPlaceAndColour)
{
    hv::Canvas Source(200, 100);
    Source.DrawRect(10, 20, 30, 40, {0.5f, 0.25f, 1.0f, 1.0f});
    Source.DrawLine(1, 2, 11, 2, {1.0f, 1.0f, 1.0f, 1.0f}, 3.0);
    Source.DrawTriangleBatch({{{0, 0}, {1, 0, 0, 1}}, {{4, 0}, {0, 1, 0, 1}}, {{0, 4}, {0, 0, 1, 1}}, {{9, 9}, {1, 1, 1, 1}}});
    std::shared_ptr<hv::Texture> Arrow = hv::Texture2D::CreateTransient(32, 32);
    // A 10 x 4 tile turned a quarter clockwise about its centre (25, 12)
    // stands 4 wide and 10 high there.
    Source.DrawTile(Arrow, 20, 10, 10, 4, {}, {1, 1, 1, 0.5f}, 90.0);
    Source.DrawOutlinedText("A", 50, 60, {1, 1, 1, 1}, 1.0, {0, 0, 0, 0.8f}, 2.0, nullptr);

    hv::DrawList Out;
    const hv::UiGeometry Where = PlacedAt(100.0f, 50.0f, 200.0f, 100.0f);
    ZvkPaintCanvasItems(Source, Out, Where, {0, 0, 1920, 1080}, 7, {1.0f, 1.0f, 1.0f, 0.5f});
    const std::span<const hv::DrawElement> Drawn = Out.GetElements();
    // Rect, line, batch, tile, four outline copies and the text.
    ASSERT_EQ(Drawn.size(), 9u);
    for (const hv::DrawElement& Element : Drawn)
        EXPECT_EQ(Element.Layer, 7);

    const hv::DrawElement& Rect = Drawn[0];
    EXPECT_EQ(Rect.Kind, hv::DrawKind::Box);
    const hv::UiVec RectTopLeft = Rect.Transform.Apply({Rect.Rect.X, Rect.Rect.Y});
    EXPECT_FLOAT_EQ(RectTopLeft.X, 110.0f);
    EXPECT_FLOAT_EQ(RectTopLeft.Y, 70.0f);
    EXPECT_FLOAT_EQ(Rect.Rect.W, 30.0f);
    EXPECT_FLOAT_EQ(Rect.Rect.H, 40.0f);
    EXPECT_FLOAT_EQ(Rect.Color.B, 1.0f);
    EXPECT_FLOAT_EQ(Rect.Color.A, 0.5f);

    const hv::DrawElement& Line = Drawn[1];
    ASSERT_EQ(Line.Kind, hv::DrawKind::Lines);
    ASSERT_EQ(Line.Shape->Points.size(), 2u);
    EXPECT_FLOAT_EQ(Line.Transform.Apply(Line.Shape->Points[1]).X, 111.0f);
    EXPECT_FLOAT_EQ(Line.Transform.Apply(Line.Shape->Points[1]).Y, 52.0f);
    EXPECT_FLOAT_EQ(Line.Shape->Thickness, 3.0f);

    // The odd fourth corner is no triangle and is left out.
    const hv::DrawElement& Batch = Drawn[2];
    ASSERT_EQ(Batch.Kind, hv::DrawKind::Vertices);
    ASSERT_EQ(Batch.Shape->Vertices.size(), 3u);
    EXPECT_EQ(Batch.Shape->Indices, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(Batch.Shape->Vertices[1].Color.G, 1.0f);
    EXPECT_FLOAT_EQ(Batch.Shape->Vertices[1].Color.A, 0.5f);

    const hv::DrawElement& Tile = Drawn[3];
    ASSERT_EQ(Tile.Kind, hv::DrawKind::Vertices);
    EXPECT_EQ(Tile.Brush.Image, Arrow);
    FBounds Expected;
    Expected.Add({23.0f, 7.0f});
    Expected.Add({27.0f, 17.0f});
    EXPECT_TRUE(BoundsOf(Tile).Near(Expected)) << BoundsOf(Tile).Left << "," << BoundsOf(Tile).Top << " " << BoundsOf(Tile).Right << ","
                                               << BoundsOf(Tile).Bottom;
    // The image's top left corner, turned a quarter, is at the top right.
    EXPECT_NEAR(Tile.Shape->Vertices[0].Position.X, 27.0f, 1e-4f);
    EXPECT_NEAR(Tile.Shape->Vertices[0].Position.Y, 7.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Tile.Shape->Vertices[0].Color.A, 0.25f);

    // The outline goes round the text one pixel out, under it; the canvas's
    // font size 16 at scale 2 is 32 pixels.
    const float Offsets[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int I = 0; I < 4; ++I)
    {
        const hv::DrawElement& Copy = Drawn[4 + static_cast<size_t>(I)];
        EXPECT_EQ(Copy.Kind, hv::DrawKind::Text);
        EXPECT_FLOAT_EQ(Copy.Rect.X, 50.0f + Offsets[I][0]);
        EXPECT_FLOAT_EQ(Copy.Rect.Y, 60.0f + Offsets[I][1]);
        EXPECT_FLOAT_EQ(Copy.Color.R, 0.0f);
        EXPECT_FLOAT_EQ(Copy.Color.A, 0.4f);
    }
    const hv::DrawElement& Text = Drawn[8];
    EXPECT_EQ(Text.Text, "A");
    EXPECT_FLOAT_EQ(Text.Rect.X, 50.0f);
    EXPECT_FLOAT_EQ(Text.Rect.Y, 60.0f);
    EXPECT_FLOAT_EQ(Text.Font.Size, 32.0f);
    EXPECT_FLOAT_EQ(Text.Color.R, 1.0f);
    EXPECT_FLOAT_EQ(Text.Transform.Apply({0, 0}).X, 100.0f);
}

// The words under the preview, by the values that choose them.
TEST(FZvkHudPreviewDrawTest, TheReadoutNamesHelperSpeedometerAndCrosshair)
{
    struct FCase
    {
        int32_t Design;
        int32_t Layout;
        int32_t Size;
        bool bCrosshair;
        int32_t Placement;
        const char* Helper;
        const char* Speedometer;
        const char* Crosshair;
    };
    const FCase Cases[] = {
        {1, 0, 100, true, 0, "Classic lines", "Signal 100%", "Centered"},
        {6, 1, 135, true, 1, "CGaz", "Focus 135%", "Dynamic"},
        // Any other design shows no helper; a layout past the last is the last.
        {3, 5, 50, true, 7, "Helper off", "Corner 50%", "Centered"},
        {0, -2, 180, false, 1, "Helper off", "Signal 180%", "off"},
    };
    for (const FCase& Case : Cases)
    {
        FZvkPreferences P;
        P.strafeHelperDesign = Case.Design;
        P.speedometerLayout = Case.Layout;
        P.speedometerSize = Case.Size;
        P.showCrosshair = Case.bCrosshair;
        P.crosshairPlacement = Case.Placement;
        EXPECT_EQ(ZvkHudPreviewHelperText(P), Case.Helper) << Case.Design;
        EXPECT_EQ(ZvkHudPreviewSpeedometerText(P), Case.Speedometer) << Case.Layout;
        EXPECT_EQ(ZvkHudPreviewCrosshairText(P), Case.Crosshair) << Case.bCrosshair << Case.Placement;
    }
}

namespace
{
class FZvkHudPreviewTest : public FZvkSettingsGameTest
{
protected:
    void SetUp() override
    {
        FZvkSettingsGameTest::SetUp();
        if (HasFatalFailure())
            return;
        Type("frontendpage hud-speedo");
        ASSERT_TRUE(Menu());
        FindPreview();
        ASSERT_TRUE(Preview);
        ASSERT_TRUE(Preview->WasPainted());
        ASSERT_FLOAT_EQ(Preview->GetLastGeometry().Size.X, 480.0f);
        ASSERT_FLOAT_EQ(Preview->GetLastGeometry().Size.Y, 270.0f);
    }
    // The page's preview, given its own arrow so that the keys do not hang
    // on the content folder; the page may have been built anew.
    void FindPreview()
    {
        Preview = std::dynamic_pointer_cast<SZvkHudPreview>(Find("HudPreview"));
        if (Preview)
            Preview->SetArrow(Arrow);
        Repaint();
    }
    void Repaint()
    {
        Game->Step(1, 0.016f);
        Widgets->GetApp().RunFrame(0.016f);
    }
    // The preview's elements of the last frame.
    std::vector<const hv::DrawElement*> Elements() const
    {
        const hv::UiAffine& Placed = Preview->GetLastGeometry().ToScreen;
        std::vector<const hv::DrawElement*> Found;
        for (const hv::DrawElement& Element : Widgets->GetApp().GetDrawList().GetElements())
            if (Element.Transform == Placed)
                Found.push_back(&Element);
        return Found;
    }
    // Plain triangles (no image) whose corners span exactly the box.
    bool HasShape(float Left, float Top, float Right, float Bottom) const
    {
        FBounds Wanted{Left, Top, Right, Bottom};
        for (const hv::DrawElement* Element : Elements())
            if (Element->Kind == hv::DrawKind::Vertices && !Element->Brush.Image && BoundsOf(*Element).Near(Wanted))
                return true;
        return false;
    }
    std::vector<const hv::DrawElement*> Arrows() const
    {
        std::vector<const hv::DrawElement*> Found;
        for (const hv::DrawElement* Element : Elements())
            if (Element->Kind == hv::DrawKind::Vertices && Element->Brush.Image == Arrow)
                Found.push_back(Element);
        return Found;
    }
    // The last drawn copy of a text: the text itself, over its outline.
    const hv::DrawElement* LastText(const std::string& Text) const
    {
        const hv::DrawElement* Last = nullptr;
        for (const hv::DrawElement* Element : Elements())
            if (Element->Kind == hv::DrawKind::Text && Element->Text == Text)
                Last = Element;
        return Last;
    }
    std::shared_ptr<SZvkHudPreview> Preview;
    std::shared_ptr<hv::Texture> Arrow = hv::Texture2D::CreateTransient(32, 32);
};
}

// The crosshair of the race HUD at a quarter of 1080 lines: arms of
// 0.06 x size / 4 and a thickness of size / 100 (at least 1); the dot is a
// square of side 2 max(0.0135 x size / 4 + thickness / 2, 1).
TEST_F(FZvkHudPreviewTest, TheCrosshairFollowsStyleAndSize)
{
    struct FCase
    {
        int32_t Style;
        float Size;
        bool bHorizontal;
        float Arm;
        float Half;
    };
    const FCase Cases[] = {
        // Arm 1.5, thickness 1: the swept square's half side 0.5.
        {0, 100.0f, true, 1.5f, 0.5f},
        // Arm 3.75, thickness 2.5.
        {0, 250.0f, true, 3.75f, 1.25f},
        // Size 50: arm 0.75, the thickness held at 1.
        {0, 50.0f, true, 0.75f, 0.5f},
        // The line style keeps only the upright arm.
        {2, 100.0f, false, 1.5f, 0.5f},
    };
    for (const FCase& Case : Cases)
    {
        Pending().crosshairStyle = Case.Style;
        Pending().crosshairSize = Case.Size;
        Repaint();
        const std::string What = "style " + std::to_string(Case.Style) + " size " + std::to_string(Case.Size);
        EXPECT_TRUE(HasShape(240.0f - Case.Half, 135.0f - Case.Arm - Case.Half, 240.0f + Case.Half, 135.0f + Case.Arm + Case.Half)) << What;
        EXPECT_EQ(HasShape(240.0f - Case.Arm - Case.Half, 135.0f - Case.Half, 240.0f + Case.Arm + Case.Half, 135.0f + Case.Half), Case.bHorizontal)
            << What;
    }
    // The dot at size 100: 0.3375 + 0.5 is under 1, so a line of half
    // length 1 and thickness 2: a 4 x 2 box.
    Pending().crosshairStyle = 1;
    Pending().crosshairSize = 100.0f;
    Repaint();
    EXPECT_TRUE(HasShape(238.0f, 134.0f, 242.0f, 136.0f));
    Pending().showCrosshair = false;
    Repaint();
    EXPECT_FALSE(HasShape(238.0f, 134.0f, 242.0f, 136.0f));
}

// The arrows stand 12 units (3 pixels) out from the centre, 14 units
// (3.5) square, plus 0.06 x (size - 100) units past a crosshair of 100:
// 1.5 pixels more at 200. Forward and right are shown held.
TEST_F(FZvkHudPreviewTest, MovementKeysRingTheCrosshair)
{
    struct FCase
    {
        float Size;
        float Reach;
    };
    for (const FCase Case : {FCase{100.0f, 3.0f}, FCase{200.0f, 4.5f}})
    {
        Pending().crosshairSize = Case.Size;
        Repaint();
        const std::vector<const hv::DrawElement*> Drawn = Arrows();
        // Four arrows, three passes each.
        ASSERT_EQ(Drawn.size(), 12u) << Case.Size;
        const float Centres[4][2] = {{240.0f, 135.0f - Case.Reach}, {240.0f - Case.Reach, 135.0f}, {240.0f, 135.0f + Case.Reach}, {240.0f + Case.Reach, 135.0f}};
        const float Alphas[4] = {1.0f, 0.2f, 0.2f, 1.0f};
        for (size_t Key = 0; Key < 4; ++Key)
        {
            const FBounds Box = BoundsOf(*Drawn[Key * 3]);
            EXPECT_NEAR((Box.Left + Box.Right) / 2.0f, Centres[Key][0], 1e-3f) << Case.Size << " key " << Key;
            EXPECT_NEAR((Box.Top + Box.Bottom) / 2.0f, Centres[Key][1], 1e-3f) << Case.Size << " key " << Key;
            const hv::UiVec A = Drawn[Key * 3]->Shape->Vertices[0].Position;
            const hv::UiVec B = Drawn[Key * 3]->Shape->Vertices[1].Position;
            EXPECT_NEAR(std::hypot(A.X - B.X, A.Y - B.Y), 3.5f, 1e-3f);
            EXPECT_NEAR(Drawn[Key * 3]->Shape->Vertices[0].Color.A, Alphas[Key], 1e-4f) << "key " << Key;
        }
    }
    Pending().movementKeys = false;
    Repaint();
    EXPECT_TRUE(Arrows().empty());
}

// The timer's digits start 38 units (9.5 pixels) down; the Focus
// speedometer stands 22 units (5.5) under the centre, pushed down by the
// crosshair's growth (1.5 pixels at 200); the Signal digits are 88 units
// high at 100 %, 28 in Focus, and grow with the size.
TEST_F(FZvkHudPreviewTest, TimerAndSpeedometerStandWhereTheRaceHasThem)
{
    const hv::DrawElement* Colon = LastText(":");
    ASSERT_TRUE(Colon);
    EXPECT_NEAR(Colon->Rect.Y, 9.5f, 1e-3f);

    Pending().speedometerLayout = 0;
    Pending().speedometerSize = 100;
    Repaint();
    ASSERT_TRUE(LastText("8"));
    const float Signal = LastText("8")->Font.Size;
    Pending().speedometerSize = 150;
    Repaint();
    ASSERT_TRUE(LastText("8"));
    EXPECT_NEAR(LastText("8")->Font.Size / Signal, 1.5f, 1e-3f);

    struct FCase
    {
        float Crosshair;
        float Y;
    };
    Pending().speedometerLayout = 1;
    Pending().speedometerSize = 100;
    for (const FCase Case : {FCase{100.0f, 140.5f}, FCase{200.0f, 142.0f}})
    {
        Pending().crosshairSize = Case.Crosshair;
        Repaint();
        // "8" of the speed; the timer's "8" is far above.
        const hv::DrawElement* Eight = LastText("8");
        ASSERT_TRUE(Eight);
        EXPECT_NEAR(Eight->Rect.Y, Case.Y, 1e-3f) << Case.Crosshair;
        EXPECT_NEAR(Eight->Font.Size / Signal, 28.0f / 88.0f, 1e-3f);
    }
}

// Start and jump speeds show only when on: "START" names the one, and the
// digits 3, 5, 7 and 9 come only from the jump speeds' sample.
TEST_F(FZvkHudPreviewTest, StartAndJumpSpeedsFollowTheirSwitches)
{
    struct FCase
    {
        bool bStart;
        bool bJumps;
    };
    for (const FCase Case : {FCase{false, false}, FCase{true, false}, FCase{false, true}, FCase{true, true}})
    {
        Pending().startSpeed = Case.bStart;
        Pending().jumpSpeeds = Case.bJumps;
        Repaint();
        EXPECT_EQ(LastText("START") != nullptr, Case.bStart) << Case.bStart << Case.bJumps;
        EXPECT_EQ(LastText("7") != nullptr, Case.bJumps) << Case.bStart << Case.bJumps;
    }
}

// The rows' edits show at once and stay out of the profile; Discard puts
// the preview back.
TEST_F(FZvkHudPreviewTest, ThePreviewFollowsPendingEditsBeforeApply)
{
    const FZvkPreferences Saved = FZvkLocalProfile::Get().GetPreferences();
    ASSERT_FLOAT_EQ(Saved.crosshairSize, 100.0f);
    ASSERT_TRUE(HasShape(239.5f, 133.0f, 240.5f, 137.0f));

    SetValue("CrosshairSize", 200.0);
    Repaint();
    EXPECT_FLOAT_EQ(Preview->Shown().crosshairSize, 200.0f);
    EXPECT_FLOAT_EQ(FZvkLocalProfile::Get().GetPreferences().crosshairSize, 100.0f);
    // Arm 3, thickness 2: 3 + 1 either side of the centre.
    EXPECT_TRUE(HasShape(239.0f, 131.0f, 241.0f, 139.0f));
    Check("MovementKeys", false);
    Repaint();
    EXPECT_TRUE(Arrows().empty());
    Press("SpeedometerLayout_2");
    Press("CrosshairPlacementChoice_1");
    Repaint();
    EXPECT_EQ(TextOf("HudPreviewSpeedometer"), "Corner 100%");
    EXPECT_EQ(TextOf("HudPreviewCrosshair"), "Dynamic");

    Press("DiscardPreferences");
    FindPreview();
    ASSERT_TRUE(Preview);
    EXPECT_FLOAT_EQ(Preview->Shown().crosshairSize, 100.0f);
    EXPECT_TRUE(HasShape(239.5f, 133.0f, 240.5f, 137.0f));
    EXPECT_EQ(Arrows().size(), 12u);
}
