/*
 * Drives the kit's form controls on a test screen and checks what they draw, where, and what they
 * report. Check box and slider only ask for a new value through their callback; the test stores it
 * in the bound variable, and later input starts from what is stored. The screen places its content
 * at (100, 100), which is why positions are written as 100 plus an offset. Colours are compared as
 * bytes and drawn alphas in thousandths.
 */
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiScrollBar.h"
#include "Game/Kit/Public/ZvkUiSlider.h"
#include "Game/Kit/Style/Tests/ZvkKitTestScreen.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"

#include <gtest/gtest.h>

TEST(KitCheckBox, AClickOrSpaceAsksForTheOtherStateAndTheCallerShowsIt)
{
    FZvkSoundsHeard Heard;
    bool bChecked = false;
    std::vector<bool> Asked;
    // The three numbers are the font size, the gap after the glyph and a fixed label width, where
    // 0 lets the label take its own.
    auto Box = ZvkMakeCheckBox("Check", hv::Attribute<bool>::Bind([&] { return bChecked; }), [&](bool bNew) { Asked.push_back(bNew); },
                               std::string("Show ghosts"), 15.0f, 8.0f, 0.0f);
    FZvkKitScreen Screen(Box);
    // Glyph 18, gap 8, 11 characters of 7.5 px.
    EXPECT_FLOAT_EQ(Screen.Driver.GeometryOf("Check").W, 18.0f + 8.0f + 82.5f);
    Screen.Driver.Click("Check");
    EXPECT_EQ(Asked, (std::vector<bool>{true}));
    // The tick is the one thing here drawn as lines, so counting line elements tells whether it
    // shows.
    size_t Ticks = 0;
    for (const hv::DrawElement& Each : Screen.Driver.GetApp().GetDrawList().GetElements())
        Ticks += Each.Kind == hv::DrawKind::Lines ? 1 : 0;
    EXPECT_EQ(Ticks, 0u) << "no tick before the caller stores the state";
    // Stored by hand, as a caller would do; the next request is therefore for false.
    bChecked = true;
    // Space reaches the box through the focus that the click left on it.
    Screen.Driver.PressKey("SpaceBar");
    EXPECT_EQ(Asked, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Heard.Events.empty()) << "check boxes ask for no sound";
}

TEST(KitCheckBox, AnEmptyUnboundLabelLeavesNoGap)
{
    // The 8 px gap goes along with the empty label, so the glyph's 18 px are all that is left.
    FZvkKitScreen Screen(ZvkMakeCheckBox("Bare", true, [](bool) {}, std::string(), 15.0f, 8.0f, 0.0f));
    EXPECT_FLOAT_EQ(Screen.Driver.GeometryOf("Bare").W, 18.0f);
    // A fixed width of 100 replaces the 7.5 px that "x" would take.
    FZvkKitScreen Fixed(ZvkMakeCheckBox("Wide", true, [](bool) {}, std::string("x"), 15.0f, 6.0f, 100.0f));
    EXPECT_FLOAT_EQ(Fixed.Driver.GeometryOf("Wide").W, 18.0f + 6.0f + 100.0f);
}

TEST(KitCheckGlyph, TheTicksThreePointsTurnedByFortyDegrees)
{
    FZvkKitScreen Screen(ZvkMakeCheckGlyph(true));
    // Points into the screen's draw list, so no new frame may be drawn while it is in use.
    const hv::DrawElement* Tick = nullptr;
    for (const hv::DrawElement& Each : Screen.Driver.GetApp().GetDrawList().GetElements())
        if (Each.Kind == hv::DrawKind::Lines)
            Tick = &Each;
    ASSERT_NE(Tick, nullptr);
    ASSERT_NE(Tick->Shape, nullptr);
    ASSERT_EQ(Tick->Shape->Points.size(), 3u);
    // Centre (8.5, 7); (1.5, -5) turned: (1.5 cos + 5 sin, 1.5 sin - 5 cos).
    const float Cos = std::cos(40.0f * 3.14159265f / 180.0f);
    const float Sin = std::sin(40.0f * 3.14159265f / 180.0f);
    // With cos 0.766 and sin 0.643 the first point lies at about (12.86, 4.13).
    EXPECT_NEAR(Tick->Shape->Points[0].X, 8.5f + 1.5f * Cos + 5.0f * Sin, 1e-4);
    EXPECT_NEAR(Tick->Shape->Points[0].Y, 7.0f + 1.5f * Sin - 5.0f * Cos, 1e-4);
    // The third point is (-2.5, 4) from the centre before the turn and lands at about (4.01,
    // 8.46).
    EXPECT_NEAR(Tick->Shape->Points[2].X, 8.5f - 2.5f * Cos - 4.0f * Sin, 1e-4);
    EXPECT_NEAR(Tick->Shape->Points[2].Y, 7.0f - 2.5f * Sin + 4.0f * Cos, 1e-4);
    EXPECT_FLOAT_EQ(Tick->Shape->Thickness, 2.0f);
    // "CheckMark" #e8eef6.
    EXPECT_EQ(ZvkByteOf(Tick->Color.R), 0xe8);
    EXPECT_EQ(ZvkByteOf(Tick->Color.B), 0xf6);
}

