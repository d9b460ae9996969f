/*
 * Tests menus and combo boxes by driving them through a test screen and reading back geometry,
 * drawn rectangles, text colours and heard sounds. The menu tests share one item list whose
 * handlers append to a vector owned by the test, so a click can be traced to its row. The combo
 * tests keep the selected index in the test itself, which shows that the box reports a choice
 * without storing it.
 */
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/Kit/Style/Tests/ZvkKitTestScreen.h"

#include <gtest/gtest.h>

namespace
{
// Four entries make three rows and one separator. The handlers hold Clicked by reference, so it
// must outlive the screen built from these items; the tests declare it first. Quit has no handler.
std::vector<FZvkMenuItem> ThreeRows(std::vector<std::string>& Clicked)
{
    std::vector<FZvkMenuItem> Items(4);
    Items[0].Tag = "Open";
    Items[0].Label = "Open";
    Items[0].Hint = "Ctrl+O";
    Items[0].IsChecked = true;
    Items[0].OnClicked = [&Clicked] { Clicked.push_back("Open"); };
    Items[1].bSeparator = true;
    // A separator gets a tag here so that the first test can check that no widget is made under
    // it.
    Items[1].Tag = "Ignored";
    Items[2].Tag = "Save";
    Items[2].Label = "Save";
    Items[2].IsEnabled = false;
    Items[2].IsChecked = true;
    Items[2].OnClicked = [&Clicked] { Clicked.push_back("Save"); };
    Items[3].Tag = "Quit";
    Items[3].Label = "Quit";
    return Items;
}
}

TEST(KitMenus, RowsSeparatorsAndTheFrameAddUpByHand)
{
    std::vector<std::string> Clicked;
    FZvkKitScreen Screen(ZvkMakeMenuContent(ThreeRows(Clicked), 200.0f));
    // Panel at (100, 100): padding 3, rows 26 high, the separator 3 + 2 + 3.
    EXPECT_EQ(Screen.Driver.GeometryOf("Open"), (hv::UiRect{103, 103, 200, 26}));
    // Open ends at 103 + 26 = 129 and the separator takes 8, so Save starts at 137.
    EXPECT_EQ(Screen.Driver.GeometryOf("Save"), (hv::UiRect{103, 137, 200, 26}));
    EXPECT_EQ(Screen.Driver.Find("Ignored"), nullptr);
    // The etched line: dark row 132, light row 133, 4 px in from each side.
    bool bDark = false;
    bool bLight = false;
    for (const FZvkDrawnRect& Each : Screen.Rects())
    {
        // Each.Layer is compared with itself, so the line may lie on any layer. In x it runs from
        // 103 + 4 = 107 to 303 - 4 = 299.
        bDark = bDark || (Each == FZvkDrawnRect{107, 132, 299, 133, 0, 0, 0, 600, Each.Layer, ""});
        bLight = bLight || (Each == FZvkDrawnRect{107, 133, 299, 134, 255, 255, 255, 140, Each.Layer, ""});
    }
    EXPECT_TRUE(bDark && bLight);
}

