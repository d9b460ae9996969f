// Sizes worked by hand with the driver's fixed-advance font: a code point
// advances half the font size, a line is the size high and its baseline
// round(0.8 x size) below the line's top.
#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Game/Desktop/Public/ZvkWindowChrome.h"

namespace
{
class FMenuBar : public FZvkDesktopWidgetTest
{
protected:
    // "Win.Test" at (100, 100), 400 x 300, with the menus File (New, a
    // separator, Quit) and View (Zoom).
    std::shared_ptr<SZvkWindow> MakeWindow(bool bWithMenus = true)
    {
        SZvkWindow::FArguments Arguments;
        Arguments.WindowId = "Win.Test";
        Arguments.Title = std::string("Test");
        if (bWithMenus)
        {
            FZvkWindowMenu File{"File", std::vector<FZvkMenuItem>(3)};
            File.Items[0].Tag = "File.New";
            File.Items[0].Label = "New";
            File.Items[0].OnClicked = [this] {
                Chosen.push_back("New");
                bMenusOpenWhenChosen = Window.lock()->CloseMenus();
            };
            File.Items[1].bSeparator = true;
            File.Items[2].Tag = "File.Quit";
            File.Items[2].Label = "Quit";
            FZvkWindowMenu View{"View", std::vector<FZvkMenuItem>(1)};
            View.Items[0].Tag = "View.Zoom";
            View.Items[0].Label = "Zoom";
            Arguments.Menus = {File, View};
        }
        auto Made = SZvkWindow::Make(std::move(Arguments));
        Window = Made;
        return Place(Made, 100, 100, 400, 300);
    }
    bool IsOpen(const std::string& Item) const { return Driver.IsShown(Item); }

    std::weak_ptr<SZvkWindow> Window;
    std::vector<std::string> Chosen;
    bool bMenusOpenWhenChosen = true;
};
}

TEST_F(FMenuBar, TheBarSitsUnderTheCaptionWithItsTitlesUnderlinedByHand)
{
    MakeWindow();
    // Caption 30 high, then the bar 26 high, then the body with 4 at each
    // side and 4 below.
    EXPECT_EQ(Driver.GeometryOf("Win.Test.Caption"), (hv::UiRect{100, 100, 400, 30}));
    EXPECT_EQ(Driver.GeometryOf("Win.Test.MenuBar"), (hv::UiRect{100, 130, 400, 26}));
    EXPECT_EQ(Driver.GeometryOf("Win.Test.Body"), (hv::UiRect{104, 156, 392, 240}));
    // Titles 22 high centred in the bar from 4 in; "File" at 14 px is 28
    // wide plus 9 on each side.
    EXPECT_EQ(Driver.GeometryOf("Win.Test.Menu_0"), (hv::UiRect{104, 132, 46, 22}));
    EXPECT_EQ(Driver.GeometryOf("Win.Test.Menu_1"), (hv::UiRect{150, 132, 46, 22}));
    ASSERT_EQ(TextsReading("File").size(), 1u);
    ASSERT_EQ(TextsReading("View").size(), 1u);
    const hv::LinearColor Title = TextsReading("File")[0]->Color;
    EXPECT_EQ((std::vector<int32_t>{ZvkDesktopByte(Title.R), ZvkDesktopByte(Title.G), ZvkDesktopByte(Title.B)}), (std::vector<int32_t>{0xe6, 0xea, 0xf0}));

    // The text's line (14 high) is centred in the title: top 136, its
    // baseline 11 lower; the underline 2 below that, 7 wide (one letter).
    // "MenuBarText" is #e6eaf0.
    int32_t Underlines = 0;
    bool bEdge = false;
    bool bLight = false;
    for (const FZvkPaintedRect& Each : Painted())
    {
        if (Each.Height() == 1 && Each.Top == 149 && Each.Width() == 7 && (Each.Left == 113 || Each.Left == 159))
        {
            ++Underlines;
            EXPECT_EQ((std::vector<int32_t>{Each.R, Each.G, Each.B, Each.AlphaMilli}), (std::vector<int32_t>{0xe6, 0xea, 0xf0, 1000}));
        }
        // "MenuBarEdge" rgba(0,0,0,.45) on the bar's last row, "MenuBarLight"
        // rgba(255,255,255,.07) on the row below it.
        bEdge = bEdge || (Each.Left == 100 && Each.Right == 500 && Each.Top == 155 && Each.Bottom == 156 && Each.R == 0 && Each.AlphaMilli == 450);
        bLight = bLight || (Each.Left == 100 && Each.Right == 500 && Each.Top == 156 && Each.Bottom == 157 && Each.R == 255 && Each.AlphaMilli == 70);
    }
    EXPECT_EQ(Underlines, 2) << "the first letter of every title";
    EXPECT_TRUE(bEdge);
    EXPECT_TRUE(bLight);
}

