/*
 * Checks the start menu's layout, painting, clicks, hover, submenus and keyboard behaviour on a
 * test screen. Open places a menu of five entries at (100, 100), and the expected screen positions
 * are worked out from that corner. Callbacks append to Events, so one comparison shows both what
 * ran and in which order. Painting is checked through the draw list, where gradients are found by
 * brush name and labels by their text. The close callback only records its call, so the menu stays
 * up and a test can go on clicking.
 */
#include "Game/Desktop/Public/Tests/ZvkDesktopTestScreen.h"
#include "Game/Desktop/Public/ZvkStartMenu.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Platform/Ui/Controls/ZvkComboBox.h"

namespace
{
FZvkStartMenuItem Entry(std::string Id, std::string Label, std::string Icon, std::function<void()> OnClicked = nullptr)
{
    FZvkStartMenuItem Made;
    Made.Id = std::move(Id);
    Made.Label = std::move(Label);
    Made.Icon = std::move(Icon);
    // A null function is not assigned, so the row's action stays unbound, as it is for a row that
    // has none.
    if (OnClicked)
        Made.OnClicked = std::move(OnClicked);
    return Made;
}

class FStartMenu : public FZvkDesktopWidgetTest
{
protected:
    // Play, a separator that also carries a label and an icon, Watch (a
    // submenu of the shows running), Legend (no action), Off (disabled).
    std::shared_ptr<SZvkStartMenu> Open(std::string Banner = "Halvorinth 2001")
    {
        FZvkStartMenuItem Separator = Entry("Start.Sep", "Not shown", "gear");
        Separator.bSeparator = true;
        // Watch carries both a click and a submenu, so the tests can show that the submenu wins
        // and the click is not run.
        FZvkStartMenuItem Watch = Entry("Start.Watch", "Live streaming", "film", [this] { Events.push_back("watch clicked"); });
        // Reads Shows at the moment of the call, and the counter tells how often the menu asked.
        Watch.Submenu = [this] {
            ++SubmenuBuilds;
            std::vector<FZvkStartMenuItem> Shown;
            // Show is captured by copy, because a test replaces the Shows list after these rows
            // have been built.
            for (const std::string& Show : Shows)
                Shown.push_back(Entry("Start.Watch." + Show, "Show " + Show, "film", [this, Show] { Events.push_back("watch " + Show); }));
            return Shown;
        };
        FZvkStartMenuItem Off = Entry("Start.Off", "Stream my run", "film", [this] { Events.push_back("off"); });
        // Bound to the flag, so a test can enable the row without building the menu again.
        Off.IsEnabled = hv::Attribute<bool>::Bind([this] { return bOffEnabled; });
        SZvkStartMenu::FArguments Arguments;
        Arguments.Entries = {Entry("Start.Play", "Play", "flag", [this] { Events.push_back("play"); }), Separator, Watch,
                             Entry("Start.Legend", "Modifier legend", "help"), Off};
        Arguments.BannerText = std::move(Banner);
        Arguments.OnClose = [this] { Events.push_back("close"); };
        return Place(SZvkStartMenu::Make(std::move(Arguments)), 100, 100);
    }
    // Screen rectangles of the gradients of that name, from their vertices.
    std::vector<FZvkPaintedRect> Gradients(const std::string& Name) const
    {
        std::vector<FZvkPaintedRect> Out;
        for (const hv::DrawElement& Each : Driver.GetApp().GetDrawList().GetElements())
        {
            if (Each.Kind != hv::DrawKind::Vertices || Each.Brush.Name != "gradient:" + Name || !Each.Shape)
                continue;
            // The shape's local corner is taken as (0, 0), so the largest X and Y give its size.
            float Right = 0.0f;
            float Bottom = 0.0f;
            for (const hv::UiVertex& Corner : Each.Shape->Vertices)
            {
                Right = std::max(Right, Corner.Position.X);
                Bottom = std::max(Bottom, Corner.Position.Y);
            }
            // Mapping two opposite corners is enough for a shape that is moved or scaled; a turned
            // one would need all four.
            const hv::UiVec TopLeft = Each.Transform.Apply({0.0f, 0.0f});
            const hv::UiVec BottomRight = Each.Transform.Apply({Right, Bottom});
            FZvkPaintedRect Made;
            Made.Left = hv::SnapToPixel(TopLeft.X);
            Made.Top = hv::SnapToPixel(TopLeft.Y);
            Made.Right = hv::SnapToPixel(BottomRight.X);
            Made.Bottom = hv::SnapToPixel(BottomRight.Y);
            Out.push_back(Made);
        }
        return Out;
    }
    // A text that is not drawn gives black with alpha -1. Bytes drops the alpha, but black equals
    // neither Ink nor White, so a missing label still fails the comparison.
    hv::LinearColor LabelColor(const std::string& Text) const
    {
        const std::vector<const hv::DrawElement*> Found = TextsReading(Text);
        return Found.empty() ? hv::LinearColor{0, 0, 0, -1} : Found.back()->Color;
    }

