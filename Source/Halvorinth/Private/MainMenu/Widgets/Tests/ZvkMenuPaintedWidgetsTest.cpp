#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// The painted widgets through the headless driver, read back from the draw
// list. Colours in the list are what the screen shows: sRGB bytes / 255 with
// the alpha kept, so black at 0.45 is (0, 0, 0, 0.45) and the palette's
// "AccentHi" #8FA9C9 is (143, 169, 201) / 255.
namespace
{
struct FSeenBox
{
    int32_t Left, Top, Right, Bottom;
    hv::LinearColor Color;
};

bool SameColor(const hv::LinearColor& A, const hv::LinearColor& B)
{
    return std::fabs(A.R - B.R) < 0.003f && std::fabs(A.G - B.G) < 0.003f && std::fabs(A.B - B.B) < 0.003f && std::fabs(A.A - B.A) < 0.003f;
}

hv::LinearColor Bytes(int R, int G, int B, float A = 1.0f)
{
    return {R / 255.0f, G / 255.0f, B / 255.0f, A};
}

class PaintedWidgets : public testing::Test
{
protected:
    // A fresh viewport with Content at (X, Y), W x H, after one frame.
    void Show(std::shared_ptr<hv::Widget> Content, float X, float Y, float W, float H)
    {
        Driver = std::make_unique<hv::UiDriver>();
        auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
        Box->WidthOverride = W;
        Box->HeightOverride = H;
        auto Root = hv::MakeWidget<hv::Overlay>();
        Root->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({X, Y, 0.0f, 0.0f});
        Driver->AddLayer(Root);
        Driver->Frame();
    }

    std::vector<FSeenBox> Boxes() const
    {
        std::vector<FSeenBox> Seen;
        for (const hv::DrawElement& Each : Driver->GetApp().GetDrawList().GetElements())
        {
            if (Each.Kind != hv::DrawKind::Box)
                continue;
            const hv::UiVec A = Each.Transform.Apply({Each.Rect.X, Each.Rect.Y});
            const hv::UiVec B = Each.Transform.Apply({Each.Rect.Right(), Each.Rect.Bottom()});
            Seen.push_back({hv::SnapToPixel(A.X), hv::SnapToPixel(A.Y), hv::SnapToPixel(B.X), hv::SnapToPixel(B.Y), Each.Color});
        }
        return Seen;
    }

    bool HasBox(int32_t L, int32_t T, int32_t R, int32_t B, const hv::LinearColor& Color) const
    {
        const std::vector<FSeenBox> Seen = Boxes();
        return std::any_of(Seen.begin(), Seen.end(), [&](const FSeenBox& Each) {
            return Each.Left == L && Each.Top == T && Each.Right == R && Each.Bottom == B && SameColor(Each.Color, Color);
        });
    }

    // Boxes of that colour, in paint order.
    std::vector<FSeenBox> BoxesOf(const hv::LinearColor& Color) const
    {
        std::vector<FSeenBox> Seen = Boxes();
        std::erase_if(Seen, [&](const FSeenBox& Each) { return !SameColor(Each.Color, Color); });
        return Seen;
    }

    std::vector<const hv::DrawElement*> OfKind(hv::DrawKind Kind) const
    {
        std::vector<const hv::DrawElement*> Found;
        for (const hv::DrawElement& Each : Driver->GetApp().GetDrawList().GetElements())
            if (Each.Kind == Kind)
                Found.push_back(&Each);
        return Found;
    }

    std::unique_ptr<hv::UiDriver> Driver;
};

}

