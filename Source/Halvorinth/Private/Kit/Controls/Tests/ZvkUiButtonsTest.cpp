/*
 * Builds the kit's buttons on a test screen, drives them with mouse and keys, and reads back
 * geometry, drawn elements, focus and callbacks. The tests fix the sizes of the button kinds, the
 * pressed, held, hovered and disabled looks, and the order of sound and click handler. Tabs and
 * segments do not keep the choice themselves: they show what the bound value says, so those tests
 * store it and run another frame before they look again.
 */
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Style/Tests/ZvkKitTestScreen.h"

#include <gtest/gtest.h>

namespace
{
// Walks the widget tree depth first and keeps the first text block it meets; null when there is
// none. The walk does not stop early, so the test on Found is what keeps a later block from
// replacing it. Walk is a std::function because the lambda has to call itself through the captured
// variable.
std::shared_ptr<hv::TextBlock> LabelOf(const std::shared_ptr<hv::Widget>& Button)
{
    std::shared_ptr<hv::TextBlock> Found;
    std::function<void(const std::shared_ptr<hv::Widget>&)> Walk = [&](const std::shared_ptr<hv::Widget>& Each) {
        if (auto Text = std::dynamic_pointer_cast<hv::TextBlock>(Each); Text && !Found)
            Found = Text;
        Each->ForEachChild(Walk);
    };
    Walk(Button);
    return Found;
}
}

TEST(KitButtons, MetricsOfUnknownKindsAreKindZeros)
{
    // Kind 12 stands in for an unknown kind and has to fall back to kind 0.
    const FZvkButtonMetrics Zero = ZvkGetButtonMetrics(0);
    const FZvkButtonMetrics Twelve = ZvkGetButtonMetrics(12);
    EXPECT_EQ(Twelve.Height, Zero.Height);
    EXPECT_EQ(Twelve.Bevel, Zero.Bevel);
    EXPECT_STREQ(Twelve.Fill, "MetalButton");
    EXPECT_EQ(ZvkGetButtonMetrics(6).Width, 206.0f);
    EXPECT_EQ(ZvkGetButtonMetrics(7).BevelDown, 13);
    EXPECT_STREQ(ZvkGetButtonMetrics(8).Fill, "ButtonDefault");
}

TEST(KitButtons, WidthIsFixedForTaskbarButtonsAndLabelPlusPaddingOtherwise)
{
    // The fixed-advance font: 7 px a character at 14 px.
    struct FCase
    {
        uint8_t Kind;
        const char* Label;
        float Width;
        float Height;
    };
    // "OK" is 2 x 7 = 14 px plus 32 of padding. Kind 2 uses a smaller font: 5 characters in 32.5
    // px are 6.5 px each, plus 24 of padding. Kind 6 stays at 206 px whether its label is short or
    // far too long.
    const FCase Cases[] = {{0, "OK", 14 + 32, 30}, {12, "OK", 14 + 32, 30}, {6, "Task", 206, 32}, {6, "A far longer task name here", 206, 32},
                           {2, "Small", 32.5f + 24, 26}, {4, "x", 24, 21}};
    for (const FCase& Case : Cases)
    {
        FZvkKitScreen Screen(ZvkMakeTextButton("B", std::string(Case.Label), {}, Case.Kind));
        const hv::UiRect Got = Screen.Driver.GeometryOf("B");
        EXPECT_FLOAT_EQ(Got.W, Case.Width) << "kind " << int(Case.Kind) << " " << Case.Label;
        EXPECT_FLOAT_EQ(Got.H, Case.Height) << "kind " << int(Case.Kind);
    }
}

TEST(KitButtons, PressingSinksTheLookAndMovesTheLabel)
{
    auto Button = ZvkMakeTextButton("B", std::string("OK"), {}, 0);
    FZvkKitScreen Screen(Button);
    const auto Label = LabelOf(Button);
    // Taken before the press, as a copy, so that the later rectangles can be compared with it.
    const hv::UiRect Up = Label->GetLastGeometry().ScreenRect();
    // Ring alphas are in thousandths: 340 is the raised look's edge, 600 the sunken one's.
    EXPECT_TRUE(Screen.DrewRingAlpha(340));
    EXPECT_TRUE(Screen.Drew("gradient:MetalButton"));
    // Pressed and held rather than clicked, because the release brings the raised look back.
    Screen.Driver.MouseDown(Screen.Driver.CentreOf("B"));
    const hv::UiRect Down = Label->GetLastGeometry().ScreenRect();
    EXPECT_TRUE(Screen.DrewRingAlpha(600)) << "look 3's dark inner edge";
    EXPECT_FALSE(Screen.DrewRingAlpha(340));
    EXPECT_TRUE(Screen.Drew("gradient:MetalButtonDown"));
    EXPECT_FLOAT_EQ(Down.X - Up.X, 2.0f);
    EXPECT_FLOAT_EQ(Down.Y - Up.Y, 1.0f);
    Screen.Driver.MouseUp(Screen.Driver.CentreOf("B"));
    // The whole rectangle is compared, so the label must return exactly and keep its size.
    EXPECT_EQ(Label->GetLastGeometry().ScreenRect(), Up);
    EXPECT_TRUE(Screen.Drew("gradient:MetalButton"));
}