    std::vector<std::string> Events;
    std::vector<std::string> Shows{"7", "12"};
    int32_t SubmenuBuilds = 0;
    bool bOffEnabled = false;
};

// Comparing whole bytes avoids failures over tiny float differences.
std::vector<int32_t> Bytes(const hv::LinearColor& Color)
{
    return {ZvkDesktopByte(Color.R), ZvkDesktopByte(Color.G), ZvkDesktopByte(Color.B)};
}
const std::vector<int32_t> Ink{0xe8, 0xec, 0xf2};
const std::vector<int32_t> White{255, 255, 255};
}

TEST_F(FStartMenu, RowsStandRightOfTheBannerAndSeparatorsAreLinesOnly)
{
    // Play starts at 100 + 40 = 140 and 100 + 3 = 103, and is 340 - 40 - 3 = 297 wide. Watch
    // follows at 103 + 44 + 8 = 155, and the rows after it step by 44.
    auto Menu = Open();
    // Rows from 40 in and 3 down, 44 high; the separator 3 + 2 + 3.
    EXPECT_EQ(Driver.GeometryOf("Start.Play"), (hv::UiRect{140, 103, 297, 44}));
    EXPECT_EQ(Driver.GeometryOf("Start.Watch"), (hv::UiRect{140, 155, 297, 44}));
    EXPECT_EQ(Driver.GeometryOf("Start.Legend"), (hv::UiRect{140, 199, 297, 44}));
    EXPECT_EQ(Driver.GeometryOf("Start.Off"), (hv::UiRect{140, 243, 297, 44}));
    EXPECT_EQ(Menu->GetDesiredSize().X, 340.0f);
    EXPECT_EQ(Menu->GetDesiredSize().Y, 4 * 44.0f + 8.0f + 6.0f);
    // A separator's id does not become a tag, and neither its label nor its icon makes a widget.
    EXPECT_EQ(Driver.Find("Start.Sep"), nullptr);
    EXPECT_TRUE(TextsReading("Not shown").empty());
    // The flag: a 28-unit pixel icon 12 in, centred; it asks for 28 and
    // draws its nearest twelve that fits, 24, centred in that.
    const std::vector<FZvkPaintedRect> Flag = PaintedWith("T_Px_flag");
    ASSERT_EQ(Flag.size(), 1u);
    // Left is 140 + 12 + (28 - 24) / 2 = 154, and top is 103 + (44 - 28) / 2 + 2 = 113.
    EXPECT_EQ((std::vector<int32_t>{Flag[0].Left, Flag[0].Top, Flag[0].Width()}), (std::vector<int32_t>{154, 113, 24}));
    // The banner strip from 3 to 37, top to bottom of the rows' height.
    const std::vector<FZvkPaintedRect> Banner = Gradients("StartBanner");
    ASSERT_EQ(Banner.size(), 1u);
    // The panel is 190 high, so the strip ends at 100 + 190 - 3 = 287.
    EXPECT_EQ((std::vector<int32_t>{Banner[0].Left, Banner[0].Top, Banner[0].Right, Banner[0].Bottom}), (std::vector<int32_t>{103, 103, 137, 100 + 190 - 3}));
    EXPECT_EQ(Gradients("Metal").size(), 1u) << "the panel's metal face";
}