TEST(KitMenus, DisabledRowsIgnoreClicksAndHoverLightsTheRow)
{
    FZvkSoundsHeard Heard;
    std::vector<std::string> Clicked;
    FZvkKitScreen Screen(ZvkMakeMenuContent(ThreeRows(Clicked), 0.0f));
    // "#7b8494" for the disabled label; "#e8ecf2" idle, "#aab2c0" for the idle hint.
    const hv::LinearColor Disabled = Screen.TextColor("Save");
    EXPECT_EQ((std::vector<int32_t>{ZvkByteOf(Disabled.R), ZvkByteOf(Disabled.G), ZvkByteOf(Disabled.B)}), (std::vector<int32_t>{0x7b, 0x84, 0x94}));
    EXPECT_EQ(ZvkByteOf(Screen.TextColor("Open").R), 0xe8);
    EXPECT_EQ(ZvkByteOf(Screen.TextColor("Ctrl+O").G), 0xb2);
    // Save has a handler, so an empty list shows that the disabled state held the click back, and
    // the sound with it.
    Screen.Driver.Click("Save");
    EXPECT_TRUE(Clicked.empty());
    EXPECT_TRUE(Heard.Events.empty());
    Screen.Driver.Hover("Open");
    const hv::LinearColor Lit = Screen.TextColor("Open");
    EXPECT_EQ((std::vector<int32_t>{ZvkByteOf(Lit.R), ZvkByteOf(Lit.G), ZvkByteOf(Lit.B)}), (std::vector<int32_t>{255, 255, 255}));
    // "#eef1f6" for a hovered hint.
    EXPECT_EQ(ZvkByteOf(Screen.TextColor("Ctrl+O").R), 0xee);
    Screen.Driver.Click("Open");
    EXPECT_EQ(Clicked, (std::vector<std::string>{"Open"}));
    EXPECT_EQ(Heard.Events, (std::vector<uint8_t>{10}));
}

TEST(KitMenus, ComboShowsTheCallersChoiceAndReportsTheRowChosen)
{
    FZvkSoundsHeard Heard;
    int32_t Selected = 1;
    std::vector<int32_t> Asked;
    const auto Options = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"Walk", "Run", "Fly"});
    auto Combo = ZvkMakeComboBox("Mode", Options, hv::Attribute<int32_t>::Bind([&] { return Selected; }), [&](int32_t Index) { Asked.push_back(Index); });
    FZvkKitScreen Screen(Combo);
    // An alpha of -1 stands for text that was not drawn, as the out-of-range loop below relies on.
    EXPECT_NE(Screen.TextColor("Run").A, -1.0f);
    EXPECT_FLOAT_EQ(Screen.Driver.GeometryOf("Mode").H, 30.0f);
    Screen.Driver.Click("Mode");
    ASSERT_TRUE(Combo->IsOpen());
    for (const char* Row : {"Mode_0", "Mode_1", "Mode_2"})
        EXPECT_TRUE(Screen.Driver.IsShown(Row)) << Row;
    // Only the chosen row carries a check mark: one tick polyline.
    size_t Ticks = 0;
    // This counts every line element on the screen, so it holds only while the tick is the sole
    // thing drawn that way.
    for (const hv::DrawElement& Each : Screen.Driver.GetApp().GetDrawList().GetElements())
        Ticks += Each.Kind == hv::DrawKind::Lines ? 1 : 0;
    EXPECT_EQ(Ticks, 1u);
    // Drops what opening the list recorded, so that the next check sees the row's sound alone.
    Heard.Events.clear();
    Screen.Driver.Click("Mode_2");
    EXPECT_EQ(Asked, (std::vector<int32_t>{2}));
    EXPECT_EQ(Heard.Events, (std::vector<uint8_t>{10}));
    EXPECT_FALSE(Combo->IsOpen());
    EXPECT_NE(Screen.TextColor("Run").A, -1.0f) << "still the caller's choice";
    // The nearest indices on both sides of the valid range 0 to 2; neither may show an option or
    // fall back to one.
    for (const int32_t Outside : {-1, 3})
    {
        Selected = Outside;
        Screen.Driver.Frame();
        for (const char* Option : {"Walk", "Run", "Fly"})
            EXPECT_EQ(Screen.TextColor(Option).A, -1.0f) << Outside;
    }
}

TEST(KitMenus, AComboListClosesOnAClickOutside)
{
    const auto Options = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"A", "B"});
    auto Combo = ZvkMakeComboBox("Pick", Options, 0, [](int32_t) {});
    FZvkKitScreen Screen(Combo);
    Screen.Driver.Click("Pick");
    // Without this the last check would also pass for a list that never opened.
    ASSERT_TRUE(Combo->IsOpen());
    Screen.Driver.ClickAt({1500.0f, 900.0f});
    EXPECT_FALSE(Combo->IsOpen());
}