// Each band is as thick as the widget is high, and never thinner than a
// pixel: 1 high and 0.4 high draw a dark row and a light row under it, 3
// high three rows of each.
TEST_F(PaintedWidgets, EdgeLineStacksTwoBandsAsThickAsItIsHigh)
{
    for (const auto& [Height, Band] : {std::pair{1.0f, 1}, std::pair{0.4f, 1}, std::pair{3.0f, 3}})
    {
        Show(SZvkEdgeLine::Make({hv::LinearColor{0.0f, 0.0f, 0.0f, 1.0f}, hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f}, Height}), 10.0f, 20.0f, 100.0f, Height);
        EXPECT_TRUE(HasBox(10, 20, 110, 20 + Band, Bytes(0, 0, 0))) << "dark band at height " << Height;
        EXPECT_TRUE(HasBox(10, 20 + Band, 110, 20 + 2 * Band, Bytes(255, 255, 255))) << "light band at height " << Height;
    }
}

// A 40 x 30 frame at (50, 60): the faint white ring on its outermost
// pixels, the black one a pixel inside.
TEST_F(PaintedWidgets, PreviewFrameDrawsAWhiteRingAtTheEdgeAndABlackOneInside)
{
    Show(hv::MakeWidget<SZvkPreviewFrame>(), 50.0f, 60.0f, 40.0f, 30.0f);
    const hv::LinearColor Faint = Bytes(255, 255, 255, 0.14f);
    EXPECT_TRUE(HasBox(50, 60, 90, 61, Faint));
    EXPECT_TRUE(HasBox(50, 89, 90, 90, Faint));
    EXPECT_TRUE(HasBox(50, 61, 51, 89, Faint));
    EXPECT_TRUE(HasBox(89, 61, 90, 89, Faint));
    EXPECT_TRUE(HasBox(51, 61, 89, 62, Bytes(0, 0, 0)));
    EXPECT_TRUE(HasBox(51, 88, 89, 89, Bytes(0, 0, 0)));
    EXPECT_TRUE(HasBox(51, 62, 52, 88, Bytes(0, 0, 0)));
    EXPECT_TRUE(HasBox(88, 62, 89, 88, Bytes(0, 0, 0)));
    EXPECT_EQ(Boxes().size(), 8u);
}

// The light kind is one row in the tint at 7 %; the other a black row at
// 45 % over a row of the tint at 5 %.
TEST_F(PaintedWidgets, SoundRowLineLightAndPlainKinds)
{
    Show(hv::MakeWidget<SZvkSoundRowLine>(true), 0.0f, 40.0f, 200.0f, 1.0f);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(HasBox(0, 40, 200, 41, Bytes(255, 255, 255, 0.07f)));

    Show(hv::MakeWidget<SZvkSoundRowLine>(false), 0.0f, 40.0f, 200.0f, 1.0f);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_TRUE(HasBox(0, 40, 200, 41, Bytes(0, 0, 0, 0.45f)));
    EXPECT_TRUE(HasBox(0, 41, 200, 42, Bytes(255, 255, 255, 0.05f)));
}

// 18 x 34 at (100, 200), middle row 217: the vertical run has a dot on
// every other row, 200 to 232 (17 dots) or, for the last entry, 200 to 216
// (9); the horizontal run dots x 102 to 114 (7). Idle dots are #8F99AA,
// the selected ones white at 75 %.
TEST_F(PaintedWidgets, RailTreeDotsItsConnectors)
{
    struct FCase
    {
        bool bLast, bSelected;
        size_t Vertical;
        hv::LinearColor Color;
    };
    for (const FCase& Case : {FCase{false, false, 17, Bytes(143, 153, 170)}, FCase{true, false, 9, Bytes(143, 153, 170)},
                              FCase{true, true, 9, Bytes(255, 255, 255, 0.75f)}})
    {
        Show(hv::MakeWidget<SZvkRailTree>(SZvkRailTree::FArguments{Case.bLast, Case.bSelected}), 100.0f, 200.0f, 18.0f, 34.0f);
        const std::vector<FSeenBox> Dots = BoxesOf(Case.Color);
        ASSERT_EQ(Dots.size(), Case.Vertical + 7) << "last " << Case.bLast;
        for (size_t Index = 0; Index < Case.Vertical; ++Index)
        {
            EXPECT_EQ(Dots[Index].Left, 100);
            EXPECT_EQ(Dots[Index].Top, 200 + 2 * static_cast<int32_t>(Index));
            EXPECT_EQ(Dots[Index].Right - Dots[Index].Left, 1);
            EXPECT_EQ(Dots[Index].Bottom - Dots[Index].Top, 1);
        }
        for (size_t Index = 0; Index < 7; ++Index)
        {
            EXPECT_EQ(Dots[Case.Vertical + Index].Left, 102 + 2 * static_cast<int32_t>(Index));
            EXPECT_EQ(Dots[Case.Vertical + Index].Top, 217);
        }
    }
}