TEST_F(FStartMenu, ChoosingARowClosesTheMenuFirstAndDisabledRowsTakeNoClicks)
{
    Open();
    ASSERT_TRUE(Driver.Click("Start.Play"));
    EXPECT_EQ(Events, (std::vector<std::string>{"close", "play"}));
    Events.clear();
    Driver.Click("Start.Legend");
    EXPECT_EQ(Events, (std::vector<std::string>{"close"})) << "a row without an action still closes the menu";
    Events.clear();
    Driver.Click("Start.Off");
    EXPECT_TRUE(Events.empty()) << "disabled";
    bOffEnabled = true;
    // A frame runs between changing the flag and clicking, so the row takes up its getter's new
    // value.
    Driver.Frame();
    Driver.Click("Start.Off");
    EXPECT_EQ(Events, (std::vector<std::string>{"close", "off"})) << "enabled through its getter";
}

TEST_F(FStartMenu, HoverLightsAPlainRowsLabelOnly)
{
    Open();
    // Each hover moves the one pointer, so lighting a row also tests that the row before it goes
    // back to Ink.
    EXPECT_EQ(Bytes(LabelColor("Play")), Ink);
    Driver.Hover("Start.Play");
    EXPECT_EQ(Bytes(LabelColor("Play")), White);
    Driver.Hover("Start.Legend");
    EXPECT_EQ(Bytes(LabelColor("Play")), Ink) << "back once the pointer leaves";
    EXPECT_EQ(Bytes(LabelColor("Modifier legend")), White);
    Driver.Hover("Start.Watch");
    EXPECT_EQ(Bytes(LabelColor("Live streaming")), Ink) << "a submenu row keeps its colour";
}

TEST_F(FStartMenu, SubmenusListWhatIsCurrentAndTheirRowsCloseTheWholeMenu)
{
    Open();
    ASSERT_TRUE(Driver.Click("Start.Watch"));
    EXPECT_EQ(SubmenuBuilds, 1);
    ASSERT_TRUE(Driver.IsShown("Start.Watch.7"));
    ASSERT_TRUE(Driver.IsShown("Start.Watch.12"));
    // The 43 is the 40 left of the rows and the 3 right of them, which leaves 557.
    EXPECT_FLOAT_EQ(Driver.GeometryOf("Start.Watch.7").W, 600.0f - 43.0f) << "a submenu is 600 wide";
    EXPECT_FLOAT_EQ(Driver.GeometryOf("Start.Watch.12").Y, Driver.GeometryOf("Start.Watch.7").Y + 44.0f);
    EXPECT_TRUE(Events.empty()) << "opening a submenu runs neither its click nor the close";
    // The submenu was given the main menu's close callback, so "close" comes first here too.
    ASSERT_TRUE(Driver.Click("Start.Watch.12"));
    EXPECT_EQ(Events, (std::vector<std::string>{"close", "watch 12"}));

    Shows = {"3"};
    // The submenu has to be closed first, since its rows are built on opening and an open one
    // would keep showing the old list.
    Driver.PressKey("Escape");
    ASSERT_FALSE(Driver.IsShown("Start.Watch.12"));
    Driver.Click("Start.Watch");
    EXPECT_TRUE(Driver.IsShown("Start.Watch.3")) << "the list is asked anew at each opening";
    EXPECT_FALSE(Driver.IsShown("Start.Watch.7"));
    EXPECT_EQ(SubmenuBuilds, 2);
}