TEST_F(FMenuBar, ATitleTogglesItsMenuAndChoosingAnItemClosesItFirst)
{
    auto Shown = MakeWindow();
    EXPECT_FALSE(IsOpen("File.New"));
    ASSERT_TRUE(Driver.Click("Win.Test.Menu_0"));
    ASSERT_TRUE(IsOpen("File.New"));
    EXPECT_FALSE(IsOpen("View.Zoom"));
    // The menu opens under its title, the panel one unit lower.
    EXPECT_GE(Driver.GeometryOf("File.New").Y, 154.0f + 1.0f);
    EXPECT_GE(Driver.GeometryOf("File.New").W, 230.0f - 6.0f) << "menus of a menu bar are 230 wide";
    // "MenuBarOpen" rgba(0,0,0,.12) fills the open title.
    bool bOpenFill = false;
    for (const FZvkPaintedRect& Each : Painted())
        bOpenFill = bOpenFill || (Each.Left <= 105 && Each.Right >= 149 && Each.Top <= 133 && Each.AlphaMilli == 120 && Each.R == 0);
    EXPECT_TRUE(bOpenFill);

    ASSERT_TRUE(Driver.Click("Win.Test.Menu_0"));
    EXPECT_FALSE(IsOpen("File.New")) << "a second click on the title closes it";

    ASSERT_TRUE(Driver.Click("Win.Test.Menu_0"));
    ASSERT_TRUE(Driver.Click("File.New"));
    EXPECT_EQ(Chosen, (std::vector<std::string>{"New"}));
    EXPECT_FALSE(bMenusOpenWhenChosen) << "the item's action found its menu closed";
    EXPECT_FALSE(IsOpen("File.New"));
}

TEST_F(FMenuBar, CloseMenusAnswersWhetherOneWasOpen)
{
    auto Bare = MakeWindow(false);
    EXPECT_EQ(Driver.Find("Win.Test.MenuBar"), nullptr) << "no menus, no bar";
    EXPECT_EQ(Driver.GeometryOf("Win.Test.Body"), (hv::UiRect{104, 130, 392, 266}));
    EXPECT_FALSE(Bare->CloseMenus());

    ClearScreen();
    auto Shown = MakeWindow();
    EXPECT_FALSE(Shown->CloseMenus()) << "all closed";
    Driver.Click("Win.Test.Menu_1");
    ASSERT_TRUE(IsOpen("View.Zoom"));
    EXPECT_TRUE(Shown->CloseMenus());
    Driver.Frame();
    EXPECT_FALSE(IsOpen("View.Zoom"));
    EXPECT_FALSE(Shown->CloseMenus()) << "nothing left open";
}

TEST_F(FMenuBar, TitlesTakeNoFocusAndEscapeClosesTheOpenMenu)
{
    MakeWindow();
    Driver.Click("Win.Test.Menu_0");
    ASSERT_TRUE(IsOpen("File.New"));
    const std::shared_ptr<hv::Widget> Focused = Driver.GetApp().GetFocusedWidget();
    EXPECT_TRUE(!Focused || Focused->Tag.rfind("Win.Test.Menu_", 0) != 0) << "a menu title never holds the focus";
    EXPECT_TRUE(Driver.PressKey("Escape"));
    EXPECT_FALSE(IsOpen("File.New"));
    // Tab walks the focusable widgets; the titles are not among them.
    for (int32_t Step = 0; Step < 6; ++Step)
    {
        Driver.PressKey("Tab");
        const std::shared_ptr<hv::Widget> Now = Driver.GetApp().GetFocusedWidget();
        EXPECT_TRUE(!Now || Now->Tag.rfind("Win.Test.Menu_", 0) != 0) << Now->Tag;
    }
}