// A 20 x 20 swatch at (50, 50): its fill, light top and left rows, dark
// bottom and right, a black ring just outside, and when selected two white
// rings outside that (the outer one from 47 to 73).
TEST_F(PaintedWidgets, SwatchFaceDrawsItsEdgesAndTheSelectedRings)
{
    const hv::LinearColor Red{1.0f, 0.0f, 0.0f, 1.0f};
    Show(hv::MakeWidget<SZvkSwatchFace>(SZvkSwatchFace::FArguments{Red, 20.0f, false}), 50.0f, 50.0f, 20.0f, 20.0f);
    EXPECT_TRUE(HasBox(50, 50, 70, 70, Bytes(255, 0, 0)));
    EXPECT_TRUE(HasBox(50, 50, 70, 51, Bytes(255, 255, 255, 0.45f)));
    EXPECT_TRUE(HasBox(50, 50, 51, 70, Bytes(255, 255, 255, 0.45f)));
    EXPECT_TRUE(HasBox(50, 69, 70, 70, Bytes(0, 0, 0, 0.35f)));
    EXPECT_TRUE(HasBox(69, 50, 70, 70, Bytes(0, 0, 0, 0.35f)));
    EXPECT_TRUE(HasBox(49, 49, 71, 50, Bytes(0, 0, 0)));
    EXPECT_TRUE(HasBox(49, 70, 71, 71, Bytes(0, 0, 0)));
    EXPECT_TRUE(BoxesOf(Bytes(255, 255, 255)).empty());

    Show(hv::MakeWidget<SZvkSwatchFace>(SZvkSwatchFace::FArguments{Red, 20.0f, true}), 50.0f, 50.0f, 20.0f, 20.0f);
    EXPECT_TRUE(HasBox(48, 48, 72, 49, Bytes(255, 255, 255)));
    EXPECT_TRUE(HasBox(47, 47, 73, 48, Bytes(255, 255, 255)));
    EXPECT_TRUE(HasBox(47, 72, 73, 73, Bytes(255, 255, 255)));
    EXPECT_TRUE(HasBox(47, 48, 48, 72, Bytes(255, 255, 255)));
    EXPECT_EQ(BoxesOf(Bytes(255, 255, 255)).size(), 8u);
}

// A picture card's frame: selected, a black ring and an "AccentHi" one
// outside it; plain, a black ring at 70 % and light top and left edges.
// The gradient is one shape below the frame.
TEST_F(PaintedWidgets, CardFaceFramesItsSelectedAndPlainLooks)
{
    Show(hv::MakeWidget<SZvkCardFace>(SZvkCardFace::FArguments{true, false}), 30.0f, 30.0f, 100.0f, 60.0f);
    EXPECT_TRUE(HasBox(29, 29, 131, 30, Bytes(0, 0, 0)));
    EXPECT_TRUE(HasBox(28, 28, 132, 29, Bytes(143, 169, 201)));
    EXPECT_TRUE(HasBox(28, 91, 132, 92, Bytes(143, 169, 201)));
    ASSERT_EQ(OfKind(hv::DrawKind::Vertices).size(), 1u);
    EXPECT_LT(OfKind(hv::DrawKind::Vertices)[0]->Layer, OfKind(hv::DrawKind::Box)[0]->Layer);

    Show(hv::MakeWidget<SZvkCardFace>(SZvkCardFace::FArguments{false, false}), 30.0f, 30.0f, 100.0f, 60.0f);
    EXPECT_TRUE(HasBox(29, 29, 131, 30, Bytes(0, 0, 0, 0.7f)));
    EXPECT_TRUE(HasBox(30, 30, 130, 31, Bytes(255, 255, 255, 0.14f)));
    EXPECT_TRUE(HasBox(30, 30, 31, 90, Bytes(255, 255, 255, 0.14f)));
    EXPECT_TRUE(BoxesOf(Bytes(143, 169, 201)).empty());
}