TEST(KitButtons, TaskbarButtonHeldDownShowsTheCheckerOverTaskDown)
{
    // The last argument holds the button down without a mouse press. Kind 7 then shows its
    // BevelDown look, number 13 in the metrics test above.
    FZvkKitScreen Screen(ZvkMakeTextButton("B", std::string("Window"), {}, 7, true));
    EXPECT_TRUE(Screen.Drew("gradient:TaskDown"));
    EXPECT_TRUE(Screen.Drew("ZvkUiChecker"));
    // Look 13's inner "#000" edge.
    EXPECT_TRUE(Screen.DrewRingAlpha(1000));
}

TEST(KitButtons, CaptionButtonsHoverDifferently)
{
    // Kind 5 has a hover gradient of its own, while kind 4 keeps its look and is only brightened.
    FZvkKitScreen Close(ZvkMakeTextButton("B", std::string("x"), {}, 5));
    Close.Driver.Hover("B");
    EXPECT_TRUE(Close.Drew("gradient:CloseHover"));
    FZvkKitScreen Caption(ZvkMakeTextButton("B", std::string("_"), {}, 4));
    Caption.Driver.Hover("B");
    EXPECT_FALSE(Caption.Drew("gradient:CloseHover"));
    // Brightened by 1.12: the frame "#0a0b0e" becomes 11, 12, 16 (10 x 1.12 = 11.2).
    bool bBrightFrame = false;
    // The other channels show the rounding to nearest: 11 x 1.12 = 12.32 gives 12 and 14 x 1.12 =
    // 15.68 gives 16.
    for (const FZvkDrawnRect& Each : Caption.Rects())
        bBrightFrame = bBrightFrame || (Each.R == 11 && Each.G == 12 && Each.B == 16 && Each.AlphaMilli == 1000);
    EXPECT_TRUE(bBrightFrame);
}

TEST(KitButtons, DisabledLabelTakesTheDisabledColourAndKeepsTheMetal)
{
    // The first false leaves the button up, the second disables it.
    FZvkKitScreen Screen(ZvkMakeTextButton("B", std::string("Nope"), {}, 0, false, false));
    bool bDisabledText = false;
    for (const hv::DrawElement& Each : Screen.Driver.GetApp().GetDrawList().GetElements())
        if (Each.Kind == hv::DrawKind::Text && Each.Text == "Nope")
            // "#808897", fully opaque.
            bDisabledText = std::lround(Each.Color.R * 255) == 0x80 && std::lround(Each.Color.G * 255) == 0x88 &&
                            std::lround(Each.Color.B * 255) == 0x97 && Each.Color.A == 1.0f;
    EXPECT_TRUE(bDisabledText);
    EXPECT_TRUE(Screen.Drew("gradient:MetalButton"));
}

TEST(KitButtons, ClickAsksForTheClickSoundBeforeTheHandlerAndWithoutOne)
{
    FZvkSoundsHeard Heard;
    std::vector<std::string> Order;
    // Assigned after Heard is made, so this lambda is the hook in force when the clicks come.
    // Sound and handler write to the same list, which is what makes their order visible.
    ZvkGetUiSoundHook() = [&](uint8_t Event) { Order.push_back("sound " + std::to_string(Event)); };
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(ZvkMakeTextButton("Bound", std::string("A"), [&] { Order.push_back("clicked"); }));
    Row->AddSlot(ZvkMakeTextButton("Unbound", std::string("B"), {}));
    FZvkKitScreen Screen(Row);
    EXPECT_TRUE(Screen.Driver.Click("Bound"));
    Screen.Driver.Click("Unbound");
    // The bound button gives its sound and then its call; the unbound one still gives the sound.
    EXPECT_EQ(Order, (std::vector<std::string>{"sound 10", "clicked", "sound 10"}));
}

TEST(KitButtons, OnlyFocusableKindsShowFocusDotsFourPixelsIn)
{
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    // Kind 0 comes last in the row, so the first Tab has to pass over the four other kinds to
    // reach it.
    for (const uint8_t Kind : {4, 5, 6, 7, 0})
        Row->AddSlot(ZvkMakeTextButton("K" + std::to_string(Kind), std::string("x"), {}, Kind));
    FZvkKitScreen Screen(Row);
    Screen.Driver.PressKey("Tab");
    EXPECT_TRUE(Screen.Driver.Find("K0")->HasKeyboardFocus());
    const hv::UiRect Button = Screen.Driver.GeometryOf("K0");
    bool bDots = false;
    // The button's corner is snapped to whole pixels before the 4 is added, since drawn rectangles
    // are in whole pixels.
    for (const FZvkDrawnRect& Each : Screen.Rects())
        bDots = bDots || (Each.Brush == "ZvkUiChecker" && Each.Left == hv::SnapToPixel(Button.X) + 4 && Each.Top == hv::SnapToPixel(Button.Y) + 4);
    EXPECT_TRUE(bDots);
    // With no other widget to go to, focus comes back to the same button.
    Screen.Driver.PressKey("Tab");
    EXPECT_TRUE(Screen.Driver.Find("K0")->HasKeyboardFocus()) << "kinds 4 to 7 take no focus";
}