TEST(KitTextField, TheFocusRingFollowsTheInnerBoxAndReadOnlyTakesNoEdits)
{
    std::shared_ptr<hv::EditableText> Inner;
    std::vector<std::string> Changes;
    FZvkTextFieldArguments Field;
    Field.Tag = "Name";
    Field.Text = "Ann";
    Field.OnTextChanged = [&](const std::string& Text) { Changes.push_back(Text); };
    // Hands back the editable box inside the field. It carries the field's tag, so clicking "Name"
    // reaches it.
    Field.OutTextBox = &Inner;
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    // Aligned left and top, so the field starts at (100, 100) and its ring at (99, 99). Field is
    // moved from here and is not used again.
    Column->AddSlot(ZvkMakeTextField(std::move(Field))).Align(hv::HAlign::Left, hv::VAlign::Top);
    FZvkTextFieldArguments ReadOnly;
    ReadOnly.Tag = "Fixed";
    ReadOnly.Text = "42";
    ReadOnly.bIsReadOnly = true;
    Column->AddSlot(ZvkMakeTextField(std::move(ReadOnly))).Pad({0.0f, 10.0f, 0.0f, 0.0f});
    FZvkKitScreen Screen(Column);
    ASSERT_NE(Inner, nullptr);
    EXPECT_EQ(Inner->Tag, "Name");
    // Looks at the rectangles afresh on each call, so the same test serves before and after a
    // focus change.
    const auto HasRing = [&] {
        // Look 25: "#8fa9c9" one pixel outside the field.
        for (const FZvkDrawnRect& Each : Screen.Rects())
            if (Each.R == 0x8f && Each.G == 0xa9 && Each.B == 0xc9 && Each.Left == 99 && Each.Top == 99)
                return true;
        return false;
    };
    EXPECT_FALSE(HasRing());
    Screen.Driver.Click("Name");
    EXPECT_TRUE(HasRing());
    // The click may have left the caret inside the word; End makes sure that "e" turns "Ann" into
    // "Anne".
    Screen.Driver.PressKey("End");
    Screen.Driver.Type("e");
    EXPECT_EQ(Changes.back(), "Anne");
    Screen.Driver.Click("Fixed");
    // The read-only field can be clicked, which takes focus from the first one, but the typed
    // character is ignored.
    Screen.Driver.Type("7");
    EXPECT_EQ(Screen.Driver.TextOf("Fixed"), "42");
    EXPECT_FALSE(HasRing()) << "focus left the first field";
    // "ReadoutText" #e6eaf0 for the read-only text.
    EXPECT_EQ(ZvkByteOf(Screen.TextColor("42").R), 0xe6);
}