// Hovering brightens the card's gradient: the selected top stop #4E6D93
// (0.076185, 0.152926, 0.291771 linear) shown 1.1 times brighter in sRGB.
TEST_F(PaintedWidgets, CardFaceGradientBrightensWhileHovered)
{
    Show(hv::MakeWidget<SZvkCardFace>(SZvkCardFace::FArguments{true, false}), 0.0f, 0.0f, 100.0f, 60.0f);
    const hv::LinearColor Plain = OfKind(hv::DrawKind::Vertices)[0]->Shape->Vertices[0].Color;
    EXPECT_TRUE(SameColor(Plain, Bytes(78, 109, 147))) << Plain.R * 255 << " " << Plain.G * 255 << " " << Plain.B * 255;
    Show(hv::MakeWidget<SZvkCardFace>(SZvkCardFace::FArguments{true, true}), 0.0f, 0.0f, 100.0f, 60.0f);
    const hv::LinearColor Lit = OfKind(hv::DrawKind::Vertices)[0]->Shape->Vertices[0].Color;
    EXPECT_NEAR(Lit.R, 78.0f / 255.0f * 1.1f, 0.004f);
    EXPECT_NEAR(Lit.B, 147.0f / 255.0f * 1.1f, 0.004f);
}

// At 300 x 140 the speedometer canvas (150 x 70) is drawn twice its size
// from the corner: the dot (73, 28, 4, 4) at (146, 56), 8 square; option 0's
// underline (58, 62, 34, 2) at (116, 124), 68 x 4; the sample speed bold at
// 32 px. A strafe helper canvas (120 x 50) in 300 x 140 scales by 2.5 and
// sits 7.5 down: option 2's bars start at (25, 57.5), edges snapping to
// the pixel below a half.
TEST_F(PaintedWidgets, CardPictureScalesItsCanvasAndDrawsTheOption)
{
    const hv::LinearColor Pink = Bytes(255, 122, 217);
    Show(hv::MakeWidget<SZvkCardPicture>(SZvkCardPicture::FArguments{0, 0, {}}), 0.0f, 0.0f, 300.0f, 140.0f);
    EXPECT_TRUE(HasBox(146, 56, 154, 64, Bytes(255, 255, 255)));
    EXPECT_TRUE(HasBox(116, 124, 184, 128, Pink));
    ASSERT_EQ(OfKind(hv::DrawKind::Text).size(), 1u);
    const hv::DrawElement& Speed = *OfKind(hv::DrawKind::Text)[0];
    EXPECT_EQ(Speed.Text, "1284");
    EXPECT_FLOAT_EQ(Speed.Font.Size, 32.0f);
    EXPECT_EQ(Speed.Font.Typeface, "Bold");
    // Centred on x 150: as much of the text left of it as right.
    EXPECT_NEAR(Speed.Transform.Apply({Speed.Rect.X, 0.0f}).X + Speed.Rect.W * 0.5f, 150.0f, 0.01f);

    Show(hv::MakeWidget<SZvkCardPicture>(SZvkCardPicture::FArguments{1, 2, {}}), 0.0f, 0.0f, 300.0f, 140.0f);
    EXPECT_TRUE(HasBox(0, 8, 300, 133, Bytes(7, 4, 15)));
    EXPECT_TRUE(HasBox(25, 58, 125, 78, Bytes(17, 17, 17)));
    EXPECT_TRUE(HasBox(125, 58, 180, 78, Bytes(238, 238, 238)));
    EXPECT_TRUE(HasBox(180, 58, 255, 78, Bytes(11, 249, 251)));

    Show(hv::MakeWidget<SZvkCardPicture>(SZvkCardPicture::FArguments{1, 1, {}}), 0.0f, 0.0f, 300.0f, 140.0f);
    const std::vector<const hv::DrawElement*> Lines = OfKind(hv::DrawKind::Lines);
    ASSERT_EQ(Lines.size(), 4u);
    EXPECT_FLOAT_EQ(Lines[0]->Shape->Thickness, 5.0f);
    EXPECT_FLOAT_EQ(Lines[3]->Shape->Thickness, 7.5f);
    EXPECT_TRUE(SameColor(Lines[3]->Color, Bytes(255, 255, 255)));
    EXPECT_EQ(Lines[3]->Shape->Points.front().X, Lines[0]->Shape->Points.front().X);
    EXPECT_EQ(Lines[3]->Shape->Points.back().Y, Lines[0]->Shape->Points.back().Y);

    Show(hv::MakeWidget<SZvkCardPicture>(SZvkCardPicture::FArguments{1, 7, {}}), 0.0f, 0.0f, 300.0f, 140.0f);
    ASSERT_EQ(OfKind(hv::DrawKind::Text).size(), 1u);
    EXPECT_EQ(OfKind(hv::DrawKind::Text)[0]->Text, "Off");
    EXPECT_FLOAT_EQ(OfKind(hv::DrawKind::Text)[0]->Font.Size, 27.5f);
}