TEST_F(FStartMenu, AnEmptySubmenuIsTheBannerStripAlone)
{
    auto Menu = Open();
    Shows.clear();
    FZvkStartMenuItem Watch;
    Watch.Submenu = [] { return std::vector<FZvkStartMenuItem>{}; };
    // Made directly instead of through a click, so it is on no screen and needs its own Prepass
    // before its size can be read.
    std::shared_ptr<hv::Widget> Pop = Menu->MakeSubmenu(Watch);
    Pop->Prepass(hv::LayoutContext{Driver.GetApp().GetShaper()});
    EXPECT_EQ(Pop->GetDesiredSize().X, 600.0f);
    // With no rows only the padding is left, 3 above and 3 below; the strip asks for no height of
    // its own.
    EXPECT_EQ(Pop->GetDesiredSize().Y, 6.0f);
}

TEST_F(FStartMenu, PlainRowsTakeNoKeyboardFocus)
{
    Open();
    // Choosing a row by mouse must not leave the focus on it either.
    Driver.Click("Start.Play");
    const auto IsPlainRow = [](const std::shared_ptr<hv::Widget>& Widget) {
        return Widget && (Widget->Tag == "Start.Play" || Widget->Tag == "Start.Legend" || Widget->Tag == "Start.Off");
    };
    EXPECT_FALSE(IsPlainRow(Driver.GetApp().GetFocusedWidget()));
    // The click above recorded "play", so without this the last check would find it and fail.
    Events.clear();
    // Six steps are more than the menu's four rows, so Tab has the chance to visit each of them.
    for (int32_t Step = 0; Step < 6; ++Step)
    {
        Driver.PressKey("Tab");
        EXPECT_FALSE(IsPlainRow(Driver.GetApp().GetFocusedWidget()));
        Driver.PressKey("Enter");
    }
    EXPECT_TRUE(std::find(Events.begin(), Events.end(), "play") == Events.end()) << "no key chooses a plain row";
}

TEST_F(FStartMenu, TheBannerTextReadsUpwardsFromTenAboveTheBottom)
{
    // At 13.509 for each letter this text is about 500 long, far more than the 184 of the strip,
    // so the cut at the top is put to the test.
    auto Menu = Open("Halvorinth 2001 and a great deal more");
    const std::vector<const hv::DrawElement*> Banner = TextsReading("Halvorinth 2001 and a great deal more");
    ASSERT_EQ(Banner.size(), 1u) << "one line, neither wrapped nor cut";
    const hv::UiAffine& Turn = Banner[0]->Transform;
    // Its x axis points up the screen, its y axis to the right.
    EXPECT_NEAR(Turn.A, 0.0f, 1e-5f);
    // A quarter turn to the left sends the x axis to (0, -1), which is up, as screen y grows
    // downwards.
    EXPECT_NEAR(Turn.B, -1.0f, 1e-5f);
    EXPECT_NEAR(Turn.C, 1.0f, 1e-5f);
    // The banner is 34 wide from x 103 and ends at y 287; a 19 px line of
    // the interface font is centred across it.
    const float Line = FZvkUiStyle::UiLineScale() * 19.0f;
    EXPECT_FLOAT_EQ(Turn.Tx, 103.0f + std::floor((34.0f - Line) / 2.0f + 0.5f));
    // The text starts at its lower end, so its origin is 287 - 10 = 277 and the letters climb from
    // there.
    EXPECT_FLOAT_EQ(Turn.Ty, 287.0f - 10.0f);
    // 37 code points of 9.5 + 0.211 x 19 each.
    EXPECT_NEAR(Banner[0]->Rect.W, 37 * (9.5f + 0.211f * 19.0f), 0.01f);
    EXPECT_EQ(Bytes(Banner[0]->Color), White);
    // The strip runs from 103 to 287, which gives the height of 184.
    EXPECT_EQ(Banner[0]->Clip, (hv::UiRect{103, 103, 34, 184})) << "cut at the strip, not drawn above the panel";

    // The first menu has to go, or its strip would be counted together with the new one.
    ClearScreen();
    Open("");
    ASSERT_EQ(Gradients("StartBanner").size(), 1u) << "an empty banner text still draws the strip";
    EXPECT_EQ(Gradients("StartBanner")[0].Right - Gradients("StartBanner")[0].Left, 34);
}