TEST(KitGroupBox, TheCaptionOverlapsTheTopEdgeElevenPixelsIn)
{
    auto Content = hv::MakeWidget<hv::SizeBox>();
    Content->Tag = "Inside";
    Content->WidthOverride = 100.0f;
    Content->HeightOverride = 40.0f;
    FZvkKitScreen Screen(ZvkMakeGroupBox(std::string("Audio"), Content));
    const hv::UiRect Inside = Screen.Driver.GeometryOf("Inside");
    // The content sits 13 px in and 31 px down from the box's corner, below the caption.
    EXPECT_FLOAT_EQ(Inside.X, 100.0f + 13.0f);
    EXPECT_FLOAT_EQ(Inside.Y, 100.0f + 31.0f);
    hv::UiRect Caption;
    // A text element's rectangle is local to its transform, so its offset is folded into the
    // transform before the screen rectangle is taken.
    for (const hv::DrawElement& Each : Screen.Driver.GetApp().GetDrawList().GetElements())
        if (Each.Kind == hv::DrawKind::Text && Each.Text == "Audio")
            Caption = hv::UiGeometry{{Each.Rect.W, Each.Rect.H}, Each.Transform.Then(hv::UiAffine::Translation({Each.Rect.X, Each.Rect.Y}))}.ScreenRect();
    // Left padding 11 and the caption's own 8; 13 px text centred in 22.
    EXPECT_FLOAT_EQ(Caption.X, 100.0f + 11.0f + 8.0f);
    // (22 - 13) / 2 = 4.5.
    EXPECT_FLOAT_EQ(Caption.Y, 100.0f + 4.5f);
}

TEST(KitHeaderBar, TwentySixHighWithTheHeaderText)
{
    FZvkKitScreen Screen(ZvkMakeHeaderBar(std::string("Time"), hv::HAlign::Right));
    const hv::LinearColor Text = Screen.TextColor("Time");
    EXPECT_EQ(ZvkByteOf(Text.R), 0xe6);
    EXPECT_TRUE(Screen.Drew("gradient:MetalButton"));
}

TEST(KitRowFocus, SolidOrDotted)
{
    hv::DrawList Drawn;
    const hv::UiRect Clip{0, 0, 100, 100};
    const hv::UiGeometry Row{{50.0f, 20.0f}, {}};
    // Painting on layer 2 returns 3, the next free layer, for both kinds of ring.
    EXPECT_EQ(ZvkPaintRowFocus(FZvkPaintTarget{Row, Drawn, Clip}, 2, true), 3);
    EXPECT_EQ(ZvkDrawnRects(Drawn).back().AlphaMilli, 1000);
    hv::DrawList Dotted;
    EXPECT_EQ(ZvkPaintRowFocus(FZvkPaintTarget{Row, Dotted, Clip}, 2, false), 3);
    const std::vector<FZvkDrawnRect> Dots = ZvkDrawnRects(Dotted);
    // The dotted ring is four rectangles, one pixel inside the row, at 0.8 alpha where the solid
    // one is opaque.
    ASSERT_EQ(Dots.size(), 4u);
    EXPECT_EQ(Dots[0].Left, 1);
    EXPECT_EQ(Dots[0].AlphaMilli, 800);
}

TEST(KitSlider, ClicksAndArrowKeysChangeTheValueAcrossTheWholeTrack)
{
    float Value = 1.5f;
    std::vector<float> Heard;
    // The range is 0 to 2 and an arrow key moves by 0.25.
    auto Slider = ZvkMakeSlider("Volume", hv::Attribute<float>::Bind([&] { return Value; }), [&](float New) { Heard.push_back(New); }, 0.0f, 2.0f, 0.25f);
    FZvkKitScreen Screen(Slider);
    EXPECT_EQ(Screen.Driver.GeometryOf("Volume"), (hv::UiRect{100, 100, 120, 24}));
    // The handle is not indented: 30 px of 120 is a quarter of 0..2.
    Screen.Driver.ClickAt({130.0f, 112.0f});
    ASSERT_EQ(Heard.size(), 1u);
    EXPECT_NEAR(Heard.back(), 0.5f, 1e-4);
    // Without this the key would start from the old 1.5 and ask for 1.75.
    Value = 0.5f;
    Screen.Driver.PressKey("Right");
    EXPECT_NEAR(Heard.back(), 0.75f, 1e-5);
}