// At unit 2 (34 wide) the badge is a black 34 square, the face from 2 to
// 32, and the arrow's strokes in units: (11, 5, 1, 1) is x 22 to 24, y 10
// to 12 from the corner.
TEST_F(PaintedWidgets, ShortcutBadgeDrawsInWholePixelUnits)
{
    EXPECT_EQ(SZvkShortcutBadge::UnitFor(17), 1);
    EXPECT_EQ(SZvkShortcutBadge::UnitFor(34), 2);
    EXPECT_EQ(SZvkShortcutBadge::UnitFor(8), 1);
    Show(hv::MakeWidget<SZvkShortcutBadge>(), 100.0f, 100.0f, 34.0f, 34.0f);
    EXPECT_TRUE(HasBox(100, 100, 134, 134, Bytes(0, 0, 0)));
    EXPECT_TRUE(HasBox(102, 102, 132, 132, Bytes(255, 255, 255)));
    EXPECT_TRUE(HasBox(122, 110, 124, 112, Bytes(0, 0, 0)));
    EXPECT_TRUE(HasBox(108, 120, 112, 126, Bytes(0, 0, 0)));
    EXPECT_EQ(BoxesOf(Bytes(0, 0, 0)).size(), 9u);
}

// 156 lines of 129 points over 256 x 400. Line j = 0 of group 1 at point
// 64 lies at x 128, y = 400 x (0.1 sin(0.45 + 2.3) + 0.11 + 0.025 sin(4.5)
// + 0.66) = 313.491; its alpha is 0.14 sin(0.059275337) = 0.0082937 and
// every line is 1.6 thick (0.004 x 400).
TEST_F(PaintedWidgets, WallpaperDrawsItsWavyLinesOverTheGradient)
{
    Show(SZvkWallpaper::Make(), 0.0f, 0.0f, 256.0f, 400.0f);
    const std::vector<const hv::DrawElement*> Lines = OfKind(hv::DrawKind::Lines);
    ASSERT_EQ(Lines.size(), 156u);
    const hv::DrawElement& Line = *Lines[52];
    ASSERT_EQ(Line.Shape->Points.size(), 129u);
    EXPECT_NEAR(Line.Shape->Points[64].X, 128.0f, 0.001f);
    EXPECT_NEAR(Line.Shape->Points[64].Y, 313.491f, 0.01f);
    EXPECT_NEAR(Line.Color.A, 0.0082937f, 0.00001f);
    EXPECT_FLOAT_EQ(Line.Shape->Thickness, 1.6f);
    ASSERT_EQ(OfKind(hv::DrawKind::Vertices).size(), 1u);
    EXPECT_LT(OfKind(hv::DrawKind::Vertices)[0]->Layer, Line.Layer);
}