TEST(KitButtons, TabsGrowWhenChosen)
{
    // The tab reads this flag through its binding and the click sets it, so the test plays the
    // part of the caller.
    bool bOn = false;
    FZvkKitScreen Screen(ZvkMakeIconTextButton("Tab", std::string("Maps"), hv::Attribute<bool>::Bind([&] { return bOn; }), [&] { bOn = true; }, "maps"));
    EXPECT_FLOAT_EQ(Screen.Driver.GeometryOf("Tab").H, 29.0f);
    Screen.Driver.Click("Tab");
    // The taller size comes with the layout of a new frame, after the click has changed the flag.
    Screen.Driver.Frame();
    EXPECT_FLOAT_EQ(Screen.Driver.GeometryOf("Tab").H, 34.0f);
    EXPECT_TRUE(Screen.Drew("gradient:TabOn"));
}

// The fixed-advance font: 7 px a character at 14 px, and 10 px of padding
// each side, so "One" and "Two" need 41 px and "A very long third option"
// 188. With room, the long one takes its 188 and the short ones share the
// rest; squeezed, the short ones keep their 41 and the long one takes what
// is left, its label scaled to fit (less 20 px of padding, over 168 px of
// text); narrower than every need, all share alike.
TEST(KitButtons, ALongSegmentTakesTheRoomItsLabelNeedsWhileTheRowHasIt)
{
    struct FCase
    {
        float RowWidth;
        float Widths[3];
        float LabelScales[3];
    };
    // At 300, 300 - 188 = 112 leaves 56 for each short one; at 400, 212 leaves 106. At 135 the
    // short ones keep 2 x 41 = 82 and the long one gets 53, of which 33 are for text. At 90 each
    // gets 30, so 10 px are left for 21 px of "One" or 168 px of the long label.
    const FCase Cases[] = {
        {300.0f, {56.0f, 56.0f, 188.0f}, {1.0f, 1.0f, 1.0f}},
        {400.0f, {106.0f, 106.0f, 188.0f}, {1.0f, 1.0f, 1.0f}},
        {135.0f, {41.0f, 41.0f, 53.0f}, {1.0f, 1.0f, 33.0f / 168.0f}},
        {90.0f, {30.0f, 30.0f, 30.0f}, {10.0f / 21.0f, 10.0f / 21.0f, 10.0f / 168.0f}},
    };
    for (const FCase& Each : Cases)
    {
        // The size box forces the row's width, whatever the segments ask for.
        auto Row = hv::MakeWidget<hv::SizeBox>(ZvkMakeSegmentedButtons("Seg", {"One", "Two", "A very long third option"}, 0, {}));
        Row->WidthOverride = Each.RowWidth;
        FZvkKitScreen Screen(Row);
        for (int32_t Index = 0; Index < 3; ++Index)
        {
            const std::string Tag = "Seg_" + std::to_string(Index);
            EXPECT_FLOAT_EQ(Screen.Driver.GeometryOf(Tag).W, Each.Widths[Index]) << Tag << " in " << Each.RowWidth;
            const std::shared_ptr<hv::TextBlock> Label = LabelOf(Screen.Driver.Find(Tag));
            // Stops the test here if the segment has no text block, as the next line reads through
            // the pointer.
            ASSERT_TRUE(Label);
            EXPECT_NEAR(Label->GetLastGeometry().ToScreen.ScaleX(), Each.LabelScales[Index], 1e-5f) << Tag << " in " << Each.RowWidth;
        }
    }
}

TEST(KitButtons, SegmentsReportTheirIndexAndFollowTheCallersChoice)
{
    FZvkSoundsHeard Heard;
    // -1 matches no segment, so none is drawn as chosen at first.
    int32_t Chosen = -1;
    std::vector<int32_t> Asked;
    FZvkKitScreen Screen(ZvkMakeSegmentedButtons("Seg", {"One", "Two", "A very long third option"}, hv::Attribute<int32_t>::Bind([&] { return Chosen; }),
                                             [&](int32_t Index) { Asked.push_back(Index); }));
    EXPECT_FALSE(Screen.Drew("gradient:SegmentOn"));
    Screen.Driver.Click("Seg_1");
    EXPECT_EQ(Asked, (std::vector<int32_t>{1}));
    EXPECT_EQ(Heard.Events, (std::vector<uint8_t>{10}));
    EXPECT_FALSE(Screen.Drew("gradient:SegmentOn")) << "the caller has not stored it yet";
    // The highlight follows the stored value and not the click: the click only reported index 1.
    Chosen = 1;
    Screen.Driver.Frame();
    EXPECT_TRUE(Screen.Drew("gradient:SegmentOn"));
}