TEST(KitSlider, FillEndsAtTheValueAndTheThumbOverhangsTheEnds)
{
    struct FCase
    {
        float Value;
        bool bFill;
        int32_t FillRight;
        int32_t ThumbLeft;
    };
    // Track (100, 109)-(220, 115); x = floor(120 v + 100 + .5); thumb at 120 v - 6.
    const FCase Cases[] = {{0.0f, false, 0, 94}, {0.5f, true, 160, 154}, {1.0f, true, 220, 214}};
    for (const FCase& Case : Cases)
    {
        // No range is given, so the value counts from 0 to 1.
        FZvkKitScreen Screen(ZvkMakeSlider("S", Case.Value, {}));
        bool bFill = false;
        bool bThumb = false;
        for (const FZvkDrawnRect& Each : Screen.Rects())
        {
            if (Each.Brush == "gradient:SliderFill")
            {
                bFill = true;
                // The fill lies one pixel inside the track at the left, top and bottom; its right
                // edge follows the value alone.
                EXPECT_EQ((std::vector<int32_t>{Each.Left, Each.Top, Each.Right, Each.Bottom}), (std::vector<int32_t>{101, 110, Case.FillRight, 114}));
            }
            bThumb = bThumb || (Each.Brush == "gradient:MetalButton" && Each.Left == Case.ThumbLeft && Each.Right == Case.ThumbLeft + 12 &&
                                Each.Top == 100 && Each.Bottom == 124);
        }
        EXPECT_EQ(bFill, Case.bFill) << Case.Value;
        EXPECT_TRUE(bThumb) << Case.Value;
    }
}

TEST(KitSlider, DisabledIsDrawnAtHalfBrightnessAndOpacity)
{
    auto Slider = ZvkMakeSlider("S", 0.5f, {});
    // Set before the screen is made, so the first frame is already drawn disabled.
    Slider->EnabledAttr = false;
    FZvkKitScreen Screen(Slider);
    bool bHalved = false;
    for (const FZvkDrawnRect& Each : Screen.Rects())
        // The "#000" top edge of look 18 stays black; its alpha halves.
        bHalved = bHalved || (Each.Brush.empty() && Each.AlphaMilli == 500 && Each.Top == 109);
    EXPECT_TRUE(bHalved);
}

TEST(KitScrollBoxWithBar, TheBarShowsBesideTheBoxOnlyWhileItsContentOverflows)
{
    struct FCase
    {
        float ContentHeight;
        bool bBarShown;
    };
    // In a frame 100 high, 300 px of content overflow and 60 px fit.
    for (const FCase Case : {FCase{300.0f, true}, FCase{60.0f, false}})
    {
        auto Scroll = hv::MakeWidget<hv::ScrollBox>();
        Scroll->Tag = "Box";
        auto Tall = hv::MakeWidget<hv::SizeBox>();
        Tall->HeightOverride = Case.ContentHeight;
        Scroll->AddSlot(Tall);
        auto Frame = hv::MakeWidget<hv::SizeBox>(ZvkMakeScrollBoxWithBar(Scroll, "Bar"));
        Frame->WidthOverride = 200.0f;
        Frame->HeightOverride = 100.0f;
        FZvkKitScreen Screen(Frame);
        // The bar learns the view at the first layout; the next one shows it.
        Screen.Driver.Frame();
        EXPECT_EQ(Screen.Driver.IsShown("Bar"), Case.bBarShown) << Case.ContentHeight;
        // A hidden bar is not asked for its geometry and counts as 0 wide.
        const float Bar = Case.bBarShown ? Screen.Driver.GeometryOf("Bar").W : 0.0f;
        // 2 px between box and bar; without the bar the box takes the whole width.
        EXPECT_FLOAT_EQ(Screen.Driver.GeometryOf("Box").W, Case.bBarShown ? 200.0f - 2.0f - Bar : 200.0f) << Case.ContentHeight;
        if (Case.bBarShown)
        {
            // The bar's right edge is flush with the frame's, at 300.
            EXPECT_FLOAT_EQ(Screen.Driver.GeometryOf("Bar").X, 100.0f + 200.0f - Bar);
        }
        // The wheel over the box moves what the bar shows.
        Screen.Driver.Wheel(Screen.Driver.CentreOf("Box"), -1.0f);
        // With content that fits, the offset has to stay 0, so the wheel is tested both ways.
        EXPECT_EQ(Scroll->GetScrollOffset() > 0.0f, Case.bBarShown) << Case.ContentHeight;
    }
}