// The scheme is drawn once: every wallpaper of the process, made before or
// after another was painted, shows the same top colour, one of the three.
TEST_F(PaintedWidgets, WallpaperKeepsItsSchemeWithinTheProcess)
{
    const int32_t Scheme = SZvkWallpaper::GetScheme();
    ASSERT_GE(Scheme, 0);
    ASSERT_LT(Scheme, 3);
    const hv::LinearColor Tops[3] = {Bytes(0x18, 0x3E, 0x60), Bytes(0x16, 0x42, 0x42), Bytes(0x30, 0x2B, 0x50)};
    for (int32_t Rebuild = 0; Rebuild < 3; ++Rebuild)
    {
        Show(SZvkWallpaper::Make(), 0.0f, 0.0f, 256.0f, 400.0f);
        EXPECT_EQ(SZvkWallpaper::GetScheme(), Scheme);
        const hv::LinearColor Top = OfKind(hv::DrawKind::Vertices)[0]->Shape->Vertices[0].Color;
        EXPECT_TRUE(SameColor(Top, Tops[Scheme])) << "scheme " << Scheme;
    }
}

// A selected row draws its look over its content: the bevelled one is a
// white ring on the row's edge, the dotted one a frame of checker dots at
// "RowFocusDots" (white at .8) a pixel inside. Unselected, only the content.
TEST_F(PaintedWidgets, PlainRowShowsTheSelectedLookOverItsContent)
{
    const auto Row = [](bool bSelected, bool bBevel) {
        auto Content = hv::MakeWidget<SZvkSwatchFace>(SZvkSwatchFace::FArguments{hv::LinearColor{0.0f, 0.0f, 1.0f, 1.0f}, 8.0f, false});
        return SZvkPlainRow::Make({Content, bSelected, bBevel});
    };
    Show(Row(false, true), 0.0f, 0.0f, 200.0f, 24.0f);
    const size_t ContentOnly = Boxes().size();
    EXPECT_TRUE(HasBox(0, 0, 200, 24, Bytes(0, 0, 255)));

    Show(Row(true, true), 0.0f, 0.0f, 200.0f, 24.0f);
    EXPECT_TRUE(HasBox(0, 0, 200, 1, Bytes(255, 255, 255)));
    EXPECT_TRUE(HasBox(0, 23, 200, 24, Bytes(255, 255, 255)));
    const hv::DrawElement& Last = Driver->GetApp().GetDrawList().GetElements().back();
    EXPECT_GT(Last.Layer, OfKind(hv::DrawKind::Box)[0]->Layer) << "over the content";

    Show(Row(true, false), 0.0f, 0.0f, 200.0f, 24.0f);
    std::vector<const hv::DrawElement*> Dotted;
    for (const hv::DrawElement* Each : OfKind(hv::DrawKind::Image))
        if (SameColor(Each->Color, Bytes(255, 255, 255, 0.8f)))
            Dotted.push_back(Each);
    ASSERT_EQ(Dotted.size(), 4u);
    EXPECT_FLOAT_EQ(Dotted[0]->Transform.Apply({0.0f, 0.0f}).X, 1.0f);
    EXPECT_FLOAT_EQ(Dotted[0]->Transform.Apply({0.0f, 0.0f}).Y, 1.0f);
    EXPECT_EQ(Boxes().size(), ContentOnly);
}
